/*
 * Reads and changes the keys of a settings file on disk, holding only its path between calls. A
 * read loads the bytes through ReadBytes and lets a temporary IniText pick out what was asked, so
 * a missing file just gives defaults. A change goes through ReadForEdit, which raises where a read
 * would pass over a failure, then has IniText build the complete new bytes, and ends in
 * ReplaceIfChanged. Nothing is written until those bytes exist, so a refusal at an earlier step
 * leaves the file as it was. Refusals come out of FailWrite as EIniFileException.
 */
#include "settings/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileBytes.h"
#include "settings/IniText.h"
#include "settings/IntegerText.h"
#include "settings/ProfileRules.h"

#include <QFileInfo>

namespace {

// One hook serves all TIniFile objects. It may be empty, and calling an empty std::function
// throws, so ReadBytes tests it first.
TIniFile::ReadHook gReadHook;

// A missing or unreadable file reads as an empty one.
QByteArray ReadBytes(const QString &path)
{
    if (gReadHook)
        gReadHook(path);
    QString ignored;
    return ReadFileBytes(path, ignored).value_or(QByteArray());
}

// What keeps a name or value off a single line of the file, or an empty text when it fits.
QString LineProblem(QStringView section, QStringView key, QStringView value)
{
    // Expects names already trimmed: " ;a" would pass the test of the first character below, yet
    // Classify skips the blank and takes the line for a comment.
    if (section.isEmpty())
        return TIniFile::tr("имя секции пустое");
    if (HasLineBreakOrNul(section))
        return TIniFile::tr("в имени секции \"%1\" есть перевод строки или знак NUL").arg(section);
    if (section.contains(u']'))
        return TIniFile::tr("в имени секции \"%1\" есть знак \"]\"").arg(section);
    if (key.isEmpty())
        return TIniFile::tr("имя ключа пустое");
    if (HasLineBreakOrNul(key))
        return TIniFile::tr("в имени ключа \"%1\" есть перевод строки или знак NUL").arg(key);
    // Classify cuts at the first "=", so key "a=b" with value "1" would read back as key "a" with
    // value "b=1".
    if (key.contains(u'='))
        return TIniFile::tr("в имени ключа \"%1\" есть знак \"=\"").arg(key);
    if (key.startsWith(u'[') || key.startsWith(u';'))
        return TIniFile::tr("имя ключа \"%1\" начинается со знака \"%2\"").arg(key, key.first(1));
    if (HasLineBreakOrNul(value))
        return TIniFile::tr("в значении ключа \"%1\" есть перевод строки или знак NUL").arg(key);
    return {};
}

QString WholeUnitsProblem()
{
    return TIniFile::tr("файл не является целым текстом UTF-16 (в нём нечётное число байт)");
}

}  // namespace

TIniFile::TIniFile(const QString &FileName) : fileName_(FileName) {}

void TIniFile::SetReadHook(ReadHook hook) { gReadHook = std::move(hook); }

QString TIniFile::FileName() const { return fileName_; }

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    // A key that is present with nothing after its "=" gives an empty text; Default is only for a
    // key that is not found.
    return IniText(ReadBytes(fileName_)).ReadValue(Section, Ident).value_or(Default);
}

int TIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    // Default is applied after the conversion, so a stored text that IntegerFromText does not
    // accept gives Default too.
    return IntegerFromText(ReadString(Section, Ident, QString())).value_or(Default);
}

QList<std::optional<QString>> TIniFile::ReadStrings(const QList<std::pair<QString, QString>> &keys) const
{
    return IniText(ReadBytes(fileName_)).ReadValues(keys);
}

IniText TIniFile::ReadText() const { return IniText(ReadBytes(fileName_)); }

void TIniFile::ReadSection(const QString &Section, QStringList &Strings) const
{
    // Replaces what Strings held. A key name that occurs twice is listed twice, and SwapKeys
    // counts positions the same way.
    Strings = IniText(ReadBytes(fileName_)).KeyNames(Section);
}

QString TIniFile::FirstUnstorable(const QString &text) const
{
    return IniText(ReadBytes(fileName_)).FirstUnencodable(text);
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    WriteStrings({{Section, Ident, Value}});
}

QByteArray TIniFile::WriteStrings(const QList<Change> &changes)
{
    // Returns before the file is read, so an empty list raises nothing even for an unreadable
    // file; WithStrings reads first and can raise.
    if (changes.isEmpty())
        return {};
    const QByteArray original = ReadForEdit();
    const QByteArray bytes = Edited(original, changes);
    ReplaceIfChanged(original, bytes);
    return bytes;
}

