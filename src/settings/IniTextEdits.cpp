// The edits of IniText: each makes the whole file anew from the bytes it was read as,
// changing only the bytes it concerns. The reads it relies on are in IniText.cpp.
#include "settings/AnsiCodePage.h"
#include "settings/IniText.h"
#include "settings/IniTextParts.h"
#include "settings/ProfileRules.h"
#include "settings/Utf8.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstdlib>
#include <vector>

std::optional<QByteArray> IniText::Encode(QStringView text) const
{
    // ASCII is the same bytes in UTF-8 and in the 8-bit code page: no need to tell them apart.
    if (unitSize_ == 1 && IsAsciiText(text))
        return text.toLatin1();
    if (Encoding() == IniEncoding::Ansi)
        return AnsiCodePage::Encode(text);
    if (!text.isValidUtf16())
        return std::nullopt;  // a lone surrogate has no encoded form
    switch (Encoding()) {
    case IniEncoding::Utf16LE:
        return QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)(text));
    case IniEncoding::Utf16BE:
        return QByteArray(QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless)(text));
    default:
        return text.toUtf8();
    }
}

QString IniText::FirstUnencodable(QStringView text) const
{
    if (Encode(text))
        return QString();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (!Encode(character))
            return character.toString();
        i += length;
    }
    return QString();
}

std::optional<QByteArray> IniText::WithValuesInPlace(const QList<IniEntry> &stored) const
{
    QList<std::pair<QString, QString>> keys;
    for (const IniEntry &entry : stored)
        keys.append({entry.section, entry.key});
    const std::vector<std::optional<Line>> lines = FindKeys(keys);
    struct Edit {
        qsizetype begin, end;
        QByteArray value;
    };
    // A key set twice takes its last value, which the edits one by one give.
    std::vector<qsizetype> places;
    for (const std::optional<Line> &line : lines) {
        if (!line)
            return std::nullopt;
        places.push_back(line->begin);
    }
    std::sort(places.begin(), places.end());
    if (std::adjacent_find(places.begin(), places.end()) != places.end())
        return std::nullopt;
    std::vector<Edit> edits;
    bool ascii = unitSize_ == 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto value = Encode(stored[qsizetype(i)].value);
        if (!value)
            return std::nullopt;
        const qsizetype begin = lines[i]->valueBegin, end = lines[i]->valueEnd;
        if (QByteArrayView(bytes_).sliced(begin, end - begin) == QByteArrayView(*value))
            continue;
        ascii = ascii && IsAscii(bytes_.constData() + begin, end - begin) && IsAscii(value->constData(), value->size());
        edits.push_back({begin, end, std::move(*value)});
    }
    if (edits.empty())
        return bytes_;  // the same bytes, shared
    // Only ASCII in place of ASCII keeps the file's encoding as it reads without a check of
    // the whole.
    if (!ascii)
        return std::nullopt;
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.begin < b.begin; });
    QByteArray result;
    qsizetype size = bytes_.size();
    for (const Edit &edit : edits)
        size += edit.value.size() - (edit.end - edit.begin);
    result.reserve(size);
    qsizetype from = 0;
    for (const Edit &edit : edits) {
        result.append(QByteArrayView(bytes_).sliced(from, edit.begin - from));
        result.append(edit.value);
        from = edit.end;
    }
    result.append(QByteArrayView(bytes_).sliced(from));
    return result;
}

QByteArray IniText::LineEnd() const
{
    qsizetype pos = start_;
    Line line;
    if (NextLine(pos, line) && line.end > line.contentEnd) {
        const QByteArray lineEnd = bytes_.mid(line.contentEnd, line.end - line.contentEnd);
        return lineEnd;  // already in the file's encoding
    }
    return *Encode(u"\r\n");
}

bool IniText::EndsWithLineEnd() const
{
    if (limit_ == start_)
        return true;  // nothing to end
    const char16_t last = Unit(limit_ - unitSize_);
    return last == u'\n' || last == u'\r';
}

std::optional<QByteArray> IniText::WithValue(QStringView section, QStringView key, QStringView storedValue,
                                             QString &problem) const
{
    bool asciiEdit = false;
    auto edited = Edited(section, key, storedValue, asciiEdit);
    if (!edited) {
        // Named by the part that holds the character: the value is mostly what the user typed.
        if (const QString character = FirstUnencodable(storedValue); !character.isEmpty())
            problem =
                tr("в значении \"%1\" есть знак \"%2\", которого нет в кодировке файла").arg(storedValue, character);
        else if (const QString inKey = FirstUnencodable(key); !inKey.isEmpty())
            problem = tr("в имени ключа \"%1\" есть знак \"%2\", которого нет в кодировке файла").arg(key, inKey);
        else
            problem = tr("в имени секции \"%1\" есть знак \"%2\", которого нет в кодировке файла")
                          .arg(section, FirstUnencodable(section));
        return std::nullopt;
    }
    // ASCII put in place of ASCII, with ASCII on both sides (a value lies between "=" or a
    // blank and a line end, new lines go after a line end), leaves every other byte sequence
    // of the file as it was: the file is read in the same encoding as before.
    if (!asciiEdit && !KeepsEncoding(*edited, problem))
        return std::nullopt;
    return edited;
}

