#pragma once

#include "app/SimulatorGuard.h"
#include "backup/Backups.h"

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
    BackupsWindow(Backups backups, QString simulatorConfig, QString currentAircraftFile, QWidget *parent = nullptr);

    QTableWidget *Table() const { return table_; }
    QPushButton *RestoreButton() const { return restore_; }
    QPushButton *CompareButton() const { return compare_; }
    QPushButton *CompareWithAircraftButton() const { return compareWithAircraft_; }
    QLabel *Status() const { return status_; }

    // A restore of the simulator's file, and a take of values into it, ask first while the
    // simulator runs.
    void Guard(SimulatorGuard guard) { guard_ = std::move(guard); }

signals:
    void FileChanging(const QString &path);
    void FileChanged(const QString &path);

private:
    void Reload();
    const BackupRecord &Chosen() const;
    void RestoreChosen();
    void CompareChosen(const QString &with, const QString &title, bool withIsAircraftConfiguration);

    Backups backups_;
    SimulatorGuard guard_;
    QString simulatorConfig_;
    QString currentAircraftFile_;
    QList<BackupRecord> records_;
    QTableWidget *table_;
    QPushButton *restore_, *compare_, *compareWithAircraft_;
    QLabel *status_;
};
