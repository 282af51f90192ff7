#include "app/Application.h"
#include "app/BackupsWindow.h"
#include "app/ComparisonWindow.h"
#include "app/MainWindow.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "settings/MgrSettings.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

using namespace MgrSettings;

void TForm1::CreateMenuCommands()
{
    CompareWithSimulatorAction = new QAction(tr("Сравнить с cfg MFS"), this);
    CompareWithSimulatorAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    BackupsAction = new QAction(tr("Резервные копии…"), this);
    BackupsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    for (QAction *action : {CompareWithSimulatorAction, BackupsAction}) {
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);  // the shortcut works wherever the focus is in the window
    }
    connect(CompareWithSimulatorAction, &QAction::triggered, this, Reporting([this] { CompareWithSimulator(); }));
    connect(BackupsAction, &QAction::triggered, this, Reporting([this] { ShowBackups(); }));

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

// The commands, and a submenu comparing the current configuration with each other one.
QMenu *TForm1::CommandsMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->addAction(CompareWithSimulatorAction);
    QMenu *others = menu->addMenu(tr("Сравнить с конфигом ЛА"));
    QStringList names;
    MgrIni->ReadSection(kConfigurationsSection, names);
    for (const QString &other : names) {
        if (other == ComboBox1->currentText())
            continue;
        others->addAction(other, this, Reporting([this, other] { CompareWithConfiguration(other); }));
    }
    others->setEnabled(!others->isEmpty());
    menu->addSeparator();
    menu->addAction(BackupsAction);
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
    const QString fileName = mgrIni.ReadString(kConfigurationsSection, name, QString());
    if (fileName.isEmpty())
        throw Exception(TForm1::tr("Нельзя сравнить: конфигурации \"%1\" нет в списке").arg(name));
    const QString path =
        NativePaths::Join(mgrIni.ReadString(kPathsSection, kAircraftDirectoryKey, QString()), fileName);
    if (!QFileInfo(path).isFile())
        throw Exception(TForm1::tr("Нельзя сравнить: файла конфигурации ЛА \"%1\" нет").arg(path));
    return path;
}

void ShowModal(QDialog *window)
{
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

} // namespace

void TForm1::CompareWithSimulator()
{
    const QString aircraft = RequireConfigurationFile(*MgrIni, ComboBox1->currentText());
    auto *window = new ComparisonWindow({aircraft, tr("конфиг ЛА \"%1\"").arg(ComboBox1->currentText())},
                                        {Edit1->text(), tr("cfg MFS")}, true, Backups(*MgrIni, platform_), this);
    connect(window, &ComparisonWindow::FileChanged, this, &TForm1::ShowValuesAgainIfCurrent);
    ShowModal(window);
}

void TForm1::CompareWithConfiguration(const QString &name)
{
    const QString aircraft = RequireConfigurationFile(*MgrIni, ComboBox1->currentText());
    const QString other = RequireConfigurationFile(*MgrIni, name);
    auto *window = new ComparisonWindow({aircraft, tr("конфиг ЛА \"%1\"").arg(ComboBox1->currentText())},
                                        {other, tr("конфиг ЛА \"%1\"").arg(name)}, true, Backups(*MgrIni, platform_),
                                        this);
    connect(window, &ComparisonWindow::FileChanged, this, &TForm1::ShowValuesAgainIfCurrent);
    ShowModal(window);
}

void TForm1::ShowBackups()
{
    const QString current = QFileInfo(StoredAircraftPath()).isFile() ? StoredAircraftPath() : QString();
    auto *window = new BackupsWindow(Backups(*MgrIni, platform_), Edit1->text(), current, this);
    connect(window, &BackupsWindow::FileChanged, this, &TForm1::ShowValuesAgainIfCurrent);
    ShowModal(window);
}

void TForm1::ShowValuesAgainIfCurrent(const QString &path)
{
    if (SameFilePath(path, CfgIni->FileName()))
        Reporting([this] { ShowMainValues(); })();
}
