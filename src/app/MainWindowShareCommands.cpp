// The main window's commands that share the selected configuration's file (export, import),
// move it up and down the list, and open the program's folders in the file manager.
#include "aircraft/ArrangeConfigurations.h"
#include "aircraft/Register.h"
#include "aircraft/ShareConfigurations.h"
#include "app/Application.h"
#include "app/ConfigurationNameDialog.h"
#include "app/FailureReport.h"
#include "app/MainWindow.h"
#include "app/controls/FileDialogs.h"
#include "launch/OpenFolders.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

void TForm1::CreateShareCommands()
{
    ExportAction = new QAction(tr("Экспорт…"), this);
    ImportAction = new QAction(tr("Импорт…"), this);
    MoveUpAction = new QAction(tr("Выше"), this);
    MoveUpAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    MoveDownAction = new QAction(tr("Ниже"), this);
    MoveDownAction->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    OpenAircraftFolderAction = new QAction(tr("Открыть папку конфигов ЛА"), this);
    OpenBackupFolderAction = new QAction(tr("Открыть папку резервных копий"), this);
    OpenSimulatorFolderAction = new QAction(tr("Открыть папку cfg MFS"), this);
    for (QAction *action : {ExportAction, ImportAction, MoveUpAction, MoveDownAction, OpenAircraftFolderAction,
                            OpenBackupFolderAction, OpenSimulatorFolderAction}) {
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);  // the shortcut works wherever the focus is in the window
    }
    connect(ExportAction, &QAction::triggered, this, Reporting([this] { ExportSelected(); }));
    connect(ImportAction, &QAction::triggered, this, Reporting([this] { ImportConfigurationFile(); }));
    connect(MoveUpAction, &QAction::triggered, this, Reporting([this] { MoveSelected(-1); }));
    connect(MoveDownAction, &QAction::triggered, this, Reporting([this] { MoveSelected(1); }));
    connect(OpenAircraftFolderAction, &QAction::triggered, this,
            Reporting([this] { OpenAircraftFolder(*MgrIni, platform_); }));
    connect(OpenBackupFolderAction, &QAction::triggered, this,
            Reporting([this] { OpenBackupFolder(*MgrIni, platform_); }));
    // The path as it is shown, as "Редактировать cfg MFS" opens it.
    connect(OpenSimulatorFolderAction, &QAction::triggered, this,
            Reporting([this] { OpenSimulatorConfigFolder(platform_, Edit1->text()); }));
}

void TForm1::AddShareCommands(QMenu *menu)
{
    menu->addSeparator();
    menu->addActions({MoveUpAction, MoveDownAction});
    menu->addSeparator();
    menu->addActions({ExportAction, ImportAction});
    menu->addSeparator();
    menu->addActions({OpenAircraftFolderAction, OpenBackupFolderAction, OpenSimulatorFolderAction});
}

// The file as it lies on disk: values set in the window and not stored are not in it.
void TForm1::ExportSelected()
{
    const QString name = RequireRegisteredName(*MgrIni, ComboBox1->currentText(), tr("Нельзя экспортировать"));
    const QString fileName = RegisteredFileName(*MgrIni, name);
    const auto destination = fileDialogs_.ChooseFileToSave(this, fileName);
    if (!destination)
        return;
    Guard().Write(*destination, SimulatorFile::Command::Export, tr("перед экспортом конфигурации \"%1\"").arg(name),
                  [&] { ExportConfiguration(*MgrIni, platform_, name, *destination); });
}

// The file is picked first; its name is then offered as the configuration's name and file name.
void TForm1::ImportConfigurationFile()
{
    const auto source = fileDialogs_.ChooseFile(this, QString());
    if (!source)
        return;
    const QFileInfo file(NativePaths::FileNamePart(*source));
    auto *dialog = new ConfigurationNameDialog(
        ConfigurationNameDialog::Kind::Import, file.completeBaseName(), file.fileName(),
        [this, source = *source](const QString &name, const std::optional<QString> &fileName) {
            const ImportRequest request{source, name, fileName.value_or(QString())};
            const QStringList users = NamesUsingImportedFile(*MgrIni, request.fileName);
            if (!users.isEmpty() &&
                !FailureReport::AskBefore(
                    tr("Файл \"%1\" уже используют конфигурации: %2. Импорт заменит его содержимое (прежний файл "
                       "сохранится в резервных копиях)")
                        .arg(request.fileName, u'"' + users.join(QStringLiteral("\", \"")) + u'"'),
                    tr("Заменить файл?")))
                return false;
            ImportConfiguration(*MgrIni, platform_, request);
            return true;
        },
        this, *source);
    connect(dialog, &ConfigurationNameDialog::Done, this,
            [this](const QString &name) { Reporting([&] { ShowConfiguration(name); })(); });
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

// The entry picked from the list moves, even when another entry has the same name; the list
// follows it, and the values the user has set stay.
void TForm1::MoveSelected(int step)
{
    const int picked = ComboBox1->currentIndex();
    const QString name = ComboBox1->currentText();
    const int position = picked >= 0 && ComboBox1->itemText(picked) == name ? picked : -1;
    const int moved = MoveConfiguration(*MgrIni, platform_, name, position, step);
    const MainValues values = ShownMainValues();
    ShowList(RegisteredNames(*MgrIni), moved, name);
    ComboBox1Change();
    ShowMainValues(values);
}
