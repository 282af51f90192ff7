#pragma once

#include "app/SimulatorGuard.h"
#include "backup/Backups.h"
#include "backup/IniComparison.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// Two settings files side by side: the keys whose values differ (or, with the check box,
// every key), a key that one side lacks marked as missing there. A tuned value of an aircraft
// configuration that the program will not pass on as it is (out of its range, no number) is
// marked with what will be written instead, and its row is listed even when both sides agree.
// When the left file is an aircraft configuration, "Перенести в конфиг ЛА" writes the chosen
// rows' right-hand values into it.
class ComparisonWindow : public QDialog {
    Q_OBJECT
public:
    struct Side {
        QString path;
        QString title;  // what the file is, as the heading shows it
        bool aircraftConfiguration = false;
    };

    ComparisonWindow(Side left, Side right, Backups backups, QWidget *parent = nullptr);

    QTableWidget *Table() const { return table_; }
    QCheckBox *AllKeys() const { return allKeys_; }
    QPushButton *TakeButton() const { return take_; }
    QLabel *Summary() const { return summary_; }

    // A take of values into the simulator's file asks first while the simulator runs.
    void Guard(SimulatorGuard guard) { guard_ = std::move(guard); }

    // Lists only the keys of changed (rows of the file the right side was, beside it as it
    // is now) whose values differ, and chooses them all: what the simulator changed.
    void OfferOnly(const QList<ComparisonRow> &changed);

signals:
    // The file is about to be rewritten: whoever shows its values notes what it holds.
    void FileChanging(const QString &path);
    // The file was rewritten: whoever shows its values shows again those that changed.
    void FileChanged(const QString &path);

private:
    void Reload();
    void ShowRows();
    void TakeChosenRows();

    Side left_, right_;
    Backups backups_;
    SimulatorGuard guard_;
    std::optional<QList<ComparisonRow>> offered_;  // the keys offered; all when none
    QList<ComparisonRow> rows_;
    QList<ComparisonRow> shown_;  // what the table's rows are
    qsizetype noted_ = 0;         // values marked with a note
    QTableWidget *table_;
    QCheckBox *allKeys_;
    QPushButton *take_;
    QLabel *summary_;
};
