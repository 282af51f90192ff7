#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One settings file as it lies on disk, read as the Windows profile functions read it.
// The text is never re-encoded as a whole: lines are found in the raw bytes, names and
// values are decoded one at a time, and a change replaces only the bytes it concerns.
enum class IniEncoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Ansi };

// A key as a reader of the file finds it: names trimmed, the value without its quote pair.
struct IniEntry {
    QString section;
    QString key;
    QString value;
};

class IniText {
    Q_DECLARE_TR_FUNCTIONS(IniText)

public:
    explicit IniText(QByteArray bytes);

    IniEncoding Encoding() const;

    // A UTF-16 file with an odd number of bytes cannot take an edit without tearing.
    bool HasWholeUnits() const { return limit_ == bytes_.size(); }

    // The first character of text that the file's encoding cannot hold (an 8-bit file holds
    // only the characters of its code page), or an empty text when all of it fits.
    QString FirstUnencodable(QStringView text) const;

    std::optional<QString> ReadValue(QStringView section, QStringView key) const;
    // The values of several keys (section, key), each as ReadValue gives it, from one pass
    // over the text.
    QList<std::optional<QString>> ReadValues(const QList<std::pair<QString, QString>> &keys) const;
    QStringList KeyNames(QStringView section) const;
    // The keys of a section as KeyNames lists them, each with the value that ReadValue gives
    // for its name (for a later key of a name met before, the first one's value).
    QList<std::pair<QString, QString>> KeyValues(QStringView section) const;
    // Every key a read can reach, in file order: the first section of each name and in it
    // the first key of each name; later duplicates and keys before any section are unread.
    QList<IniEntry> ReadableEntries() const;

    // The whole file with every key (section, key) set to its value as stored (already quoted
    // as needed), planned in one pass over the text: a key a read finds takes the value in
    // place, a missing key goes in after the last key of the first section of its name, a
    // missing section is added at the end with its keys. The changes are made as one by one
    // in their order: a key set twice keeps its last value, and each is refused where alone,
    // after those before it, it would be. Nothing and the reason when a change cannot be
    // made without altering how the file reads; the same bytes, shared, when the file holds
    // every value already.
    std::optional<QByteArray> WithValues(const QList<IniEntry> &stored, QString &problem) const;
    // WithValues of one key.
    std::optional<QByteArray> WithValue(QStringView section, QStringView key, QStringView storedValue,
                                        QString &problem) const;
    // The whole file with the key's name changed on its own line, which keeps its place and
    // value; nothing and the reason when there is no such key, another key already has the
    // new name, or the name cannot be stored.
    std::optional<QByteArray> WithKeyRenamed(QStringView section, QStringView key, QStringView newKey,
                                             QString &problem) const;
    // The whole file without the key's line (the file as it is when there is no such key),
    // or nothing and the reason when the rest would read differently.
    std::optional<QByteArray> WithoutKey(QStringView section, QStringView key, QString &problem) const;
    // The whole file with the key at position (among the keys KeyNames lists) and the one
    // step places away (-1: the one before it, 1: the one after) changing places. Each line's
    // text moves whole, byte for byte; the line ends and every line between them stay where
    // they are, so a last line without a line end never runs into another. Nothing and the
    // reason when either position names no key.
    std::optional<QByteArray> WithKeysSwapped(QStringView section, qsizetype position, int step,
                                              QString &problem) const;

    // What tells a settings file from other data: a section header opens one of its lines,
    // and it holds no control character but tab and the line ends.
    bool HasSection() const;
    bool HasControlCharacters() const;

private:
    // One line of the file as the reader classifies it.
    struct Line {
        enum class Kind { Other, Section, Key };
        Kind kind = Kind::Other;
        qsizetype begin = 0;       // all offsets are byte offsets into the file
        qsizetype contentEnd = 0;  // where the line end (CRLF, LF or CR) starts
        qsizetype end = 0;         // just after the line end
        qsizetype nameBegin = 0;   // section or key name, blanks trimmed
        qsizetype nameEnd = 0;
        qsizetype valueBegin = 0;  // keys only: the value, blanks trimmed
        qsizetype valueEnd = 0;
    };

    struct Location {
        std::optional<Line> section;
        std::optional<Line> key;
        qsizetype insertAt = 0;  // after the section's last key line, or its header
    };

    // A name asked for, prepared once for the comparisons with the names in the file.
    struct AskedName {
        explicit AskedName(QStringView name);
        QStringView text;
        bool ascii;
        std::optional<QByteArray> utf8;  // none for text with a lone surrogate
    };

    Location Find(QStringView section, QStringView key) const;
    // Each key (section, key) as Find finds it, from one pass over the text.
    std::vector<Location> FindKeys(const QList<std::pair<QString, QString>> &keys) const;
    bool NextLine(qsizetype &pos, Line &line) const;
    // The next section header from pos; with wanted (count names), only a header that may
    // have one of those names.
    bool NextSectionHeader(qsizetype &pos, Line &line, const AskedName *wanted, std::size_t count = 1) const;
    // Moves pos past the header of the first section of that name; false when there is none.
    bool FindSection(QStringView section, qsizetype &pos) const;
    bool CannotName(qsizetype pos, const AskedName &wanted) const;
    bool IsLineStart(qsizetype pos) const;
    void Classify(Line &line) const;
    char16_t Unit(qsizetype pos) const;
    qsizetype FindUnit(char16_t unit, qsizetype from, qsizetype to) const;
    bool IsBlank(qsizetype pos) const;
    QString Decode(qsizetype begin, qsizetype end) const;
    QString ValueOf(const Line &line) const;
    bool NameMatches(const Line &line, const AskedName &name) const;
    std::optional<QByteArray> Encode(QStringView text) const;
    // Refuses an edit after which an 8-bit file would read as UTF-8.
    bool KeepsEncoding(const QByteArray &edited, QString &problem) const;
    QByteArray LineEnd() const;
    bool EndsWithLineEnd() const;

    QByteArray bytes_;
    // Without a byte-order mark, UTF-8 and the 8-bit code page are told apart by checking
    // the whole file, which only text that is not ASCII needs: that check waits until then.
    mutable std::optional<IniEncoding> encoding_;
    bool bigEndian_ = false;
    qsizetype start_ = 0;  // after the byte-order mark
    qsizetype limit_ = 0;  // end of the last whole code unit
    int unitSize_ = 1;
};
