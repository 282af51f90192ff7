// The main window's commands that compare the current configuration's file with another in
// a window (Compare), and that show the backup copies (Backups).
#include "aircraft/Register.h"
#include "aircraft/RestoreTargets.h"
#include "app/Application.h"
#include "app/BackupsWindow.h"
#include "app/ComparisonWindow.h"
#include "app/ConfigurationChooser.h"
#include "app/MainWindow.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

// Opens windows over the main one that compare the current configuration's file or list the backup
// copies. Each command takes the name from ComboBox1 when it runs, so a changed selection is
// followed without rebuilding the action. The window gets the stored backups and a Guard made from
// the paths shown, and ShowCommandWindow connects it so that a file it rewrites updates the two
// main fields. The Create methods have to run before the matching Add methods, which put the
// stored QAction pointers into a menu.
void TForm1::CreateCompareCommands()
{
    CompareWithSimulatorAction =
        AddCommand(tr("Сравнить с cfg MFS"), QKeySequence(Qt::CTRL | Qt::Key_M), [this] { CompareWithSimulator(); });
}

// The command, and a submenu comparing the current configuration with each other one. With
// more names than a menu shows on a screen, the entry opens a window that finds them instead.
void TForm1::AddCompareCommands(QMenu *menu)
{
    constexpr qsizetype kMostNamesInMenu = 20;
    menu->addAction(CompareWithSimulatorAction);
    const QStringList others = OtherNames(RegisteredNames(*MgrIni), ComboBox1->currentText());
    // Twenty other names still go into the submenu; twenty-one bring the chooser. Either way the
    // names are copied while the menu is filled, so a later change of the list shows only in a
    // menu filled again.
    if (others.size() > kMostNamesInMenu) {
        menu->addAction(tr("Сравнить с конфигом ЛА…"), this,
                        Reporting([this, others] { ChooseConfigurationToCompare(others); }));
    } else {
        QMenu *submenu = menu->addMenu(tr("Сравнить с конфигом ЛА"));
        for (const QString &other : others)
            submenu->addAction(other, this, Reporting([this, other] { CompareWithConfiguration(other); }));
        // With no other configuration the submenu stays visible but greyed out.
        submenu->setEnabled(!submenu->isEmpty());
    }
}

namespace {

// The configuration whose file is compared: it must be registered and its file present.
QString RequireConfigurationFile(const TIniFile &mgrIni, const QString &name)
{
    const QString fileName = RegisteredFileName(mgrIni, name);
    if (fileName.isEmpty())
        throw Exception(TForm1::tr("Нельзя сравнить: конфигурации \"%1\" нет в списке").arg(name));
    // The stored directory counts here, not the text in Edit2, which may not be saved yet.
    const QString path = NativePaths::Join(StoredAircraftDirectory(mgrIni), fileName);
    // isFile is false for a directory as well as for a missing path, so either ends the command
    // before a window is made.
    if (!QFileInfo(path).isFile())
        throw Exception(TForm1::tr("Нельзя сравнить: файла конфигурации ЛА \"%1\" нет").arg(path));
    return path;
}

ComparisonWindow::Side ConfigurationSide(const TIniFile &mgrIni, const QString &name)
{
    return {RequireConfigurationFile(mgrIni, name), TForm1::tr("конфиг ЛА \"%1\"").arg(name),
            ComparisonWindow::Side::Kind::AircraftConfiguration};
}

}  // namespace

void TForm1::CompareWithSimulator()
{
    // Only this side has to be registered and present; the other is whatever path Edit1 shows,
    // saved or not.
    const ComparisonWindow::Side left = ConfigurationSide(*MgrIni, ComboBox1->currentText());
    ShowCommandWindow(
        new ComparisonWindow(left, {Edit1->text(), tr("cfg MFS")}, StoredBackups(*MgrIni, platform_), Guard(), this));
}

void TForm1::CompareWithConfiguration(const QString &name)
{
    const ComparisonWindow::Side left = ConfigurationSide(*MgrIni, ComboBox1->currentText());
    // Both sides are resolved before the window is created, so a failure on either leaves nothing
    // half open.
    const ComparisonWindow::Side right = ConfigurationSide(*MgrIni, name);
    ShowCommandWindow(new ComparisonWindow(left, right, StoredBackups(*MgrIni, platform_), Guard(), this));
}

void TForm1::ChooseConfigurationToCompare(const QStringList &others)
{
    // The chosen name goes through the same method as a submenu entry and meets the same checks.
    auto *chooser = new ConfigurationChooser(
        tr("Сравнить \"%1\" с конфигом ЛА").arg(ComboBox1->currentText()), tr("Сравнить"), others,
        [this](const QString &other) { CompareWithConfiguration(other); }, this);
    chooser->setWindowModality(Qt::ApplicationModal);
    chooser->show();
}

void TForm1::CreateBackupCommands()
{
    BackupsAction = AddCommand(tr("Резервные копии…"), QKeySequence(Qt::CTRL | Qt::Key_B), [this] { ShowBackups(); });
}

void TForm1::AddBackupCommands(QMenu *menu) { menu->addAction(BackupsAction); }

void TForm1::ShowBackups()
{
    const QString stored = StoredAircraftPath(*MgrIni, ComboBox1->currentText());
    // A missing file does not stop this command as it stops a comparison: the window opens with an
    // empty current path.
    const QString current = QFileInfo(stored).isFile() ? stored : QString();
    ShowCommandWindow(new BackupsWindow(StoredBackups(*MgrIni, platform_), Guard(),
                                        RestoreTargets(*MgrIni, Edit1->text()), current, this));
}
