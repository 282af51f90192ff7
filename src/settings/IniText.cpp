#include "settings/IniText.h"

#include "settings/AnsiCodePage.h"
#include "settings/IniTextParts.h"
#include "settings/ProfileRules.h"
#include "settings/Utf8.h"

#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

namespace {

// The encoding a byte-order mark names, and the mark's size.
std::optional<IniEncoding> EncodingOfMark(const QByteArray &bytes, qsizetype &markSize)
{
    markSize = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        markSize = 3;
        return IniEncoding::Utf8Bom;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        markSize = 2;
        return IniEncoding::Utf16LE;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        markSize = 2;
        return IniEncoding::Utf16BE;
    }
    return std::nullopt;
}

}  // namespace

IniText::IniText(QByteArray bytes) : bytes_(std::move(bytes))
{
    encoding_ = EncodingOfMark(bytes_, start_);
    unitSize_ = (encoding_ == IniEncoding::Utf16LE || encoding_ == IniEncoding::Utf16BE) ? 2 : 1;
    bigEndian_ = encoding_ == IniEncoding::Utf16BE;
    limit_ = start_ + (bytes_.size() - start_) / unitSize_ * unitSize_;
}

IniEncoding IniText::Encoding() const
{
    if (!encoding_)
        encoding_ = IsValidUtf8(bytes_.constData(), bytes_.size()) ? IniEncoding::Utf8 : IniEncoding::Ansi;
    return *encoding_;
}

bool IniText::NextLine(qsizetype &pos, Line &line) const
{
    if (pos >= limit_)
        return false;
    line = Line{};
    line.begin = pos;
    const qsizetype lf = FindUnit(u'\n', pos, limit_);
    const qsizetype searchEnd = lf < 0 ? limit_ : lf;
    const qsizetype cr = FindUnit(u'\r', pos, searchEnd);
    if (cr >= 0) {
        line.contentEnd = cr;
        line.end = (cr + unitSize_ == lf) ? lf + unitSize_ : cr + unitSize_;
    } else if (lf >= 0) {
        line.contentEnd = lf;
        line.end = lf + unitSize_;
    } else {
        line.contentEnd = limit_;
        line.end = limit_;
    }
    pos = line.end;
    Classify(line);
    return true;
}

void IniText::Classify(Line &line) const
{
    qsizetype first = line.begin;
    while (first < line.contentEnd && IsBlank(first))
        first += unitSize_;
    if (first == line.contentEnd)
        return;

    const char16_t lead = Unit(first);
    if (lead == u'[') {
        qsizetype close = line.contentEnd;
        for (qsizetype pos = line.contentEnd - unitSize_; pos > first; pos -= unitSize_) {
            if (Unit(pos) == u']') {
                close = pos;
                break;
            }
        }
        line.kind = Line::Kind::Section;
        line.nameBegin = first + unitSize_;
        line.nameEnd = close;
    } else if (lead == u';') {
        return;
    } else {
        const qsizetype equals = FindUnit(u'=', first, line.contentEnd);
        if (equals < 0)
            return;
        line.kind = Line::Kind::Key;
        line.nameBegin = first;
        line.nameEnd = equals;
        line.valueBegin = equals + unitSize_;
        line.valueEnd = line.contentEnd;
        while (line.valueBegin < line.valueEnd && IsBlank(line.valueBegin))
            line.valueBegin += unitSize_;
        while (line.valueEnd > line.valueBegin && IsBlank(line.valueEnd - unitSize_))
            line.valueEnd -= unitSize_;
    }
    while (line.nameBegin < line.nameEnd && IsBlank(line.nameBegin))
        line.nameBegin += unitSize_;
    while (line.nameEnd > line.nameBegin && IsBlank(line.nameEnd - unitSize_))
        line.nameEnd -= unitSize_;
}

