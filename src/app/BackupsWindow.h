#pragma once

#include "aircraft/RestoreTargets.h"
#include "app/ComparisonWindow.h"
#include "backup/Backups.h"
#include "launch/SimulatorFile.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The copies kept in the backup folder, newest first. "Восстановить" puts the chosen copy
// back in place of its file; "Сравнить" compares the copy with its file, and "Сравнить с
// конфигом ЛА" with the aircraft configuration selected in the main window.
class BackupsWindow : public QDialog {
    Q_OBJECT
public:
    // simulatorConfig is where starts put configurations; currentAircraftFile is the
    // configuration selected in the main window (empty when none is).
    // A copy is restored, and values are taken, through simulator, whose file is where starts
    // put configurations; a copy whose file is not among targets shows as of an unknown file.
    BackupsWindow(Backups backups, SimulatorFile simulator, RestoreTargets targets, QString currentAircraftFile,
                  QWidget *parent = nullptr);

    QTableWidget *Table() const { return table_; }
    QPushButton *RestoreButton() const { return restore_; }
    QPushButton *CompareButton() const { return compare_; }
    QPushButton *CompareWithAircraftButton() const { return compareWithAircraft_; }
    QLabel *Status() const { return status_; }

signals:
    void FileChanging(const QString &path);
    void FileChanged(const QString &path);

private:
    void Reload();
    const BackupRecord &Chosen() const;
    void RestoreChosen();
    // Compares the chosen copy with the file with, on the left.
    void CompareChosen(const ComparisonWindow::Side &with);

    // Whether the copy's file is known: the list names it, and it is one a restore may write.
    bool FileKnown(const BackupRecord &record) const;

    Backups backups_;
    SimulatorFile simulator_;
    RestoreTargets targets_;
    QString currentAircraftFile_;
    QList<BackupRecord> records_;
    QTableWidget *table_;
    QPushButton *restore_, *compare_, *compareWithAircraft_;
    QLabel *status_;
};
