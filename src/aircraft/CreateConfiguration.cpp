#include "aircraft/TunedKeys.h"
#include "app/MainWindow.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/IniText.h"
#include "settings/MgrSettings.h"

#include <QComboBox>
#include <QLineEdit>

using namespace MgrSettings;

namespace {

bool HasOuterBlanks(const QString &text) { return TrimBlanks(text).size() != text.size(); }

// What keeps a configuration name from being a key of MgrConfig.ini that reads back as
// typed; empty when it fits.
QString NameProblem(const QString &name)
{
    if (name.isEmpty())
        return TForm1::tr("название конфигурации пустое");
    if (HasLineBreakOrNul(name))
        return TForm1::tr("в названии конфигурации есть перевод строки");
    if (name.contains(u'='))
        return TForm1::tr("в названии конфигурации есть знак \"=\"");
    if (HasOuterBlanks(name))
        return TForm1::tr("название конфигурации начинается или заканчивается пробелом");
    if (name.startsWith(u';') || name.startsWith(u'['))
        return TForm1::tr("название конфигурации начинается со знака \"%1\"").arg(name.front());
    return {};
}

QString FileNameProblem(const QString &fileName)
{
    if (fileName.isEmpty())
        return TForm1::tr("имя файла пустое");
    if (HasLineBreakOrNul(fileName))
        return TForm1::tr("в имени файла есть перевод строки");
    if (HasOuterBlanks(fileName))
        return TForm1::tr("имя файла начинается или заканчивается пробелом");
    return {};
}

void RequireStorable(const QString &name, const QString &fileName)
{
    QString problem = NameProblem(name);
    if (problem.isEmpty())
        problem = FileNameProblem(fileName);
    if (!problem.isEmpty()) {
        throw Exception(TForm1::tr("Нельзя создать конфигурацию \"%1\" с файлом \"%2\": %3").arg(name, fileName, problem));
    }
}

} // namespace

// "Создать конфиг ЛА": keeps a copy of the aircraft file it replaces, if there is one,
// copies the simulator's configuration to the file name in Edit3, registers the typed name
// with that file name, stores the two main values in the copy and reloads the window from
// the stored settings. A failed backup or copy stops it before anything is written: no name
// is ever registered for a file that was not made, and a configuration is always a whole
// simulator configuration.
void TForm1::Button7Click()
{
    const QString name = ComboBox1->currentText();
    const QString fileName = Edit3->text();
    RequireStorable(name, fileName);

    const QString directory = MgrIni->ReadString(kPathsSection, kAircraftDirectoryKey, QString());
    const QString destination = NativePaths::Join(directory, fileName);
    const QString source = Edit1->text();
    Backups(*MgrIni, platform_).KeepBeforeCreating(destination, name);
    platform_.CopyFileAtomically(source, destination);
    MgrIni->WriteString(kConfigurationsSection, name, fileName);

    BindCfgIni();
    TunedKeys::Store(*CSpinEdit1, TunedKeys::kVertexLevel, *CfgIni);
    TunedKeys::Store(*CSpinEdit2, TunedKeys::kPanRate, *CfgIni);

    ReloadFromSettings();
}
