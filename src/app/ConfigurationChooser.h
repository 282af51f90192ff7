#pragma once

#include <QDialog>
#include <functional>

class ContainingText;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

// Chooses one configuration out of many: the list shows the names that contain what is typed
// in the field above it, in any letter case, the first of them selected. Up and Down in the
// field move in the list; Enter or a double click chooses, Esc closes. The command runs with
// the chosen name; a failure is reported and the window stays open, so another name can be
// chosen.
class ConfigurationChooser : public QDialog {
    Q_OBJECT
public:
    using Command = std::function<void(const QString &name)>;

    // confirm is the caption of the button that chooses (what the command does).
    ConfigurationChooser(const QString &title, const QString &confirm, const QStringList &names, Command command,
                         QWidget *parent = nullptr);

    QLineEdit *Filter() const { return filter_; }
    QListView *List() const { return list_; }
    QPushButton *ConfirmButton() const { return confirm_; }
    QLabel *Found() const { return found_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowMatches(const QString &text);
    void Choose();

    Command command_;
    qsizetype total_;
    ContainingText *matches_;
    QLineEdit *filter_;
    QListView *list_;
    QLabel *found_;
    QPushButton *confirm_;
};