bool IniText::KeepsEncoding(const QByteArray &edited, QString &problem) const
{
    // An 8-bit file is told from UTF-8 by its bytes; an edit that made them valid UTF-8
    // would change how every other non-ASCII line reads.
    if (Encoding() == IniEncoding::Ansi && !IsAscii(edited.constData(), edited.size()) &&
        IsValidUtf8(edited.constData(), edited.size())) {
        problem = tr("после изменения 8-битный текст файла читался бы как UTF-8");
        return false;
    }
    return true;
}

std::optional<QByteArray> IniText::WithKeyRenamed(QStringView section, QStringView key, QStringView newKey,
                                                  QString &problem) const
{
    const Location found = Find(section, key);
    if (!found.key) {
        problem = tr("в секции \"%1\" нет ключа \"%2\"").arg(section, key);
        return std::nullopt;
    }
    // A new name that differs only in letter case names the same key.
    const Location taken = Find(section, newKey);
    if (taken.key && taken.key->begin != found.key->begin) {
        problem = tr("в секции \"%1\" уже есть ключ \"%2\"").arg(section, newKey);
        return std::nullopt;
    }
    const auto name = Encode(newKey);
    if (!name) {
        problem = tr("в имени ключа \"%1\" есть знак \"%2\", которого нет в кодировке файла")
                      .arg(newKey, FirstUnencodable(newKey));
        return std::nullopt;
    }
    QByteArray result = bytes_;
    result.replace(found.key->nameBegin, found.key->nameEnd - found.key->nameBegin, *name);
    if (!KeepsEncoding(result, problem))
        return std::nullopt;
    return result;
}

std::optional<QByteArray> IniText::WithoutKey(QStringView section, QStringView key, QString &problem) const
{
    const Location found = Find(section, key);
    if (!found.key)
        return bytes_;
    QByteArray result = bytes_;
    result.remove(found.key->begin, found.key->end - found.key->begin);
    if (!KeepsEncoding(result, problem))
        return std::nullopt;
    return result;
}

std::optional<QByteArray> IniText::WithKeysSwapped(QStringView section, qsizetype position, int step,
                                                   QString &problem) const
{
    const qsizetype other = position + step;
    std::optional<Line> first, second;  // in file order
    qsizetype pos = start_, index = 0;
    Line line;
    const bool found = FindSection(section, pos);
    while (found && !second && NextLine(pos, line) && line.kind != Line::Kind::Section) {
        if (line.kind != Line::Kind::Key || line.nameEnd == line.nameBegin)
            continue;
        if (index == std::min(position, other))
            first = line;
        else if (index == std::max(position, other))
            second = line;
        ++index;
    }
    if (std::abs(step) != 1 || !first || !second) {
        // Counted from 1, as a reader counts the lines of a list.
        const qsizetype missing = first ? std::max(position, other) : std::min(position, other);
        problem = tr("в секции \"%1\" нет ключа номер %2").arg(section).arg(missing + 1);
        return std::nullopt;
    }
    const qsizetype firstSize = first->contentEnd - first->begin;
    const qsizetype secondSize = second->contentEnd - second->begin;
    QByteArray result = bytes_;
    result.replace(second->begin, secondSize, bytes_.mid(first->begin, firstSize));
    result.replace(first->begin, firstSize, bytes_.mid(second->begin, secondSize));
    return result;
}

std::optional<QByteArray> IniText::Edited(QStringView section, QStringView key, QStringView storedValue,
                                          bool &asciiEdit) const
{
    const Location found = Find(section, key);
    const auto value = Encode(storedValue);
    if (!value)
        return std::nullopt;

    QByteArray result = bytes_;
    if (found.key) {
        const qsizetype size = found.key->valueEnd - found.key->valueBegin;
        // The value the file holds already: the same bytes, shared, not copied.
        if (QByteArrayView(bytes_).sliced(found.key->valueBegin, size) == QByteArrayView(*value)) {
            asciiEdit = true;  // nothing changed, so the encoding reads as before
            return result;
        }
        asciiEdit = unitSize_ == 1 && IsAscii(bytes_.constData() + found.key->valueBegin, size) &&
                    IsAscii(value->constData(), value->size());
        result.replace(found.key->valueBegin, size, *value);
        return result;
    }

    const auto keyText = Encode(key);
    const auto equals = Encode(u"=");
    if (!keyText)
        return std::nullopt;
    QByteArray insertion;
    qsizetype insertAt = found.insertAt;
    if (!found.section) {
        const auto sectionText = Encode(section);
        if (!sectionText)
            return std::nullopt;
        insertAt = limit_;
        insertion = *Encode(u"[") + *sectionText + *Encode(u"]") + LineEnd();
    }
    if (insertAt == limit_ && !EndsWithLineEnd())
        insertion.prepend(LineEnd());
    insertion += *keyText + *equals + *value + LineEnd();
    asciiEdit = unitSize_ == 1 && IsAscii(insertion.constData(), insertion.size());
    result.insert(insertAt, insertion);
    return result;
}