QString IniText::Decode(qsizetype begin, qsizetype end) const
{
    const char *data = bytes_.constData() + begin;
    const qsizetype size = end - begin;
    if (unitSize_ == 1 && IsAscii(data, size))
        return QString::fromLatin1(data, size);  // ASCII reads the same in every 8-bit encoding
    // The file's own byte-order mark lies before start_; a U+FEFF that begins a name or a
    // value is a character of it, which the decoders would otherwise drop as a mark.
    constexpr auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    switch (Encoding()) {
    case IniEncoding::Utf8:
    case IniEncoding::Utf8Bom:
        // Qt's plain conversion decodes as the decoder does, invalid bytes alike, and costs a
        // fraction of making a decoder for each name; only a leading U+FEFF needs the flag.
        if (!QByteArrayView(data, size).startsWith("\xEF\xBB\xBF"))
            return QString::fromUtf8(data, size);
        return QStringDecoder(QStringConverter::Utf8, flags)(QByteArrayView(data, size));
    case IniEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, flags)(QByteArrayView(data, size));
    case IniEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, flags)(QByteArrayView(data, size));
    case IniEncoding::Ansi:
        return AnsiCodePage::Decode(data, size);
    }
    return {};
}

IniText::AskedName::AskedName(QStringView name) : text(TrimBlanks(name))
{
    ascii = IsAsciiText(text);
    if (!ascii && text.isValidUtf16())
        utf8 = text.toUtf8();
}

bool IniText::NameMatches(const Line &line, const AskedName &name) const
{
    const qsizetype size = line.nameEnd - line.nameBegin;
    const char *data = bytes_.constData() + line.nameBegin;
    if (unitSize_ == 1) {
        // Most names in the file and asked for are ASCII: those compare without decoding.
        if (name.ascii && IsAscii(data, size))
            return size == name.text.size() &&
                   QLatin1StringView(data, size).compare(name.text, Qt::CaseInsensitive) == 0;
        // ASCII reads the same in every 8-bit encoding; other UTF-8 names compare as they lie.
        // (The file's encoding, once known, decides before the name's bytes are looked at.)
        if (name.utf8 && (Encoding() == IniEncoding::Utf8 || IsAscii(data, size) ||
                          (Encoding() == IniEncoding::Utf8Bom && IsValidUtf8(data, size))))
            return Utf8NamesMatch(data, size, *name.utf8);
    }
    return IniNamesMatch(Decode(line.nameBegin, line.nameEnd), name.text);
}

bool IniText::IsLineStart(qsizetype pos) const
{
    while (pos > start_ && IsBlank(pos - unitSize_))
        pos -= unitSize_;
    if (pos == start_)
        return true;
    const char16_t before = Unit(pos - unitSize_);
    return before == u'\n' || before == u'\r';
}

// Section headers are few among many key lines: jump from one "[" to the next and look only
// at those that open a line and may name the section asked for.
bool IniText::NextSectionHeader(qsizetype &pos, Line &line, const AskedName *wanted, std::size_t count) const
{
    const auto mayName = [&](qsizetype namePos) {
        return !wanted ||
               std::any_of(wanted, wanted + count, [&](const AskedName &name) { return !CannotName(namePos, name); });
    };
    for (qsizetype bracket = FindUnit(u'[', pos, limit_); bracket >= 0;
         bracket = FindUnit(u'[', bracket + unitSize_, limit_)) {
        if (!IsLineStart(bracket) || !mayName(bracket + unitSize_))
            continue;
        qsizetype lineStart = bracket;
        while (lineStart > start_ && IsBlank(lineStart - unitSize_))
            lineStart -= unitSize_;
        pos = lineStart;
        return NextLine(pos, line);
    }
    pos = limit_;
    return false;
}

