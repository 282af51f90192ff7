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

namespace {

std::optional<QByteArray> EncodeIn(QStringView text, IniEncoding encoding)
{
    if (encoding == IniEncoding::Ansi)
        return AnsiCodePage::Encode(text);
    if (!text.isValidUtf16())
        return std::nullopt;  // a lone surrogate has no encoded form
    switch (encoding) {
    case IniEncoding::Utf16LE:
        return QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless)(text));
    case IniEncoding::Utf16BE:
        return QByteArray(QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless)(text));
    default:
        return text.toUtf8();
    }
}

QString FirstUnencodableIn(QStringView text, IniEncoding encoding)
{
    if (EncodeIn(text, encoding))
        return QString();
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (!EncodeIn(character, encoding))
            return character.toString();
        i += length;
    }
    return QString();
}

// Why a change cannot be stored in a file of that encoding, named by the part that holds
// the character: the value is mostly what the user typed.
QString UnencodableProblem(const IniEntry &change, IniEncoding encoding)
{
    if (const QString inValue = FirstUnencodableIn(change.value, encoding); !inValue.isEmpty())
        return IniText::tr("в значении \"%1\" есть знак \"%2\", которого нет в кодировке файла")
            .arg(change.value, inValue);
    if (const QString inKey = FirstUnencodableIn(change.key, encoding); !inKey.isEmpty())
        return IniText::tr("в имени ключа \"%1\" есть знак \"%2\", которого нет в кодировке файла")
            .arg(change.key, inKey);
    return IniText::tr("в имени секции \"%1\" есть знак \"%2\", которого нет в кодировке файла")
        .arg(change.section, FirstUnencodableIn(change.section, encoding));
}

QString ReadsAsUtf8Problem() { return IniText::tr("после изменения 8-битный текст файла читался бы как UTF-8"); }

// Bytes an edit puts in the file, and what they are taken for as UTF-8: an 8-bit file whose
// bytes beyond ASCII all make valid UTF-8 reads as UTF-8.
struct Piece {
    QByteArray bytes;
    bool ascii = true;
    bool valid = true;  // as UTF-8
};

Piece PieceOf(QByteArray bytes)
{
    Piece piece;
    piece.ascii = IsAscii(bytes.constData(), bytes.size());
    piece.valid = piece.ascii || IsValidUtf8(bytes.constData(), bytes.size());
    piece.bytes = std::move(bytes);
    return piece;
}

// How many pieces are other than ASCII, and how many not valid UTF-8.
struct Tally {
    qsizetype nonAscii = 0, invalid = 0;
    void Count(const Piece &piece, qsizetype sign)
    {
        nonAscii += piece.ascii ? 0 : sign;
        invalid += piece.valid ? 0 : sign;
    }
};

}  // namespace

std::optional<QByteArray> IniText::Encode(QStringView text) const
{
    // ASCII is the same bytes in UTF-8 and in the 8-bit code page: no need to tell them apart.
    if (unitSize_ == 1 && IsAsciiText(text))
        return text.toLatin1();
    return EncodeIn(text, Encoding());
}

QString IniText::FirstUnencodable(QStringView text) const
{
    if (unitSize_ == 1 && IsAsciiText(text))
        return QString();
    return FirstUnencodableIn(text, Encoding());
}

std::optional<QByteArray> IniText::WithValue(QStringView section, QStringView key, QStringView storedValue,
                                             QString &problem) const
{
    return WithValues({{section.toString(), key.toString(), storedValue.toString()}}, problem);
}

