/*
 * Reload() works in one of two modes: it compares the two files into rows_ or, once findTakeBack_
 * is set, asks that function for takeBack_. The matching Show function then fills the table and
 * shown_ in step, so that table row i is shown_[i], and ChosenRows() turns a selection back into
 * keys by that index. Chosen rows go one of two ways: into the left file directly, or through a
 * picker that calls back WriteIntoConfigurations(). Either way FileChanging goes out before a file
 * is written and FileChanged after it, and a finished write ends in Reload().
 */
#include "app/ComparisonWindow.h"

#include "app/Application.h"
#include "app/ConfigurationPicker.h"
#include "app/FailureReport.h"
#include "app/ProgressWindow.h"
#include "app/RowTable.h"
#include "app/ValuesMessages.h"
#include "platform/Exception.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The cell for one side's value. A note must come with a value, because the noted branch
// dereferences value unchecked; without a note an absent value is allowed and gives the
// placeholder.
QTableWidgetItem *ValueItem(const std::optional<QString> &value, const std::optional<TunedValueNote> &note,
                            const QIcon &warning)
{
    if (note) {
        // Both texts go in through one arg() call, so a percent sign inside the value is not taken
        // for a placeholder. A value 5 with the note text N reads "5 (N)".
        auto *item = new QTableWidgetItem(warning, ComparisonWindow::tr("%1 (%2)").arg(*value, note->text));
        item->setToolTip(note->text);
        return item;
    }
    auto *item = new QTableWidgetItem(value ? *value : ComparisonWindow::tr("(нет ключа)"));
    // Italic and gray tell a missing key from a key whose value happens to be the same text.
    if (!value) {
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
        item->setForeground(Qt::gray);
    }
    return item;
}

// The note on a value when its side is an aircraft configuration.
std::optional<TunedValueNote> NoteOn(const ComparisonWindow::Side &side, const ComparisonRow &row,
                                     const std::optional<QString> &value)
{
    // The value is passed apart from the row because a row holds both sides and is asked about
    // once for each.
    return side.kind == ComparisonWindow::Side::Kind::AircraftConfiguration
               ? NoteOnTunedValue(row.section, row.key, value)
               : std::nullopt;
}