QByteArray TIniFile::WithStrings(const QList<Change> &changes) const
{
    const QByteArray original = ReadForEdit();
    return changes.isEmpty() ? original : Edited(original, changes);
}

QByteArray TIniFile::Edited(const QByteArray &original, const QList<Change> &changes) const
{
    QString problem;
    auto bytes = Edit(original, changes, problem);
    if (!bytes)
        FailWrite(problem);
    return *bytes;
}

QString TIniFile::LineProblemOf(const Change &change)
{
    return LineProblem(TrimBlanks(change.section), TrimBlanks(change.key), change.value);
}

std::optional<QByteArray> TIniFile::Edit(const QByteArray &original, const QList<Change> &changes, QString &problem)
{
    // Edit is also called with bytes that did not come from ReadForEdit, so it checks them itself.
    // For FF FE and three more bytes, IniText ends its last whole unit at 4 while the size is 5,
    // and the edit is refused.
    if (!IniText(original).HasWholeUnits()) {
        problem = WholeUnitsProblem();
        return std::nullopt;
    }
    for (const Change &change : changes) {
        problem = LineProblemOf(change);
        if (!problem.isEmpty())
            return std::nullopt;
    }

    QList<IniEntry> stored;
    stored.reserve(changes.size());
    for (const Change &change : changes)
        stored.append(
            {TrimBlanks(change.section).toString(), TrimBlanks(change.key).toString(), StoredValue(change.value)});
    return IniText(original).WithValues(stored, problem);
}

void TIniFile::RenameKey(const QString &Section, const QString &Ident, const QString &NewIdent)
{
    const QStringView section = TrimBlanks(Section);
    const QStringView newKey = TrimBlanks(NewIdent);
    // Only the new name is checked, with an empty value in place of the one that stays on the
    // line.
    if (const QString problem = LineProblem(section, newKey, QString()); !problem.isEmpty())
        FailWrite(problem);
    QString problem;
    const QByteArray bytes = ReadForEdit();
    const auto renamed = IniText(bytes).WithKeyRenamed(section, TrimBlanks(Ident), newKey, problem);
    if (!renamed)
        FailWrite(problem);
    ReplaceIfChanged(bytes, *renamed);
}

void TIniFile::DeleteKey(const QString &Section, const QString &Ident)
{
    const QByteArray bytes = ReadForEdit();
    QString problem;
    const auto remaining = IniText(bytes).WithoutKey(TrimBlanks(Section), TrimBlanks(Ident), problem);
    if (!remaining)
        FailWrite(problem);
    ReplaceIfChanged(bytes, *remaining);
}

void TIniFile::SwapKeys(const QString &Section, int position, int step)
{
    QString problem;
    // Read anew, so position applies to the keys the file holds now, not to a list fetched
    // earlier.
    const QByteArray bytes = ReadForEdit();
    const auto swapped = IniText(bytes).WithKeysSwapped(TrimBlanks(Section), position, step, problem);
    if (!swapped)
        FailWrite(problem);
    ReplaceIfChanged(bytes, *swapped);
}

QByteArray TIniFile::ReadForEdit() const
{
    QString reason;
    std::optional<QByteArray> read = ReadFileBytes(fileName_, reason);
    if (!read) {
        // A missing file is written anew; a folder in its place is refused by the write. A
        // file that cannot be read whole is not written from the part that was read.
        const QFileInfo info(fileName_);
        if (info.exists() && !info.isDir())
            FailWrite(tr("файл не читается (%1)").arg(reason));
    }
    const QByteArray bytes = read.value_or(QByteArray());
    if (!IniText(bytes).HasWholeUnits())
        FailWrite(WholeUnitsProblem());
    return bytes;
}

// Equal content counts as unchanged even in a separate buffer. Deleting a key from a missing file
// compares empty with empty, so no file is created.
void TIniFile::ReplaceIfChanged(const QByteArray &original, const QByteArray &bytes) const
{
    // Bytes the file holds already are left alone, read-only file or not: nothing in it would
    // change, so nothing is written and nothing is refused.
    if (bytes.isSharedWith(original) || bytes == original)
        return;
    if (const auto error = WriteFileAtomically(fileName_, bytes))
        FailWrite(*error);
}

void TIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::FailWrite(const QString &reason) const
{
    // Both texts go in with one arg call, so a "%2" inside the path stays as it is.
    throw EIniFileException(QStringLiteral("Unable to write to %1: %2").arg(fileName_, reason));
}