// The changes are planned over the text as read, as pieces of bytes that take the place of
// its values or go in after line ends, and the file is put together once at the end.
// Made one by one, each change would find its key in the text the changes before it left:
// a key found keeps its line, so the value set last is the one the file gets; a key added
// goes after the keys added before it to the same section; a section added takes every key
// added to it, and comes after the keys added to the file's last section.
std::optional<QByteArray> IniText::WithValues(const QList<IniEntry> &stored, QString &problem) const
{
    QList<std::pair<QString, QString>> keys;
    keys.reserve(stored.size());
    for (const IniEntry &change : stored)
        keys.append({change.section, change.key});
    const std::vector<Location> found = FindKeys(keys);
    Tally tally;

    // The value of each key line found, one for all the changes that name it, in file order.
    struct Replacement {
        qsizetype begin, end;
        qsizetype blanksEnd;  // the end of the blanks after the value: its line's content end
        Piece value;
        // An empty value leaves nothing to tell the blanks after it from those before it: a
        // value made empty takes the blanks after it along, so that the next read finds an
        // empty value where this one began.
        bool blanksDropped = false;
    };
    std::vector<Replacement> replacements;
    std::vector<std::size_t> replacementOf(found.size());
    {
        std::vector<std::pair<qsizetype, std::size_t>> lines;  // the line's place, the change
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (found[i].key)
                lines.emplace_back(found[i].key->begin, i);
        }
        std::sort(lines.begin(), lines.end());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const Line &line = *found[lines[n].second].key;
            if (n == 0 || lines[n - 1].first != lines[n].first) {
                replacements.push_back({line.valueBegin, line.valueEnd, line.contentEnd,
                                        PieceOf(bytes_.mid(line.valueBegin, line.valueEnd - line.valueBegin))});
                tally.Count(replacements.back().value, 1);
            }
            replacementOf[lines[n].second] = replacements.size() - 1;
        }
    }

    // The keys added to a section of the file, after its last key line, or to a section added.
    struct AddedKey {
        QString name;
        Piece key, value;
    };
    struct Addition {
        qsizetype header = -1;  // where the section's header line begins; -1 for a section added
        qsizetype at = 0;       // where its keys go in
        QString section;        // a section added: its name, and the name's bytes
        Piece sectionName;
        std::vector<AddedKey> keys;
    };
    std::vector<Addition> additions;

    // The encoding of the text as each change finds it. Without a byte-order mark, the check
    // of the whole file waits until text other than ASCII needs it; an 8-bit file left with
    // nothing but ASCII reads as UTF-8 from then on.
    std::optional<IniEncoding> encoding = encoding_;
    const auto currentEncoding = [&] {
        if (!encoding)
            encoding = Encoding();
        return *encoding;
    };
    const auto encode = [&](QStringView text) -> std::optional<QByteArray> {
        if (unitSize_ == 1 && IsAsciiText(text))
            return text.toLatin1();
        return EncodeIn(text, currentEncoding());
    };
    // The text outside the values replaced, as UTF-8: each stretch on its own, since a piece
    // has ASCII or the file's edge on both sides and no UTF-8 sequence crosses ASCII.
    std::optional<Piece> rest;
    const auto restOfText = [&]() -> const Piece & {
        if (!rest) {
            rest = Piece();
            qsizetype from = 0;
            const auto stretch = [&](qsizetype to) {
                const Piece piece = PieceOf(bytes_.mid(from, to - from));
                rest->ascii = rest->ascii && piece.ascii;
                rest->valid = rest->valid && piece.valid;
            };
            for (const Replacement &replacement : replacements) {
                stretch(replacement.begin);
                from = replacement.end;
            }
            stretch(bytes_.size());
        }
        return *rest;
    };

    for (qsizetype i = 0; i < stored.size(); ++i) {
        const IniEntry &change = stored[i];
        const Location &where = found[std::size_t(i)];
        Piece *target = nullptr;          // the value the change replaces
        Replacement *replaced = nullptr;  // the line of the file that holds it
        Addition *addition = nullptr;
        if (where.key) {
            replaced = &replacements[replacementOf[std::size_t(i)]];
            target = &replaced->value;
        } else {
            const auto sameSection = [&](const Addition &other) {
                return where.section ? other.header == where.section->begin
                                     : other.header < 0 && IniNamesMatch(other.section, change.section);
            };
            const auto section = std::find_if(additions.begin(), additions.end(), sameSection);
            if (section != additions.end()) {
                addition = &*section;
                const auto key = std::find_if(addition->keys.begin(), addition->keys.end(), [&](const AddedKey &added) {
                    return IniNamesMatch(added.name, change.key);
                });
                if (key != addition->keys.end())
                    target = &key->value;
            }
        }
        const bool addsSection = !target && !addition && !where.section;

        std::optional<QByteArray> value = encode(change.value), key, section;
        bool encoded = value.has_value();
        if (encoded && !target)
            encoded = (key = encode(change.key)).has_value();
        if (encoded && addsSection)
            encoded = (section = encode(change.section)).has_value();
        if (!encoded) {
            problem = UnencodableProblem(change, currentEncoding());
            return std::nullopt;
        }

        // ASCII put in place of ASCII, with ASCII on both sides (a value lies between "=" or
        // a blank and a line end, new lines go after a line end), leaves every other byte
        // sequence of the file as it was: the file is read in the same encoding as before.
        bool asciiEdit = true;
        Piece newValue = PieceOf(std::move(*value));
        if (target) {
            asciiEdit = (target->ascii && newValue.ascii) || target->bytes == newValue.bytes;
            if (replaced && newValue.bytes.isEmpty() && !target->bytes.isEmpty())
                replaced->blanksDropped = true;
            tally.Count(*target, -1);
            *target = std::move(newValue);
            tally.Count(*target, 1);
        } else {
            if (!addition) {
                Addition added;
                if (where.section) {
                    added.header = where.section->begin;
                    added.at = where.insertAt;
                } else {
                    added.at = limit_;
                    added.section = change.section;
                    added.sectionName = PieceOf(std::move(*section));
                    asciiEdit = added.sectionName.ascii;
                    tally.Count(added.sectionName, 1);
                }
                additions.push_back(std::move(added));
                addition = &additions.back();
            }
            AddedKey added{change.key, PieceOf(std::move(*key)), std::move(newValue)};
            asciiEdit = asciiEdit && added.key.ascii && added.value.ascii;
            tally.Count(added.key, 1);
            tally.Count(added.value, 1);
            addition->keys.push_back(std::move(added));
        }
        if (unitSize_ == 1 && !asciiEdit && currentEncoding() == IniEncoding::Ansi) {
            // An 8-bit file is told from UTF-8 by its bytes; an edit that made them valid
            // UTF-8 would change how every other non-ASCII line reads.
            const bool ascii = restOfText().ascii && tally.nonAscii == 0;
            if (!ascii && restOfText().valid && tally.invalid == 0) {
                problem = ReadsAsUtf8Problem();
                return std::nullopt;
            }
            if (ascii)
                encoding = IniEncoding::Utf8;
        }
    }

    struct Edit {
        qsizetype begin, end;
        QByteArray bytes;
    };
    std::vector<Edit> edits;
    for (Replacement &replacement : replacements) {
        const qsizetype end = replacement.blanksDropped ? replacement.blanksEnd : replacement.end;
        if (QByteArrayView(bytes_).sliced(replacement.begin, end - replacement.begin) !=
            QByteArrayView(replacement.value.bytes))
            edits.push_back({replacement.begin, end, std::move(replacement.value.bytes)});
    }
    if (!additions.empty()) {
        const QByteArray lineEnd = LineEnd(), equals = *Encode(u"="), open = *Encode(u"["), close = *Encode(u"]");
        const auto keyLines = [&](const Addition &addition) {
            QByteArray lines;
            for (const AddedKey &added : addition.keys)
                lines += added.key.bytes + equals + added.value.bytes + lineEnd;
            return lines;
        };
        QByteArray atEnd;
        for (const Addition &addition : additions) {
            if (addition.header < 0)
                continue;
            if (addition.at < limit_)
                edits.push_back({addition.at, addition.at, keyLines(addition)});
            else
                atEnd += keyLines(addition);
        }
        for (const Addition &addition : additions) {
            if (addition.header < 0)
                atEnd += open + addition.sectionName.bytes + close + lineEnd + keyLines(addition);
        }
        if (!atEnd.isEmpty()) {
            if (!EndsWithLineEnd())
                atEnd.prepend(lineEnd);
            edits.push_back({limit_, limit_, std::move(atEnd)});
        }
    }
    if (edits.empty())
        return bytes_;  // the same bytes, shared
    // A value replaced at the very end of the file (an empty one) stays before the lines added there.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.begin < b.begin; });
    qsizetype size = bytes_.size();
    for (const Edit &edit : edits)
        size += edit.bytes.size() - (edit.end - edit.begin);
    QByteArray result;
    result.reserve(size);
    qsizetype from = 0;
    for (const Edit &edit : edits) {
        result.append(QByteArrayView(bytes_).sliced(from, edit.begin - from));
        result.append(edit.bytes);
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

bool IniText::KeepsEncoding(const QByteArray &edited, QString &problem) const
{
    // An 8-bit file is told from UTF-8 by its bytes; an edit that made them valid UTF-8
    // would change how every other non-ASCII line reads.
    if (Encoding() == IniEncoding::Ansi && !IsAscii(edited.constData(), edited.size()) &&
        IsValidUtf8(edited.constData(), edited.size())) {
        problem = ReadsAsUtf8Problem();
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
