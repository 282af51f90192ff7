/*
 * Shows the backup copies in a table and lets the chosen one be restored or compared. Reload fills
 * records_ and the table in the same order, so a row number is also an index into records_, and
 * Chosen rests on that. A change of selection sets which buttons are enabled, and their clicks
 * lead to RestoreChosen or CompareChosen. Restores here and the comparison windows opened from
 * here announce file changes through the same two signals, FileChanging and FileChanged.
 */
#include "app/BackupsWindow.h"

#include "app/Application.h"
#include "app/ComparisonWindow.h"
#include "app/RowTable.h"
#include "platform/PathRules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Both marks can apply to one copy and are then joined with a comma; with neither, the cell stays
// empty.
QString Mark(const BackupRecord &record)
{
    QStringList marks;
    if (record.changedSinceStart)
        marks.append(BackupsWindow::tr("изменён после старта"));
    if (record.keptForGood)
        marks.append(BackupsWindow::tr("исходный, хранится всегда"));
    return marks.join(QStringLiteral(", "));
}

}  // namespace

BackupsWindow::BackupsWindow(Backups backups, SimulatorFile simulator, RestoreTargets targets,
                             QString currentAircraftFile, QWidget *parent)
    : QDialog(parent), backups_(std::move(backups)), simulator_(std::move(simulator)), targets_(std::move(targets)),
      currentAircraftFile_(std::move(currentAircraftFile))
{
    setWindowTitle(tr("Резервные копии"));
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 400);

    auto *folder = new QLabel(tr("Папка: %1").arg(backups_.Folder()), this);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_ = MakeRowTable({tr("Дата и время"), tr("Файл"), tr("Причина"), tr("Размер"), tr("Отметка")},
                          QAbstractItemView::SingleSelection, this);
    status_ = new QLabel(this);
    restore_ = new QPushButton(tr("Восстановить"), this);
    compare_ = new QPushButton(tr("Сравнить"), this);
    compareWithAircraft_ = new QPushButton(tr("Сравнить с конфигом ЛА"), this);
    auto *close = new QPushButton(tr("Закрыть"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(restore_);
    buttons->addWidget(compare_);
    buttons->addWidget(compareWithAircraft_);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(folder);
    layout->addWidget(table_);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    // Chosen() may be asked only with a row selected, so chosen is tested before it. Comparing
    // with the aircraft configuration does not need the copy's own file to be known, only a chosen
    // row and a configuration selected in the main window.
    auto updateButtons = [this] {
        const bool chosen = !table_->selectionModel()->selectedRows().isEmpty();
        // A copy of no known file has nothing to be restored into or compared with.
        const bool fileKnown = chosen && FileKnown(Chosen());
        restore_->setEnabled(fileKnown);
        compare_->setEnabled(fileKnown);
        compareWithAircraft_->setEnabled(chosen && !currentAircraftFile_.isEmpty());
    };
    connect(table_, &QTableWidget::itemSelectionChanged, this, updateButtons);
    connect(restore_, &QPushButton::clicked, this, Reporting([this] { RestoreChosen(); }));
    connect(compare_, &QPushButton::clicked, this, Reporting([this] {
                const QString original = Chosen().original;
                // The simulator's own file goes in as OtherFile; another known file is taken as an
                // aircraft configuration.
                CompareChosen({original, tr("файл"),
                               simulator_.Is(original) ? ComparisonWindow::Side::Kind::OtherFile
                                                       : ComparisonWindow::Side::Kind::AircraftConfiguration});
            }));
    connect(
        compareWithAircraft_, &QPushButton::clicked, this, Reporting([this] {
            CompareChosen({currentAircraftFile_, tr("конфиг ЛА"), ComparisonWindow::Side::Kind::AircraftConfiguration});
        }));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    Reload();
    // Called by hand once, since filling a new table selects nothing and so need not signal a
    // change of selection.
    updateButtons();
}

void BackupsWindow::Reload()
{
    records_ = backups_.Records();
    table_->clearContents();
    table_->setRowCount(int(records_.size()));
    const QLocale russian(QLocale::Russian);
    for (int i = 0; i < records_.size(); ++i) {
        const BackupRecord &record = records_[i];
        table_->setItem(i, 0, new QTableWidgetItem(record.made));
        auto *file = new QTableWidgetItem(NativePaths::FileNamePart(record.original));
        file->setToolTip(record.original);
        table_->setItem(i, 1, file);
        table_->setItem(i, 2, new QTableWidgetItem(record.listed ? record.reason : tr("неизвестна")));
        // Given listed, FileKnown can fail only because the file is not among the targets. A copy
        // that is not listed keeps its plain file name and shows its reason as unknown instead.
        if (record.listed && !FileKnown(record)) {
            file->setText(tr("%1 (неизвестный файл)").arg(file->text()));
            file->setToolTip(tr("%1: это не cfg MFS и не файл конфигурации из списка").arg(record.original));
        }
        auto *size = new QTableWidgetItem(tr("%1 байт").arg(russian.toString(record.size)));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(i, 3, size);
        table_->setItem(i, 4, new QTableWidgetItem(Mark(record)));
    }
    FitColumnsToContents(table_);
    if (records_.isEmpty())
        status_->setText(tr("Резервных копий пока нет."));
}

bool BackupsWindow::FileKnown(const BackupRecord &record) const
{
    return record.listed && targets_.Contains(record.original);
}

const BackupRecord &BackupsWindow::Chosen() const
{
    // Needs a selected row, as constFirst() must not be called on an empty list. The reference
    // points into records_ and does not outlive the next Reload().
    return records_.at(table_->selectionModel()->selectedRows().constFirst().row());
}

void BackupsWindow::RestoreChosen()
{
    // Taken by value, so that nothing here depends on records_ staying as it is while the restore
    // runs and the signals go out.
    const BackupRecord record = Chosen();
    const bool restored = simulator_.Restore(targets_, backups_, record, [&] { emit FileChanging(record.original); });
    if (!restored)
        return;
    // Set before Reload(), which replaces this text only when no copies are left.
    status_->setText(tr("Восстановлен \"%1\" из копии от %2.").arg(record.original, record.made));
    emit FileChanged(record.original);
    Reload();
}

void BackupsWindow::CompareChosen(const ComparisonWindow::Side &with)
{
    const BackupRecord &record = Chosen();
    auto *window = new ComparisonWindow(with, {backups_.PathOf(record), tr("копия от %1").arg(record.made)}, backups_,
                                        simulator_, this);
    // Signals are passed on as they are, so a listener connected to this window hears of changes
    // made in the comparison too.
    connect(window, &ComparisonWindow::FileChanging, this, &BackupsWindow::FileChanging);
    connect(window, &ComparisonWindow::FileChanged, this, &BackupsWindow::FileChanged);
    // show() returns at once; the modality is what keeps this window from being used while the
    // comparison is open.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}
