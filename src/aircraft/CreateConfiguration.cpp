#include "aircraft/TunedKeys.h"
#include "app/MainWindow.h"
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
        return QStringLiteral("the configuration name is empty");
    if (HasLineBreakOrNul(name))
        return QStringLiteral("the configuration name contains a line break");
    if (name.contains(u'='))
        return QStringLiteral("the configuration name contains \"=\"");
    if (HasOuterBlanks(name))
        return QStringLiteral("the configuration name starts or ends with a blank");
    if (name.startsWith(u';') || name.startsWith(u'['))
        return QStringLiteral("the configuration name starts with \"%1\"").arg(name.front());
    return {};
}

QString FileNameProblem(const QString &fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("the file name is empty");
    if (HasLineBreakOrNul(fileName))
        return QStringLiteral("the file name contains a line break");
    if (HasOuterBlanks(fileName))
        return QStringLiteral("the file name starts or ends with a blank");
    return {};
}

void RequireStorable(const QString &name, const QString &fileName)
{
    QString problem = NameProblem(name);
    if (problem.isEmpty())
        problem = FileNameProblem(fileName);
    if (!problem.isEmpty()) {
        throw Exception(QStringLiteral("Cannot create the configuration \"%1\" with the file \"%2\": %3")
                            .arg(name, fileName, problem));
    }
}

} // namespace

// "Создать конфиг ЛА": registers the typed name with the file name in Edit3, copies the
// simulator's configuration there, stores the two main values in the copy and reloads the
// window from the stored settings. A failed copy stops it before anything is written into
// the copy, so a configuration is always a whole simulator configuration.
void TForm1::Button7Click()
{
    const QString name = ComboBox1->currentText();
    const QString fileName = Edit3->text();
    RequireStorable(name, fileName);

    const QString directory = MgrIni->ReadString(kPathsSection, kAircraftDirectoryKey, QString());
    const QString destination = NativePaths::Join(directory, fileName);
    const QString source = Edit1->text();
    MgrIni->WriteString(kConfigurationsSection, name, fileName);
    platform_.CopyFile(source, destination);

    BindCfgIni();
    TunedKeys::Store(*CSpinEdit1, TunedKeys::kVertexLevel, *CfgIni);
    TunedKeys::Store(*CSpinEdit2, TunedKeys::kPanRate, *CfgIni);

    ReloadFromSettings();
}
