#pragma once

#include <QDialog>
#include <functional>

class ContainingText;
class PickedConfigurations;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ValuesPlan;

// Ticks the configurations that values are set in, out of many: each registered name with a
// check box, the names that contain what is typed in the field above shown, in any letter
// case. A configuration that holds every value already is marked "(уже так)", one whose file
// cannot be written "(нельзя записать)" with the reason in its tooltip: both greyed, never
// ticked. Names that share a file are ticked together, as the command writes them together.
// Up and Down in the field move in the list, Ctrl+Space there (Space in the list) ticks or
// unticks the current name; "Выбрать все" and "Снять все" act on the names shown.
// The command runs with the ticked names: true when it is done and the picker closes, false
// when it is not (the user said no, or a file refused the values) and the picker stays with
// its ticks; a failure is reported and the picker stays.
class ConfigurationPicker : public QDialog {
    Q_OBJECT
public:
    using Command = std::function<bool(const QStringList &names)>;

    // names are the registered names, in list order; plan says what the values would change
    // in the file of each.
    ConfigurationPicker(const QString &title, const QString &heading, const QStringList &names, const ValuesPlan &plan,
                        Command command, QWidget *parent = nullptr);
    ~ConfigurationPicker() override;

    QLineEdit *Filter() const { return filter_; }
    QListView *List() const { return list_; }
    QPushButton *TickAllButton() const { return tickAll_; }
    QPushButton *UntickAllButton() const { return untickAll_; }
    QPushButton *ConfirmButton() const { return confirm_; }
    QLabel *Found() const { return found_; }
    QLabel *Ticked() const { return ticked_; }

    // The ticked names, in list order.
    QStringList TickedNames() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowMatches(const QString &text);
    void TickShown(Qt::CheckState state);
    void ToggleCurrent();
    void ShowTicked();
    void Confirm();

    Command command_;
    qsizetype total_;
    PickedConfigurations *all_;
    ContainingText *matches_;
    QLineEdit *filter_;
    QListView *list_;
    QPushButton *tickAll_;
    QPushButton *untickAll_;
    QLabel *found_;
    QLabel *ticked_;
    QPushButton *confirm_;
};
