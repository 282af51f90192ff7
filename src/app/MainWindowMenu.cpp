#include "aircraft/Register.h"
#include "aircraft/RestoreTargets.h"
#include "app/AboutWindow.h"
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

void TForm1::CreateMenuCommands()
{
    CompareWithSimulatorAction = new QAction(tr("Сравнить с cfg MFS"), this);
    CompareWithSimulatorAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    BackupsAction = new QAction(tr("Резервные копии…"), this);
    BackupsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    RenameAction = new QAction(tr("Переименовать…"), this);
    RenameAction->setShortcut(QKeySequence(Qt::Key_F2));
    DuplicateAction = new QAction(tr("Дублировать…"), this);
    DuplicateAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // In a text field Delete keeps deleting text: the field takes the key first.
    DeleteAction = new QAction(tr("Удалить…"), this);
    DeleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
    DesktopShortcutAction = new QAction(tr("Ярлык на рабочем столе"), this);
    CreateTakeBackCommand();
    for (QAction *action : {CompareWithSimulatorAction, BackupsAction, RenameAction, DuplicateAction, DeleteAction,
                            DesktopShortcutAction}) {
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);  // the shortcut works wherever the focus is in the window
    }
    connect(CompareWithSimulatorAction, &QAction::triggered, this, Reporting([this] { CompareWithSimulator(); }));
    connect(BackupsAction, &QAction::triggered, this, Reporting([this] { ShowBackups(); }));
    connect(RenameAction, &QAction::triggered, this, Reporting([this] { RenameSelected(); }));
    connect(DuplicateAction, &QAction::triggered, this, Reporting([this] { DuplicateSelected(); }));
    connect(DeleteAction, &QAction::triggered, this, Reporting([this] { DeleteSelected(); }));
    connect(DesktopShortcutAction, &QAction::triggered, this, Reporting([this] { CreateDesktopShortcut(); }));
    AboutAction = new QAction(tr("О программе"), this);
    connect(AboutAction, &QAction::triggered, this, [this] { ShowAbout(); });
    CreateShareCommands();

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { PopUpMenu(CommandsMenu(this), mapToGlobal(position)); });
    // The name field keeps its editing commands, with these after them.
    QLineEdit *name = ComboBox1->lineEdit();
    name->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(name, &QWidget::customContextMenuRequested, this, [this, name](const QPoint &position) {
        QMenu *menu = name->createStandardContextMenu();
        menu->addSeparator();
        menu->addActions(CommandsMenu(menu)->actions());
        PopUpMenu(menu, name->mapToGlobal(position));
    });
}

// The commands, and a submenu comparing the current configuration with each other one. With
// more names than a menu shows on a screen, the entry opens a window that finds them instead.
QMenu *TForm1::CommandsMenu(QWidget *parent)
{
    constexpr qsizetype kMostNamesInMenu = 20;
    auto *menu = new QMenu(parent);
    menu->addAction(CompareWithSimulatorAction);
    const QStringList others = OtherNames(RegisteredNames(*MgrIni), ComboBox1->currentText());
    if (others.size() > kMostNamesInMenu) {
        menu->addAction(tr("Сравнить с конфигом ЛА…"), this,
                        Reporting([this, others] { ChooseConfigurationToCompare(others); }));
    } else {
        QMenu *submenu = menu->addMenu(tr("Сравнить с конфигом ЛА"));
        for (const QString &other : others)
            submenu->addAction(other, this, Reporting([this, other] { CompareWithConfiguration(other); }));
        submenu->setEnabled(!submenu->isEmpty());
    }
    UpdateTakeBackCommand();
    menu->addAction(TakeBackAction);
    menu->addSeparator();
    menu->addAction(BackupsAction);
    menu->addSeparator();
    menu->addActions({RenameAction, DuplicateAction, DeleteAction, DesktopShortcutAction});
    AddShareCommands(menu);
    menu->addSeparator();
    menu->addAction(AboutAction);
    return menu;
}

void TForm1::PopUpMenu(QMenu *menu, const QPoint &globalPosition)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

namespace {

// The configuration whose file is compared: it must be registered and its file present.
QString RequireConfigurationFile(const TIniFile &mgrIni, const QString &name)
{
    const QString fileName = RegisteredFileName(mgrIni, name);
    if (fileName.isEmpty())
        throw Exception(TForm1::tr("Нельзя сравнить: конфигурации \"%1\" нет в списке").arg(name));
    const QString path = NativePaths::Join(StoredAircraftDirectory(mgrIni), fileName);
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
    const ComparisonWindow::Side left = ConfigurationSide(*MgrIni, ComboBox1->currentText());
    ShowCommandWindow(
        new ComparisonWindow(left, {Edit1->text(), tr("cfg MFS")}, Backups(*MgrIni, platform_), Guard(), this));
}

void TForm1::CompareWithConfiguration(const QString &name)
{
    const ComparisonWindow::Side left = ConfigurationSide(*MgrIni, ComboBox1->currentText());
    const ComparisonWindow::Side right = ConfigurationSide(*MgrIni, name);
    ShowCommandWindow(new ComparisonWindow(left, right, Backups(*MgrIni, platform_), Guard(), this));
}

void TForm1::ChooseConfigurationToCompare(const QStringList &others)
{
    auto *chooser = new ConfigurationChooser(
        tr("Сравнить \"%1\" с конфигом ЛА").arg(ComboBox1->currentText()), tr("Сравнить"), others,
        [this](const QString &other) { CompareWithConfiguration(other); }, this);
    chooser->setWindowModality(Qt::ApplicationModal);
    chooser->show();
}

void TForm1::ShowAbout()
{
    auto *about = new AboutWindow(this);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}

void TForm1::ShowBackups()
{
    const QString stored = StoredAircraftPath(*MgrIni, ComboBox1->currentText());
    const QString current = QFileInfo(stored).isFile() ? stored : QString();
    ShowCommandWindow(
        new BackupsWindow(Backups(*MgrIni, platform_), Guard(), RestoreTargets(*MgrIni, Edit1->text()), current, this));
}
