// The main window's commands that share the selected configuration's file: export it, and
// import a file as a configuration.
#include "aircraft/Register.h"
#include "aircraft/ShareConfigurations.h"
#include "app/Application.h"
#include "app/ConfigurationNameDialog.h"
#include "app/FailureReport.h"
#include "app/MainWindow.h"
#include "app/controls/FileDialogs.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

void TForm1::CreateShareCommands()
{
    ExportAction = AddCommand(tr("Экспорт…"), QKeySequence(), [this] { ExportSelected(); });
    ImportAction = AddCommand(tr("Импорт…"), QKeySequence(), [this] { ImportConfigurationFile(); });
}

void TForm1::AddShareCommands(QMenu *menu) { menu->addActions({ExportAction, ImportAction}); }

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
