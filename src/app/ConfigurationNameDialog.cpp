/*
 * Builds one form for three jobs, renaming, duplicating and importing, which differ in captions,
 * in the name offered and in whether a check box guards the file name. The constructor connects
 * the confirming button to Confirm, which hands the texts to the command and accepts the dialog
 * only after that returns true. The check box pointer stays null except for renaming, and Confirm
 * relies on this to tell the cases apart.
 */
#include "app/ConfigurationNameDialog.h"

#include "app/Application.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ConfigurationNameDialog::ConfigurationNameDialog(Kind kind, const QString &name, const QString &fileName,
                                                 Command command, QWidget *parent, const QString &source)
    : QDialog(parent), kind_(kind), command_(std::move(command))
{
    const bool rename = kind == Kind::Rename;
    const bool import = kind == Kind::Import;
    setWindowTitle(rename   ? tr("Переименовать конфигурацию \"%1\"").arg(name)
                   : import ? tr("Импорт конфигурации из \"%1\"").arg(source)
                            : tr("Дублировать конфигурацию \"%1\"").arg(name));
    // The dialog deletes itself once it is accepted, rejected or closed, so it must be made with
    // new.
    setAttribute(Qt::WA_DeleteOnClose);

    // Made in the order Tab visits them, as they stand from top to bottom.
    name_ = new QLineEdit(rename || import ? name : tr("%1 копия").arg(name), this);
    if (rename)
        renameFile_ = new QCheckBox(tr("Переименовать и файл"), this);
    fileName_ = new QLineEdit(fileName, this);
    confirm_ = new QPushButton(rename ? tr("Переименовать") : import ? tr("Импортировать") : tr("Дублировать"), this);
    confirm_->setDefault(true);
    auto *cancel = new QPushButton(tr("Отмена"), this);

    auto *form = new QFormLayout;
    form->addRow(import ? tr("Название:") : tr("Новое название:"), name_);
    if (rename) {
        // The box starts unticked and toggled comes only with a change, so the first state is set
        // by hand.
        fileName_->setEnabled(false);
        connect(renameFile_, &QCheckBox::toggled, fileName_, &QWidget::setEnabled);
        form->addRow(QString(), renameFile_);
    }
    form->addRow(rename ? tr("Новое имя файла:") : tr("Имя файла:"), fileName_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());

    connect(confirm_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ConfigurationNameDialog::Confirm()
{
    // Unticked, the file keeps its name; ticked, the field's text is the new one, even empty.
    const std::optional<QString> fileName =
        !renameFile_ || renameFile_->isChecked() ? std::optional(fileName_->text()) : std::nullopt;
    // An exception may not pass through Qt's event handling, so it ends here.
    try {
        if (!command_(name_->text(), fileName))
            return;
    } catch (...) {
        ReportCurrentException();
        return;
    }
    // Sent before accept, which closes the dialog and so has it deleted.
    emit Done(name_->text());
    accept();
}