// Whether the name that starts at pos certainly differs from the asked one: both begin
// with an ASCII letter or sign, and these differ in any letter case. (A character beyond
// ASCII may fold to an ASCII letter, so only ASCII is decided here.)
bool IniText::CannotName(qsizetype pos, const AskedName &wanted) const
{
    if (unitSize_ != 1 || !wanted.ascii || wanted.text.isEmpty())
        return false;
    while (pos < limit_ && IsBlank(pos))
        pos += unitSize_;
    if (pos >= limit_)
        return false;
    const char16_t first = Unit(pos);
    if (first >= 0x80 || first == u']' || first == u'\r' || first == u'\n')
        return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    return lower(first) != lower(wanted.text.front().unicode());
}

IniText::Location IniText::Find(QStringView sectionName, QStringView keyName) const
{
    const AskedName section(sectionName), key(keyName);
    Location found;
    qsizetype pos = start_;
    Line line;
    while (NextSectionHeader(pos, line, &section)) {
        if (NameMatches(line, section)) {
            found.section = line;
            found.insertAt = line.end;
            break;
        }
    }
    if (!found.section)
        return found;
    // The first matching section ends at the next header; later duplicates are not read.
    while (NextLine(pos, line) && line.kind != Line::Kind::Section) {
        if (line.kind != Line::Kind::Key)
            continue;
        if (NameMatches(line, key)) {
            found.key = line;
            break;
        }
        found.insertAt = line.end;
    }
    return found;
}

// A key's value as a read gives it: a quote pair around it goes.
QString IniText::ValueOf(const Line &line) const
{
    QString value = Decode(line.valueBegin, line.valueEnd);
    if (HasQuotePair(value))
        value = value.sliced(1, value.size() - 2);
    return value;
}

std::optional<QString> IniText::ReadValue(QStringView section, QStringView key) const
{
    const Location found = Find(TrimBlanks(section), TrimBlanks(key));
    if (!found.key)
        return std::nullopt;
    return ValueOf(*found.key);
}

QList<std::optional<QString>> IniText::ReadValues(const QList<std::pair<QString, QString>> &keys) const
{
    QList<std::optional<QString>> values;
    for (const Location &found : FindKeys(keys))
        values.append(found.key ? std::optional(ValueOf(*found.key)) : std::nullopt);
    return values;
}

std::vector<IniText::Location> IniText::FindKeys(const QList<std::pair<QString, QString>> &keys) const
{
    enum class State { Looking, Reading, Done };
    std::vector<AskedName> sections, names;
    for (const auto &[section, key] : keys) {
        sections.emplace_back(section);
        names.emplace_back(key);
    }
    std::vector<State> states(keys.size(), State::Looking);
    // The sections of the keys still looked for, each name once.
    std::vector<AskedName> sought;
    const auto seek = [&](const AskedName &section) {
        if (std::none_of(sought.begin(), sought.end(),
                         [&](const AskedName &name) { return name.text == section.text; }))
            sought.push_back(section);
    };
    for (const AskedName &section : sections)
        seek(section);
    std::vector<Location> found(keys.size());
    qsizetype pos = start_;
    Line line;
    while (!sought.empty() && NextSectionHeader(pos, line, sought.data(), sought.size())) {
        // Each asked section is the first header of its name, as ReadValue finds it.
        qsizetype reading = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (states[i] == State::Looking && NameMatches(line, sections[i])) {
                states[i] = State::Reading;
                found[i].section = line;
                found[i].insertAt = line.end;
                ++reading;
            }
        }
        if (reading == 0)
            continue;
        // Its keys up to the next header, which the search then goes on from.
        while (reading > 0 && NextLine(pos, line)) {
            if (line.kind == Line::Kind::Section) {
                pos = line.begin;
                break;
            }
            if (line.kind != Line::Kind::Key)
                continue;
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (states[i] != State::Reading)
                    continue;
                if (NameMatches(line, names[i])) {
                    found[i].key = line;
                    states[i] = State::Done;
                    --reading;
                } else {
                    found[i].insertAt = line.end;
                }
            }
        }
        sought.clear();
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i] == State::Reading)
                states[i] = State::Done;
            if (states[i] == State::Looking)
                seek(sections[i]);
        }
    }
    return found;
}

