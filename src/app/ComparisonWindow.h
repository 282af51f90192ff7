#pragma once

#include "aircraft/SimulatorChanges.h"
#include "aircraft/TunedValueNotes.h"
#include "backup/Backups.h"
#include "backup/IniComparison.h"
#include "launch/SimulatorFile.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// Two settings files side by side: the keys whose values differ (or, with the check box,
// every key), a key that one side lacks marked as missing there. A tuned value of an aircraft
// configuration that the program will not pass on as it is (out of its range, no number) is
// marked with what will be written instead, and its row is listed even when both sides agree.
// When the left file is an aircraft configuration, "Перенести в конфиг ЛА" writes the chosen
// rows' right-hand values into it, through the simulator's file's guard (that file may be
// the configuration's). "Применить к конфигурациям…" writes them into the configurations
// ticked in a picker of every registered one, all or none, after a question.
class ComparisonWindow : public QDialog {
    Q_OBJECT
public:
    struct Side {
        // An aircraft configuration's values are checked against what the program passes on,
        // and only into one are rows taken.
        enum class Kind { OtherFile, AircraftConfiguration };

        QString path;
        QString title;  // what the file is, as the heading shows it
        Kind kind = Kind::OtherFile;
    };

    ComparisonWindow(Side left, Side right, Backups backups, SimulatorFile simulator, QWidget *parent = nullptr);

    QTableWidget *Table() const { return table_; }
    QCheckBox *AllKeys() const { return allKeys_; }
    QPushButton *TakeButton() const { return take_; }
    QPushButton *ApplyButton() const { return apply_; }
    QLabel *Summary() const { return summary_; }

    // The take-back: lists the keys find gives (again after each take), with the value the
    // last start put in place in a column of its own, "При старте". The simulator's own
    // changes are chosen; a key the configuration changed too is marked and left unchosen.
    void ShowTakeBack(std::function<SimulatorChanges()> find);

signals:
    // The file is about to be rewritten: whoever shows its values notes what it holds.
    void FileChanging(const QString &path);
    // The file was rewritten: whoever shows its values shows again those that changed.
    void FileChanged(const QString &path);

private:
    void Reload();
    void ShowRows();
    QList<ComparisonRow> ChosenRows() const;
    void TakeChosenRows();
    void ApplyToConfigurations();
    // True when every file holds the values now.
    bool WriteIntoConfigurations(const QStringList &names, const QList<TIniFile::Change> &values);

    void ShowTakeBackRows();
    void ShowRow(int row, const ComparisonRow &shown,
                 const std::pair<std::optional<TunedValueNote>, std::optional<TunedValueNote>> &notes,
                 int firstValueColumn);

    Side left_, right_;
    Backups backups_;
    SimulatorFile simulator_;
    std::function<SimulatorChanges()> findTakeBack_;  // set for the take-back
    QList<TakeBackKey> takeBack_;
    QList<ComparisonRow> rows_;
    QList<ComparisonRow> shown_;  // what the table's rows are
    qsizetype noted_ = 0;         // values marked with a note
    QTableWidget *table_;
    QCheckBox *allKeys_;
    QPushButton *take_;
    QPushButton *apply_;
    QLabel *summary_;
};