QLabel *SideLabel(const ComparisonWindow::Side &side, const QString &which, QWidget *parent)
{
    auto *label = new QLabel(ComparisonWindow::tr("%1: %2 — %3").arg(which, side.title, side.path), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The widgets come first and Reload() last, since filling the table also uses the check box, the
// summary and both buttons. findTakeBack_ is still empty here, so the first load is always the
// plain comparison, even for a window that ShowTakeBack() then switches over.
ComparisonWindow::ComparisonWindow(Side left, Side right, Backups backups, SimulatorFile simulator, QWidget *parent)
    : QDialog(parent), left_(std::move(left)), right_(std::move(right)), backups_(std::move(backups)),
      simulator_(std::move(simulator))
{
    setWindowTitle(tr("Сравнение файлов"));
    // The window deletes itself when closed, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 480);

    table_ =
        MakeRowTable({tr("Секция"), tr("Ключ"), tr("Слева"), tr("Справа")}, QAbstractItemView::ExtendedSelection, this);
    allKeys_ = new QCheckBox(tr("Показать все ключи"), this);
    summary_ = new QLabel(this);
    take_ = new QPushButton(tr("Перенести в конфиг ЛА"), this);
    // Rows can be taken only into an aircraft configuration on the left. For any other file the
    // button stays hidden, and the selection handler may still enable it without effect.
    take_->setVisible(left_.kind == Side::Kind::AircraftConfiguration);
    take_->setEnabled(false);
    // Every window's simulator file knows the register, whose configurations it offers.
    apply_ = new QPushButton(tr("Применить к конфигурациям…"), this);
    apply_->setEnabled(false);
    auto *close = new QPushButton(tr("Закрыть"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(allKeys_);
    buttons->addStretch();
    buttons->addWidget(take_);
    buttons->addWidget(apply_);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SideLabel(left_, tr("Слева"), this));
    layout->addWidget(SideLabel(right_, tr("Справа"), this));
    layout->addWidget(table_);
    layout->addWidget(summary_);
    layout->addLayout(buttons);

    connect(allKeys_, &QCheckBox::toggled, this, Reporting([this] { ShowRows(); }));
    // The one place that enables the two buttons: they follow whether any whole row is selected.
    // The Show functions turn them off again after each refill.
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] {
        const bool chosen = !table_->selectionModel()->selectedRows().isEmpty();
        take_->setEnabled(chosen);
        apply_->setEnabled(chosen);
    });
    connect(take_, &QPushButton::clicked, this, Reporting([this] { TakeChosenRows(); }));
    connect(apply_, &QPushButton::clicked, this, Reporting([this] { ApplyToConfigurations(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    Reload();
}

void ComparisonWindow::Reload()
{
    // In the take-back rows_ is left as it was; only takeBack_ and shown_ are renewed.
    if (findTakeBack_) {
        takeBack_ = findTakeBack_().keys;
        ShowTakeBackRows();
        return;
    }
    rows_ = CompareIni(IniComparison::ReadFile(left_.path), IniComparison::ReadFile(right_.path));
    ShowRows();
}

void ComparisonWindow::ShowTakeBack(std::function<SimulatorChanges()> find)
{
    // The function has to be stored before Reload(), which picks its mode by it. The check box is
    // hidden because toggling it calls ShowRows(), which would put the plain comparison's rows
    // into the five-column table.
    findTakeBack_ = std::move(find);
    allKeys_->hide();
    table_->setColumnCount(5);
    table_->setHorizontalHeaderLabels({tr("Секция"), tr("Ключ"), tr("При старте"), tr("Слева"), tr("Справа")});
    Reload();
    // The simulator's own changes are chosen; a conflict waits for the user's choice.
    for (int i = 0; i < takeBack_.size(); ++i) {
        // Selecting comes after Reload(), as a refill clears the selection, and it enables the
        // buttons through the selection signal. It happens only on this first showing: after a
        // take the remaining rows come back unselected.
        if (!takeBack_[i].conflict)
            table_->selectionModel()->select(table_->model()->index(i, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Fills the cells both modes share. The right value goes next to the left one: columns 2 and 3 in
// the comparison, 3 and 4 in the take-back, where column 2 holds the value put in place at the
// start. setItem() takes ownership of the item and deletes the one it replaces.
void ComparisonWindow::ShowRow(int row, const ComparisonRow &shown,
                               const std::pair<std::optional<TunedValueNote>, std::optional<TunedValueNote>> &notes,
                               int firstValueColumn)
{
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    table_->setItem(row, 0, new QTableWidgetItem(shown.section));
    table_->setItem(row, 1, new QTableWidgetItem(shown.key));
    table_->setItem(row, firstValueColumn, ValueItem(shown.left, notes.first, warning));
    table_->setItem(row, firstValueColumn + 1, ValueItem(shown.right, notes.second, warning));
}

void ComparisonWindow::ShowRows()
{
    // shown_ and notes grow together, so one index serves both when the rows are filled in below.
    shown_.clear();
    QList<std::pair<std::optional<TunedValueNote>, std::optional<TunedValueNote>>> notes;
    qsizetype differing = 0;
    noted_ = 0;
    for (const ComparisonRow &row : rows_) {
        differing += row.Differs();
        auto rowNotes = std::make_pair(NoteOn(left_, row, row.left), NoteOn(right_, row, row.right));
        // Counts values, not rows. When both sides hold the same noted value, the row adds 2 to
        // noted_ and nothing to differing, and it is listed all the same.
        const qsizetype rowNoted = rowNotes.first.has_value() + rowNotes.second.has_value();
        noted_ += rowNoted;
        if (row.Differs() || rowNoted > 0 || allKeys_->isChecked()) {
            shown_.append(row);
            notes.append(std::move(rowNotes));
        }
    }
    // This also removes the selection, which would otherwise point at rows that now show other
    // keys.
    table_->clearContents();
    table_->setRowCount(int(shown_.size()));
    for (int i = 0; i < shown_.size(); ++i)
        ShowRow(i, shown_[i], notes[i], 2);
    FitColumnsToContents(table_);
    // The total is every compared key, not the rows listed: 3 differing keys out of 40 read as 3
    // of 40 whether or not all keys are shown.
    QString summary = differing == 0 ? tr("Файлы не различаются: ключей %1.").arg(rows_.size())
                                     : tr("Различаются ключей: %1 из %2.").arg(differing).arg(rows_.size());
    if (noted_ > 0)
        summary += u' ' + tr("Значений, которые будут записаны иначе: %1 (отмечены).").arg(noted_);
    summary_->setText(summary);
    take_->setEnabled(false);
    apply_->setEnabled(false);
}

// Unlike ShowRows(), leaves no key out: table row i is takeBack_[i] as well as shown_[i], which
// ShowTakeBack() uses to select by index.
void ComparisonWindow::ShowTakeBackRows()
{
    shown_.clear();
    noted_ = 0;
    qsizetype conflicts = 0;
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    table_->clearContents();
    table_->setRowCount(int(takeBack_.size()));
    for (int i = 0; i < takeBack_.size(); ++i) {
        const TakeBackKey &key = takeBack_[i];
        const ComparisonRow &row = key.row;
        const auto notes = std::make_pair(NoteOn(left_, row, row.left), NoteOn(right_, row, row.right));
        noted_ += notes.first.has_value() + notes.second.has_value();
        shown_.append(row);
        ShowRow(i, row, notes, 3);
        // The value from the start never gets a note, even when the same value on a side has one.
        table_->setItem(i, 2, ValueItem(key.placed, std::nullopt, warning));
        if (key.conflict) {
            ++conflicts;
            QTableWidgetItem *name = table_->item(i, 1);
            name->setIcon(warning);
            // Runs after all five cells are set, because item() returns null for an empty one. The
            // conflict's tooltip replaces a note's tooltip, but the note stays readable in the
            // cell's text.
            for (int column = 0; column < table_->columnCount(); ++column) {
                table_->item(i, column)->setToolTip(
                    tr("После старта ключ изменён и в конфиге ЛА, и в MFS: перенесётся, только если выбрать его"));
            }
        }
    }
    FitColumnsToContents(table_);
    // Conflicts are counted apart: 5 keys with 2 conflicts give 3 here and 2 in the next sentence.
    QString summary = tr("MFS изменил после старта ключей: %1.").arg(takeBack_.size() - conflicts);
    if (conflicts > 0)
        summary += u' ' + tr("Изменены и в конфиге ЛА, и в MFS (отмечены, не выбраны): %1.").arg(conflicts);
    if (noted_ > 0)
        summary += u' ' + tr("Значений, которые будут записаны иначе: %1 (отмечены).").arg(noted_);
    summary_->setText(summary);
    take_->setEnabled(false);
    apply_->setEnabled(false);
}

// Gives the rows in table order, whatever order they were selected in. It holds only while the
// table keeps the order of shown_, so sorting the table by itself would pick wrong keys.
QList<ComparisonRow> ComparisonWindow::ChosenRows() const
{
    QList<ComparisonRow> chosen;
    for (int i = 0; i < shown_.size(); ++i) {
        if (table_->selectionModel()->isRowSelected(i))
            chosen.append(shown_[i]);
    }
    return chosen;
}

void ComparisonWindow::TakeChosenRows()
{
    const QList<ComparisonRow> chosen = ChosenRows();
    // FileChanging is sent from inside the action, so listeners hear of a change only when the
    // action really runs. When Write() returns false, the table and its selection stay as they
    // are.
    const bool taken = simulator_.Write(left_.path, SimulatorFile::Command::Take,
                                        tr("перед переносом значений из \"%1\"").arg(right_.path), [&] {
                                            emit FileChanging(left_.path);
                                            IniComparison::TakeRightValues(left_.path, right_.path, chosen, backups_);
                                        });
    if (!taken)
        return;
    emit FileChanged(left_.path);
    Reload();
}

void ComparisonWindow::ApplyToConfigurations()
{
    QList<TIniFile::Change> values;
    for (const ComparisonRow &row : ChosenRows()) {
        // One chosen row without a right-hand value stops the whole request before the picker
        // opens, rather than leaving that key out silently.
        if (!row.right) {
            throw Exception(tr("Нельзя применить значения к конфигурациям: ключа %1 секции [%2] в \"%3\" нет")
                                .arg(row.key, row.section, right_.path));
        }
        values.append({row.section, row.key, *row.right});
    }
    if (values.isEmpty())
        return;
    const QStringList names = simulator_.ConfigurationNames();
    // show() returns at once, so the callback keeps its own copy of values for as long as the
    // picker lives. The picker is a child of this window, which keeps the captured this valid.
    auto *picker = new ConfigurationPicker(
        tr("Применить к конфигурациям ЛА"),
        tr("Отметьте конфигурации ЛА, в которые записать: %1").arg(ValuesMessages::Values(values)), names,
        simulator_.PlanValues(names, values),
        [this, values](const QStringList &ticked) { return WriteIntoConfigurations(ticked, values); }, this);
    picker->setWindowModality(Qt::ApplicationModal);
    picker->show();
}

// The files are read again: they may have changed since the picker showed them.
bool ComparisonWindow::WriteIntoConfigurations(const QStringList &names, const QList<TIniFile::Change> &values)
{
    const ValuesPlan plan = simulator_.PlanValues(names, values);
    // A plan that cannot be written all is not asked about: the write refuses it whole and
    // the report says why.
    QStringList changing;
    if (!plan.AnyRefused()) {
        // With nothing to change no question is asked. Declining returns false before any signal
        // is sent or any file written.
        if (plan.Changing() > 0 && !FailureReport::AskBefore(ValuesMessages::Question(plan), tr("Записать значения?")))
            return false;
        // Files that already hold all the values are left out, so no signals go out for them.
        // After a refused plan the list stays empty.
        for (const ConfigurationValues &file : plan.Files()) {
            if (!file.HoldsAll())
                changing.append(file.file);
        }
    }
    for (const QString &file : changing)
        emit FileChanging(file);
    std::optional<ValuesReport> report;
    {
        // The inner block closes the progress window before the signals go out and the report box
        // opens.
        ProgressWindow progress(this);
        report = simulator_.WriteValues(plan, progress.Callback());
    }
    // Sent before the report is looked at, so listeners told of a coming change also hear of its
    // end when no report comes back.
    for (const QString &file : changing)
        emit FileChanged(file);
    if (!report)
        return false;
    const ValuesMessages::Report done = ValuesMessages::Done(*report);
    // Shown without waiting for an answer: the table is reloaded and the result returned to the
    // picker while the box is still open.
    auto *box = new QMessageBox(done.complete ? QMessageBox::Information : QMessageBox::Warning, FailureReport::kTitle,
                                done.text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("ValuesReport"));
    box->setDetailedText(done.details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    // The values are written: a comparison that cannot show them again does not undo that.
    Reporting([this] { Reload(); })();
    // When they are not, the picker stays with its ticks, for another try.
    return report->AllWritten();
}
