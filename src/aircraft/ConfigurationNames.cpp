/*
 * Checks names typed by the user before they go into the register, returning the reason as
 * translated text or an empty string when there is none. The overloads that take mgrIni run the
 * plain checks first and only then look at the file's encoding, so the first problem met is the
 * one reported. Refuse turns such a reason into an exception.
 */
#include "aircraft/ConfigurationNames.h"

#include "platform/Exception.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "settings/ProfileRules.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ConfigurationNames)
};

// Compares lengths only: trimming can only shorten, so "Yak " gives 3 against 4 and counts as
// having blanks.
bool HasOuterBlanks(const QString &text) { return TrimBlanks(text).size() != text.size(); }

// "%1" takes the character, "%2" the name of the settings file.
QString UnstorableProblem(const QString &text, const TIniFile &mgrIni, const char *problem)
{
    // An empty result means that the whole text can be stored.
    const QString character = mgrIni.FirstUnstorable(text);
    if (character.isEmpty())
        return {};
    return Texts::tr(problem).arg(character, QFileInfo(mgrIni.FileName()).fileName());
}

}  // namespace

QString ConfigurationNameProblem(const QString &name)
{
    if (name.isEmpty())
        return Texts::tr("название конфигурации пустое");
    if (HasLineBreakOrNul(name))
        return Texts::tr("в названии конфигурации есть перевод строки");
    // The name is stored as a key, which ends at the first "=": "A=B" would read back as "A". File
    // names are values, so they have no such check.
    if (name.contains(u'='))
        return Texts::tr("в названии конфигурации есть знак \"=\"");
    if (HasOuterBlanks(name))
        return Texts::tr("название конфигурации начинается или заканчивается пробелом");
    // A line starting with either sign would read as a comment or a section, not as a key. front()
    // needs the empty name to be ruled out above.
    if (name.startsWith(u';') || name.startsWith(u'['))
        return Texts::tr("название конфигурации начинается со знака \"%1\"").arg(name.front());
    return {};
}

QString AircraftFileNameProblem(const QString &fileName)
{
    if (fileName.isEmpty())
        return Texts::tr("имя файла пустое");
    if (HasLineBreakOrNul(fileName))
        return Texts::tr("в имени файла есть перевод строки");
    if (HasOuterBlanks(fileName))
        return Texts::tr("имя файла начинается или заканчивается пробелом");
    return {};
}

QString FolderInFileNameProblem(const QString &fileName)
{
    if (fileName.contains(u'/') || fileName.contains(u'\\') || NativePaths::FileNamePart(fileName) != fileName ||
        fileName == u".." || fileName == u".")
        return Texts::tr("имя файла \"%1\" не должно содержать папок").arg(fileName);
    return {};
}

QString ConfigurationNameProblem(const QString &name, const TIniFile &mgrIni)
{
    if (QString problem = ConfigurationNameProblem(name); !problem.isEmpty())
        return problem;
    // The macro only marks the text for translation; tr looks it up later, inside
    // UnstorableProblem, so the context here must match the one in Texts.
    return UnstorableProblem(
        name, mgrIni,
        QT_TRANSLATE_NOOP("ConfigurationNames",
                          "в названии конфигурации есть знак \"%1\", которого нет в кодировке файла %2"));
}

QString AircraftFileNameProblem(const QString &fileName, const TIniFile &mgrIni)
{
    if (QString problem = AircraftFileNameProblem(fileName); !problem.isEmpty())
        return problem;
    return UnstorableProblem(
        fileName, mgrIni,
        QT_TRANSLATE_NOOP("ConfigurationNames", "в имени файла есть знак \"%1\", которого нет в кодировке файла %2"));
}

void Refuse(const QString &what, const QString &reason) { throw Exception(QStringLiteral("%1: %2").arg(what, reason)); }
