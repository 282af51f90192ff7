// The main window's commands that rename, duplicate and delete the selected configuration
// and put a shortcut that starts it on the desktop.
#include "aircraft/ManageConfigurations.h"
#include "aircraft/Register.h"
#include "app/Application.h"
#include "app/ConfigurationNameDialog.h"
#include "app/FailureReport.h"
#include "app/MainWindow.h"
#include "launch/StartShortcut.h"
#include "platform/PathRules.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

// show() returns at once, so the calling command ends while its dialog is still open. The real
// work happens later in callbacks, which therefore capture names by value and not by reference to
// the command's locals. Application modality keeps the user out of the main window until then.
void ShowDialog(QDialog *dialog)
{
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
}

// What the question before a deletion says the deletion does with the file.
QString DeletionQuestion(const DeletionPlan &plan, const QString &backupFolder)
{
    const QString question = TForm1::tr("Удалить конфигурацию \"%1\"?").arg(plan.name);
    switch (plan.fate) {
    case DeletionPlan::FileFate::Kept:
        return question + u'\n' +
               TForm1::tr("Её файл \"%1\" будет перенесён в папку \"%2\".").arg(plan.file, backupFolder);
    case DeletionPlan::FileFate::Stays: {
        // A few names are enough to tell why; the rest are counted.
        constexpr int kNamed = 3;
        // The join supplies the quotes between names and the outer characters the first and last
        // ones. Five sharing names A to E give "A", "B", "C" and then a count of 2; three or fewer
        // are all named, with no count.
        QString users = u'"' + plan.sharing.mid(0, kNamed).join(QStringLiteral("\", \"")) + u'"';
        if (plan.sharing.size() > kNamed)
            users += TForm1::tr(" и ещё %1").arg(plan.sharing.size() - kNamed);
        return question + u'\n' +
               TForm1::tr("Её файл \"%1\" останется на месте: его используют и %2.").arg(plan.file, users);
    }
    // No file is touched in this case, but the reason differs, so the wording is settled below: no
    // file name registered, or a registered file that is absent.
    case DeletionPlan::FileFate::None:
        break;
    }
    if (plan.fileName.isEmpty())
        return question + u'\n' + TForm1::tr("Файл у неё не указан: из списка будет удалено только название.");
    return question + u'\n' +
           TForm1::tr("Её файла \"%1\" нет: из списка будет удалено только название.").arg(plan.file);
}

}  // namespace

void TForm1::CreateManageCommands()
{
    RenameAction = AddCommand(tr("Переименовать…"), QKeySequence(Qt::Key_F2), [this] { RenameSelected(); });
    DuplicateAction =
        AddCommand(tr("Дублировать…"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DuplicateSelected(); });
    // In a text field Delete keeps deleting text: the field takes the key first.
    DeleteAction = AddCommand(tr("Удалить…"), QKeySequence(Qt::Key_Delete), [this] { DeleteSelected(); });
    // The empty key sequence leaves this command without a key of its own.
    DesktopShortcutAction =
        AddCommand(tr("Ярлык на рабочем столе"), QKeySequence(), [this] { CreateDesktopShortcut(); });
}

void TForm1::AddManageCommands(QMenu *menu)
{
    menu->addActions({RenameAction, DuplicateAction, DeleteAction, DesktopShortcutAction});
}

void TForm1::RenameSelected()
{
    // The name is fixed here, and both lambdas below keep a copy of it as the old name.
    const QString name = RequireRegisteredName(*MgrIni, ComboBox1->currentText(), tr("Нельзя переименовать"));
    const QString fileName = RegisteredFileName(*MgrIni, name);
    auto *dialog = new ConfigurationNameDialog(
        ConfigurationNameDialog::Kind::Rename, name, fileName,
        [this, name](const QString &newName, const std::optional<QString> &newFileName) {
            // newFileName stays optional, so an absent file name remains distinct from an empty
            // one; duplicating turns an absent one into an empty string instead.
            RenameConfiguration(*MgrIni, platform_, {name, newName, newFileName});
            return true;
        },
        this);
    // The values shown stay as the user set them.
    connect(dialog, &ConfigurationNameDialog::Done, this, [this, name](const QString &newName) {
        // The box still holds its text from before the rename. If that is the renamed
        // configuration, the selection follows it to the new name; otherwise the list is only
        // reloaded around the text already there.
        const bool shown = SameConfigurationName(ComboBox1->currentText(), name);
        // Capturing by reference works because the wrapped function is called in this same
        // statement, while the locals still exist.
        Reporting([&] { ShowConfigurationKeepingValues(shown ? newName : ComboBox1->currentText()); })();
    });
    ShowDialog(dialog);
}

