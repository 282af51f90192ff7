#include "aircraft/ConfigurationNames.h"

#include "settings/IniText.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ConfigurationNames)
};

bool HasOuterBlanks(const QString &text) { return TrimBlanks(text).size() != text.size(); }

} // namespace

QString ConfigurationNameProblem(const QString &name)
{
    if (name.isEmpty())
        return Texts::tr("название конфигурации пустое");
    if (HasLineBreakOrNul(name))
        return Texts::tr("в названии конфигурации есть перевод строки");
    if (name.contains(u'='))
        return Texts::tr("в названии конфигурации есть знак \"=\"");
    if (HasOuterBlanks(name))
        return Texts::tr("название конфигурации начинается или заканчивается пробелом");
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
