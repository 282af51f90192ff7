// "Забрать изменения из cfg MFS": the settings the simulator saved into its file since the
// last start, offered for the configuration that start put there.
#include "aircraft/Register.h"
#include "aircraft/SimulatorChanges.h"
#include "app/Application.h"
#include "app/ComparisonWindow.h"
#include "app/MainWindow.h"
#include "backup/Backups.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

void TForm1::CreateTakeBackCommands()
{
    TakeBackAction = AddCommand(tr("Забрать изменения из cfg MFS"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
                                [this] { TakeBackSimulatorChanges(); });
    TakeBackAction->setEnabled(false);
}

// The simulator saves its file at its exit, while this window is not the active one: looked
// at again whenever the window becomes active and whenever the menu opens.
void TForm1::AddTakeBackCommands(QMenu *menu)
{
    UpdateTakeBackCommand();
    menu->addAction(TakeBackAction);
}

void TForm1::UpdateTakeBackCommand() { TakeBackAction->setEnabled(SimulatorChangedSinceStart(*MgrIni, platform_)); }

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateTakeBackCommand();
}

void TForm1::TakeBackSimulatorChanges()
{
    const SimulatorChanges changes = FindSimulatorChanges(*MgrIni, platform_);
    auto *window = new ComparisonWindow({changes.aircraftFile, tr("конфиг ЛА \"%1\"").arg(changes.configuration),
                                         ComparisonWindow::Side::Kind::AircraftConfiguration},
                                        {changes.simulatorConfig, tr("cfg MFS")}, StoredBackups(*MgrIni, platform_),
                                        Guard(), this);
    window->setObjectName(QStringLiteral("TakeBackWindow"));
    window->setWindowTitle(tr("Забрать изменения из cfg MFS"));
    // Found anew after each take, from the files as they are then.
    window->ShowTakeBack([mgrIni = *MgrIni, &platform = platform_] { return FindSimulatorChanges(mgrIni, platform); });
    ShowCommandWindow(window);
}