void TForm1::DuplicateSelected()
{
    const QString name = RequireRegisteredName(*MgrIni, ComboBox1->currentText(), tr("Нельзя дублировать"));
    // QFileInfo only splits the name here. The suffix starts at the last dot, so "a.b.cfg" is
    // offered as "a.b_копия.cfg", and "a" without a suffix as "a_копия".
    const QFileInfo file(RegisteredFileName(*MgrIni, name));
    const QString copyName = file.suffix().isEmpty() ? tr("%1_копия").arg(file.fileName())
                                                     : tr("%1_копия.%2").arg(file.completeBaseName(), file.suffix());
    auto *dialog = new ConfigurationNameDialog(
        ConfigurationNameDialog::Kind::Duplicate, name, copyName,
        [this, name](const QString &newName, const std::optional<QString> &newFileName) {
            DuplicateConfiguration(*MgrIni, platform_, {name, newName, newFileName.value_or(QString())});
            return true;
        },
        this);
    // The copy becomes the selected configuration and its own values are loaded, replacing those
    // shown; renaming keeps them.
    connect(dialog, &ConfigurationNameDialog::Done, this,
            [this](const QString &newName) { Reporting([&] { ShowConfiguration(newName); })(); });
    ShowDialog(dialog);
}

void TForm1::DeleteSelected()
{
    // The plan only words the question. The deletion itself is given just the name, so it does not
    // depend on what the plan found earlier.
    const DeletionPlan plan = PlanDeletion(*MgrIni, ComboBox1->currentText(), tr("Нельзя удалить"));
    const QString name = plan.name;
    auto *question = new QMessageBox(QMessageBox::Question, FailureReport::kTitle,
                                     DeletionQuestion(plan, BackupFolderPath(*MgrIni)), QMessageBox::NoButton, this);
    question->setObjectName(QStringLiteral("DeleteQuestion"));
    // The box is created with new and not waited for, so closing it has to free it; otherwise each
    // question would live on as a child of the main window.
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *remove = question->addButton(tr("Удалить"), QMessageBox::AcceptRole);
    // Cancel is the default button, so pressing Enter straight away deletes nothing.
    question->setDefaultButton(question->addButton(tr("Отмена"), QMessageBox::RejectRole));
    // The buttons have custom captions and no standard codes, so the answer is told by comparing
    // pointers.
    connect(question, &QMessageBox::buttonClicked, this, [this, name, remove](QAbstractButton *button) {
        if (button != remove)
            return;
        Reporting([&] {
            const bool shown = SameConfigurationName(ComboBox1->currentText(), name);
            DeleteConfiguration(*MgrIni, platform_, name);
            // The names are read again after the deletion, so the first remaining one is shown.
            // When none remain, value(0) yields an empty string where indexing the list would be
            // out of range. If another configuration was shown, it stays, with the values the user
            // set.
            if (shown)
                ShowConfiguration(RegisteredNames(*MgrIni).value(0));
            else
                ShowConfigurationKeepingValues(ComboBox1->currentText());
        })();
    });
    ShowDialog(question);
}

void TForm1::CreateDesktopShortcut()
{
    // The message below needs the returned path, so an exception thrown here means no message
    // about a created shortcut.
    const QString path = CreateStartShortcut(*MgrIni, platform_, executablePath_, ComboBox1->currentText());
    auto *done = new QMessageBox(QMessageBox::Information, FailureReport::kTitle, tr("Ярлык создан: \"%1\"").arg(path),
                                 QMessageBox::Ok, this);
    done->setObjectName(QStringLiteral("ShortcutCreated"));
    done->setAttribute(Qt::WA_DeleteOnClose);
    ShowDialog(done);
}