bool IniText::FindSection(QStringView section, qsizetype &pos) const
{
    const AskedName wanted(TrimBlanks(section));
    Line line;
    while (NextSectionHeader(pos, line, &wanted)) {
        if (NameMatches(line, wanted))
            return true;
    }
    return false;
}

QStringList IniText::KeyNames(QStringView section) const
{
    QStringList names;
    qsizetype pos = start_;
    Line line;
    const bool found = FindSection(section, pos);
    while (found && NextLine(pos, line) && line.kind != Line::Kind::Section) {
        if (line.kind == Line::Kind::Key && line.nameEnd > line.nameBegin)
            names.append(Decode(line.nameBegin, line.nameEnd));
    }
    return names;
}

QList<std::pair<QString, QString>> IniText::KeyValues(QStringView section) const
{
    QList<std::pair<QString, QString>> keys;
    QHash<QString, qsizetype> firstOfName;  // by the folded name
    qsizetype pos = start_;
    Line line;
    const bool found = FindSection(section, pos);
    while (found && NextLine(pos, line) && line.kind != Line::Kind::Section) {
        if (line.kind != Line::Kind::Key || line.nameEnd == line.nameBegin)
            continue;
        QString name = Decode(line.nameBegin, line.nameEnd);
        const auto first = firstOfName.constFind(name.toCaseFolded());
        if (first != firstOfName.cend() && IniNamesMatch(keys[*first].first, name)) {
            QString value = keys[*first].second;
            keys.append({std::move(name), std::move(value)});
            continue;
        }
        if (first == firstOfName.cend())
            firstOfName.insert(name.toCaseFolded(), keys.size());
        keys.append({std::move(name), ValueOf(line)});
    }
    return keys;
}

QList<IniEntry> IniText::ReadableEntries() const
{
    QList<IniEntry> entries;
    QSet<QString> sectionsSeen, keysSeen;
    // Decoding and folding take longer than the rest of a line, and the same key names come
    // back section after section (the records of a list, the parts of a settings file): each
    // spelling is decoded and folded once, and its strings are shared from then on.
    struct Spelling {
        QString name, folded;
    };
    QHash<QByteArrayView, Spelling> spellings;
    const auto spelled = [&](const Line &line) -> const Spelling & {
        const QByteArrayView bytes(bytes_.constData() + line.nameBegin, line.nameEnd - line.nameBegin);
        auto known = spellings.find(bytes);
        if (known == spellings.end()) {
            QString name = Decode(line.nameBegin, line.nameEnd);
            QString folded = name.toCaseFolded();
            known = spellings.insert(bytes, {std::move(name), std::move(folded)});
        }
        return *known;
    };
    QString section;
    bool reading = false;  // inside the first section of its name
    qsizetype pos = start_;
    Line line;
    while (NextLine(pos, line)) {
        if (line.kind == Line::Kind::Section) {
            const Spelling &name = spelled(line);
            section = name.name;
            const qsizetype seen = sectionsSeen.size();
            sectionsSeen.insert(name.folded);
            reading = sectionsSeen.size() != seen;
            keysSeen.clear();
        } else if (reading && line.kind == Line::Kind::Key && line.nameEnd > line.nameBegin) {
            const Spelling &key = spelled(line);
            const qsizetype seen = keysSeen.size();
            keysSeen.insert(key.folded);
            if (keysSeen.size() == seen)
                continue;
            entries.append({section, key.name, ValueOf(line)});
        }
    }
    return entries;
}

bool IniText::HasSection() const
{
    qsizetype pos = start_;
    Line line;
    return NextSectionHeader(pos, line, nullptr);
}

bool IniText::HasControlCharacters() const
{
    for (qsizetype pos = start_; pos < limit_; pos += unitSize_) {
        const char16_t unit = Unit(pos);
        if (unit < 0x20 && unit != u'\t' && unit != u'\r' && unit != u'\n')
            return true;
    }
    return false;
}
