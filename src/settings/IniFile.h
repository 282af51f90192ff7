#pragma once

#include "platform/Exception.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class IniText;

// A profile write that could not be carried out, or was refused before anything was written.
class EIniFileException : public Exception {
public:
    using Exception::Exception;
};

// A settings file in the format of the Windows profile functions, read and written one key
// at a time. The object keeps nothing but its path: every call goes to the file as it lies
// on disk at that moment. Reads never fail; a write reaches the disk before it returns,
// replaces the file atomically, or raises EIniFileException and leaves the file as it was.
// A write of values that the file holds already is no write: the file is not touched, and
// the write is not refused when the file could not be replaced (a read-only file).
class TIniFile {
    Q_DECLARE_TR_FUNCTIONS(TIniFile)

public:
    explicit TIniFile(const QString &FileName);

    QString FileName() const;

    QString ReadString(const QString &Section, const QString &Ident, const QString &Default) const;
    int ReadInteger(const QString &Section, const QString &Ident, int Default) const;
    // Several keys (section, key) from one read of the file, each as ReadString reads it;
    // nothing where ReadString would give its default. The values one window shows together
    // are read this way.
    QList<std::optional<QString>> ReadStrings(const QList<std::pair<QString, QString>> &keys) const;
    // The file as one read finds it, for a caller that asks several things of it.
    IniText ReadText() const;
    void ReadSection(const QString &Section, QStringList &Strings) const;
    // The first character of text that the file's encoding cannot hold, or an empty text when
    // text can be stored in it (see IniText::FirstUnencodable).
    QString FirstUnstorable(const QString &text) const;

    void WriteString(const QString &Section, const QString &Ident, const QString &Value);
    void WriteInteger(const QString &Section, const QString &Ident, int Value);

    // Several keys in one atomic write, each changed as WriteString changes it; when any of
    // them cannot be written, none is. The values that one command stores in one file go
    // this way (the two values of a start, the five of the dialog): a failure that stops the
    // second key would stop the first in the same file too, and the file never holds half a
    // command. Returns the file's bytes with the values in, as written or as found holding
    // them already, for a caller that goes on with the file (empty when changes is empty).
    struct Change {
        QString section, key, value;
    };
    QByteArray WriteStrings(const QList<Change> &changes);
    // The file's bytes with changes made as WriteStrings makes them, without writing; raises
    // EIniFileException as WriteStrings would when a change cannot be made. A command that
    // keeps a copy of the file before it writes asks this first, so that a write that would
    // be refused leaves no copy behind.
    QByteArray WithStrings(const QList<Change> &changes) const;

    // The bytes a file holds, original, with changes made as WriteStrings makes them; nothing,
    // with the reason in problem, when a change cannot be made. For a command that reads
    // files itself and writes many.
    static std::optional<QByteArray> Edit(const QByteArray &original, const QList<Change> &changes, QString &problem);
    // What keeps a change off a single line of any file (an empty name, a line break, a key
    // that would read as a section or a comment), whatever the file holds; empty when it fits.
    static QString LineProblemOf(const Change &change);

    // Gives a key a new name on its own line, which keeps its place, its value and every
    // other byte of the file. Refused when there is no such key or another key of the
    // section already has the new name.
    void RenameKey(const QString &Section, const QString &Ident, const QString &NewIdent);
    // Removes the line of a key and nothing else; writes nothing when there is no such key.
    void DeleteKey(const QString &Section, const QString &Ident);
    // The key at position among the keys ReadSection lists and the one step (-1 or 1)
    // places away change places, each line whole (see IniText::WithKeysSwapped); every
    // other byte stays. Refused when either position names no key.
    void SwapKeys(const QString &Section, int position, int step);

    // Runs before every read of a file, with its path. Tests make it throw, to see how the
    // program copes when a read exhausts memory; an empty function removes it.
    using ReadHook = std::function<void(const QString &path)>;
    static void SetReadHook(ReadHook hook);

private:
    // The file's bytes original with changes made; raises as WriteStrings does.
    QByteArray Edited(const QByteArray &original, const QList<Change> &changes) const;
    [[noreturn]] void FailWrite(const QString &reason) const;
    // The file's bytes for an edit: empty when there is no file.
    QByteArray ReadForEdit() const;
    // Replaces the file with bytes unless they are original, the bytes it was read as.
    void ReplaceIfChanged(const QByteArray &original, const QByteArray &bytes) const;

    QString fileName_;
};
