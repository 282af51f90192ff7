#include "settings/IniFile.h"

#include "platform/AtomicFile.h"
#include "settings/IniText.h"
#include "settings/IntegerText.h"

#include <QFile>
#include <QFileInfo>

namespace {

TIniFile::ReadHook gReadHook;

// A missing or unreadable file reads as an empty one.
QByteArray ReadBytes(const QString &path)
{
    if (gReadHook)
        gReadHook(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What keeps a name or value off a single line of the file, or an empty text when it fits.
QString LineProblem(QStringView section, QStringView key, QStringView value)
{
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
    if (key.contains(u'='))
        return TIniFile::tr("в имени ключа \"%1\" есть знак \"=\"").arg(key);
    if (key.startsWith(u'[') || key.startsWith(u';'))
        return TIniFile::tr("имя ключа \"%1\" начинается со знака \"%2\"").arg(key, key.first(1));
    if (HasLineBreakOrNul(value))
        return TIniFile::tr("в значении ключа \"%1\" есть перевод строки или знак NUL").arg(key);
    return {};
}

} // namespace

TIniFile::TIniFile(const QString &FileName) : fileName_(FileName) {}

void TIniFile::SetReadHook(ReadHook hook) { gReadHook = std::move(hook); }

QString TIniFile::FileName() const { return fileName_; }

QString TIniFile::ReadString(const QString &Section, const QString &Ident, const QString &Default) const
{
    return IniText(ReadBytes(fileName_)).ReadValue(Section, Ident).value_or(Default);
}

int TIniFile::ReadInteger(const QString &Section, const QString &Ident, int Default) const
{
    return IntegerFromText(ReadString(Section, Ident, QString())).value_or(Default);
}

void TIniFile::ReadSection(const QString &Section, QStringList &Strings) const
{
    Strings = IniText(ReadBytes(fileName_)).KeyNames(Section);
}

void TIniFile::WriteString(const QString &Section, const QString &Ident, const QString &Value)
{
    WriteStrings({{Section, Ident, Value}});
}

void TIniFile::WriteStrings(const QList<Change> &changes)
{
    if (changes.isEmpty())
        return;
    for (const Change &change : changes) {
        const QString problem = LineProblem(TrimBlanks(change.section), TrimBlanks(change.key), change.value);
        if (!problem.isEmpty())
            FailWrite(problem);
    }

    QFile existing(fileName_);
    if (existing.exists() && !QFileInfo(fileName_).isDir() && !existing.open(QIODevice::ReadOnly))
        FailWrite(tr("файл не читается (%1)").arg(existing.errorString()));
    QByteArray bytes = existing.isOpen() ? existing.readAll() : QByteArray();
    existing.close();

    for (const Change &change : changes) {
        const IniText text(bytes);
        if (!text.HasWholeUnits())
            FailWrite(tr("файл не является целым текстом UTF-16 (в нём нечётное число байт)"));
        QString problem;
        const auto updated =
            text.WithValue(TrimBlanks(change.section), TrimBlanks(change.key), StoredValue(change.value), problem);
        if (!updated)
            FailWrite(problem);
        bytes = *updated;
    }
    if (const auto error = WriteFileAtomically(fileName_, bytes))
        FailWrite(*error);
}

void TIniFile::WriteInteger(const QString &Section, const QString &Ident, int Value)
{
    WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::FailWrite(const QString &reason) const
{
    throw EIniFileException(QStringLiteral("Unable to write to %1: %2").arg(fileName_, reason));
}
