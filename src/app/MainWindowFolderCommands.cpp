// The main window's commands that open the program's folders in the file manager (Folders),
// and the window about the program (About).
#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "launch/OpenFolders.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

void TForm1::CreateFolderCommands()
{
    OpenAircraftFolderAction =
        AddCommand(tr("Открыть папку конфигов ЛА"), QKeySequence(), [this] { OpenAircraftFolder(*MgrIni, platform_); });
    OpenBackupFolderAction = AddCommand(tr("Открыть папку резервных копий"), QKeySequence(),
                                        [this] { OpenBackupFolder(*MgrIni, platform_); });
    // The path as it is shown, as "Редактировать cfg MFS" opens it.
    OpenSimulatorFolderAction = AddCommand(tr("Открыть папку cfg MFS"), QKeySequence(),
                                           [this] { OpenSimulatorConfigFolder(platform_, Edit1->text()); });
}

void TForm1::AddFolderCommands(QMenu *menu)
{
    menu->addActions({OpenAircraftFolderAction, OpenBackupFolderAction, OpenSimulatorFolderAction});
}

// Without a shortcut, and only in the menus.
void TForm1::CreateAboutCommand()
{
    AboutAction = new QAction(tr("О программе"), this);
    connect(AboutAction, &QAction::triggered, this, [this] { ShowAbout(); });
}

void TForm1::AddAboutCommand(QMenu *menu) { menu->addAction(AboutAction); }

void TForm1::ShowAbout()
{
    auto *about = new AboutWindow(this);
    about->setWindowModality(Qt::ApplicationModal);
    about->show();
}
