#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Asks for a configuration's new name and file name, for renaming, duplicating and importing. The
// command runs when the user confirms; a failure is reported and the dialog stays open, so
// the names can be corrected.
class ConfigurationNameDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Rename, Duplicate, Import };
    // fileName is none when the file keeps its name. False when the user decided against it
    // when asked: the dialog stays open.
    using Command = std::function<bool(const QString &name, const std::optional<QString> &fileName)>;

    // For renaming, the file name is used only when the check box is ticked (it is not at
    // first); for duplicating and importing always. For importing, name is the one offered
    // and source the file taken in.
    ConfigurationNameDialog(Kind kind, const QString &name, const QString &fileName, Command command,
                            QWidget *parent = nullptr, const QString &source = QString());

    QLineEdit *NameField() const { return name_; }
    QLineEdit *FileNameField() const { return fileName_; }
    QCheckBox *RenameFileBox() const { return renameFile_; }  // null when duplicating
    QPushButton *ConfirmButton() const { return confirm_; }

signals:
    // The command succeeded with this name.
    void Done(const QString &name);

private:
    void Confirm();

    Kind kind_;
    Command command_;
    QLineEdit *name_, *fileName_;
    QCheckBox *renameFile_ = nullptr;
    QPushButton *confirm_;
};
