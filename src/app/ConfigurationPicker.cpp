/*
 * Shows a filtered list of configurations with check boxes and hands the ticked names to a
 * command. PickedConfigurations is the source model and holds the ticks per file; ContainingText
 * filters it for the view, so rows that the filter hides keep their ticks. A change of a tick,
 * from the view, the keys or the two buttons, ends in the source model's dataChanged, on which
 * ShowTicked updates the count and the confirming button. Row numbers of the filtered list and of
 * the source differ, so they are mapped before the source is addressed directly.
 */
#include "app/ConfigurationPicker.h"

#include "aircraft/ConfigurationValues.h"
#include "app/Application.h"
#include "app/ContainingText.h"
#include "settings/ProfileRules.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A name reaches the configuration of the first line that reads as it, letter case and outer
// blanks aside: a line a name repeats above shows the state of that one's file.
QString NameKey(const QString &name) { return TrimBlanks(name).toString().toCaseFolded(); }

}  // namespace

// Every registered name once, in list order, with the check box of its file: the names of one
// file share it. Only a file the values change and that can be written is tickable; the rest
// are disabled, so the view greys them and its keys pass over them.
class PickedConfigurations : public QAbstractListModel {
public:
    static constexpr int kNameRole = Qt::UserRole;  // the name alone, which the filter looks at

    // Builds two lists that refer to each other by index. With a plan whose file 0 has the names A
    // and B and file 1 the name C, the names C, A, B become rows 0, 1, 2 with the files 1, 0, 0,
    // and file 0 gets the rows 1 and 2.
    PickedConfigurations(const QStringList &names, const ValuesPlan &plan, QObject *parent) : QAbstractListModel(parent)
    {
        QHash<QString, int> fileOf;
        for (const ConfigurationValues &values : plan.Files()) {
            for (const QString &name : values.names)
                fileOf.insert(NameKey(name), int(files_.size()));
            files_.append({values.names, values.file, values.Refused(), values.HoldsAll(), values.refusal});
        }
        rows_.reserve(names.size());
        for (const QString &name : names) {
            auto found = fileOf.constFind(NameKey(name));
            if (found == fileOf.constEnd()) {
                // Not in the plan: a name the register no longer knows. Shown, never written.
                fileOf.insert(NameKey(name), int(files_.size()));
                // Inserting may rehash the table and invalidate iterators, so the entry is looked
                // up again. A later repeat of the same unknown name finds this entry and adds its
                // row to it.
                found = fileOf.constFind(NameKey(name));
                files_.append({.names = {name},
                               .path = {},
                               .refused = true,
                               .refusal = ConfigurationPicker::tr("её нет в списке")});
            }
            files_[*found].rows.append(int(rows_.size()));
            rows_.append({name, *found});
        }
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        if (!Tickable(index.row()))
            return Qt::ItemNeverHasChildren;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const Row &row = rows_[index.row()];
        const File &file = files_[row.file];
        switch (role) {
        case Qt::DisplayRole:
            // Refusal is tested first: a file that is refused and also holds all values is shown
            // as not writable.
            if (file.refused)
                return ConfigurationPicker::tr("%1 (нельзя записать)").arg(row.name);
            if (file.holdsAll)
                return ConfigurationPicker::tr("%1 (уже так)").arg(row.name);
            return row.name;
        case kNameRole:
            return row.name;
        case Qt::CheckStateRole:
            return file.ticked ? Qt::Checked : Qt::Unchecked;
        case Qt::ToolTipRole:
            return ToolTip(row, file);
        default:
            return {};
        }
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::CheckStateRole || !Tickable(index.row()))
            return false;
        const bool tick = value.toInt() == Qt::Checked;
        File &file = files_[rows_[index.row()].file];
        if (file.ticked == tick)
            return true;
        // The state and the count change before the notices, since ShowTicked reads the count
        // while dataChanged is being emitted.
        SetTicked(file, tick);
        // The other names of the file change with it.
        for (int row : file.rows)
            emit dataChanged(this->index(row), this->index(row), {Qt::CheckStateRole});
        return true;
    }

    bool Tickable(int row) const
    {
        const File &file = files_[rows_[row].file];
        return !file.refused && !file.holdsAll;
    }

    // Ticks or unticks the given rows' files, with one notice of the change.
    void Tick(const QList<int> &rows, bool tick)
    {
        // Starts as an empty range that each changed file widens: files with the rows 1 and 6, and
        // 4, give one notice for 1 to 6, which may also cover unchanged rows. When nothing
        // changed, last stays -1 and no notice goes out.
        int first = int(rows_.size()), last = -1;
        for (int row : rows) {
            File &file = files_[rows_[row].file];
            // When two given rows share a file, the first changes it and the second finds it
            // changed, so its rows are counted once.
            if (!Tickable(row) || file.ticked == tick)
                continue;
            SetTicked(file, tick);
            for (int shared : file.rows) {
                first = std::min(first, shared);
                last = std::max(last, shared);
            }
        }
        if (last >= 0)
            emit dataChanged(index(first), index(last), {Qt::CheckStateRole});
    }

    qsizetype TickedRows() const { return tickedRows_; }

    // Gives a name for each ticked row: a file with two registered names contributes both, and
    // names that the filter hides are included.
    QStringList TickedNames() const
    {
        QStringList names;
        for (const Row &row : rows_) {
            if (files_[row.file].ticked)
                names.append(row.name);
        }
        return names;
    }

private:
    // rows holds indexes into rows_, and Row::file an index into files_. Both lists get their
    // entries in the constructor and keep their length afterwards, so the indexes stay valid. The
    // constructor also fills the first members by position, so their order matters.
    struct File {
        QStringList names;
        QString path;
        bool refused = false;
        bool holdsAll = false;
        QString refusal;
        QList<int> rows = {};
        bool ticked = false;
    };
    struct Row {
        QString name;
        int file;
    };

    // To be called only when the state really changes: the count moves by all rows of the file, by
    // 2 for a file with two listed names, and a repeated tick would count them again.
    void SetTicked(File &file, bool tick)
    {
        file.ticked = tick;
        tickedRows_ += tick ? file.rows.size() : -file.rows.size();
    }

    static QString ToolTip(const Row &row, const File &file)
    {
        if (file.refused)
            return file.refusal;
        QString tip = file.holdsAll ? ConfigurationPicker::tr("Все значения в \"%1\" уже такие").arg(file.path)
                                    : ConfigurationPicker::tr("Файл \"%1\"").arg(file.path);
        QStringList others = file.names;
        others.removeAll(row.name);
        if (!others.isEmpty()) {
            tip += u'\n' + ConfigurationPicker::tr("Этот же файл у конфигураций: %1")
                               .arg(u'"' + others.join(QStringLiteral("\", \"")) + u'"');
        }
        return tip;
    }

    QList<File> files_;
    QList<Row> rows_;
    qsizetype tickedRows_ = 0;
};

ConfigurationPicker::ConfigurationPicker(const QString &title, const QString &heading, const QStringList &names,
                                         const ValuesPlan &plan, Command command, QWidget *parent)
    : QDialog(parent), command_(std::move(command)), total_(names.size())
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(460, 520);

    // The list is filled once; typing only changes which of its rows are shown.
    all_ = new PickedConfigurations(names, plan, this);
    matches_ = new ContainingText(this);
    // The filter looks at the bare name, so typing "уже" does not find rows by the mark added to
    // their display text.
    matches_->setFilterRole(PickedConfigurations::kNameRole);
    matches_->setSourceModel(all_);

    auto *headingLabel = new QLabel(heading, this);
    headingLabel->setWordWrap(true);
    headingLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    filter_ = new QLineEdit(this);
    filter_->setPlaceholderText(tr("часть названия"));
    filter_->setClearButtonEnabled(true);
    auto *filterLabel = new QLabel(tr("Найти:"), this);
    filterLabel->setBuddy(filter_);
    list_ = new QListView(this);
    list_->setModel(matches_);
    list_->setUniformItemSizes(true);  // lays out thousands of rows without measuring each
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tickAll_ = new QPushButton(tr("Выбрать все"), this);
    // Push buttons in a dialog are auto-default unless told otherwise and would take Enter over
    // while they have the focus. It is turned off on all but the confirming button.
    tickAll_->setAutoDefault(false);
    untickAll_ = new QPushButton(tr("Снять все"), this);
    untickAll_->setAutoDefault(false);
    ticked_ = new QLabel(this);
    found_ = new QLabel(this);
    confirm_ = new QPushButton(tr("Применить"), this);
    confirm_->setDefault(true);
    auto *cancel = new QPushButton(tr("Отмена"), this);
    cancel->setAutoDefault(false);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_);
    auto *tickRow = new QHBoxLayout;
    tickRow->addWidget(tickAll_);
    tickRow->addWidget(untickAll_);
    tickRow->addStretch();
    tickRow->addWidget(ticked_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(found_);
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel);
    layout->addLayout(filterRow);
    layout->addWidget(list_);
    layout->addLayout(tickRow);
    layout->addLayout(buttons);

    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString &text) { ShowMatches(text); });
    // Listens to the source model, not the filtered one, so that changes reaching only hidden rows
    // would be heard as well.
    connect(all_, &QAbstractItemModel::dataChanged, this, [this] { ShowTicked(); });
    connect(tickAll_, &QPushButton::clicked, this, [this] { TickShown(Qt::Checked); });
    connect(untickAll_, &QPushButton::clicked, this, [this] { TickShown(Qt::Unchecked); });
    connect(confirm_, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No signal has come yet, so these two calls set the first current row, both counts and the
    // confirming button, which starts disabled because nothing is ticked.
    ShowMatches(QString());
    ShowTicked();
    filter_->setFocus();
}

ConfigurationPicker::~ConfigurationPicker() = default;

QStringList ConfigurationPicker::TickedNames() const { return all_->TickedNames(); }

// The keys that move in the list work from the filter field, so typing and ticking need no
// change of focus. Space is typed (names have spaces); Ctrl+Space ticks.
bool ConfigurationPicker::eventFilter(QObject *watched, QEvent *event)
{
    // A key handled here returns true and goes no further, so the field does not act on it as
    // well.
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (SendListKey(key, list_))
            return true;
        if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) {
            ToggleCurrent();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ConfigurationPicker::ShowMatches(const QString &text)
{
    matches_->SetText(text);
    const int shown = matches_->rowCount();
    // The first name that can be ticked is the current one.
    for (int row = 0; row < shown; ++row) {
        const QModelIndex index = matches_->index(row, 0);
        if (index.flags() & Qt::ItemIsEnabled) {
            list_->setCurrentIndex(index);
            break;
        }
    }
    const QLocale russian(QLocale::Russian);
    found_->setText(shown == 0 ? tr("Ничего не найдено.")
                               : tr("Найдено: %1 из %2").arg(russian.toString(shown), russian.toString(total_)));
}

void ConfigurationPicker::TickShown(Qt::CheckState state)
{
    // The shown rows are turned into source rows first and then ticked in one call: source rows 3
    // and 8, shown as 0 and 1, reach Tick as 3 and 8. A hidden name that shares a file with a
    // shown one changes with it.
    QList<int> rows;
    const int shown = matches_->rowCount();
    rows.reserve(shown);
    for (int row = 0; row < shown; ++row)
        rows.append(matches_->mapToSource(matches_->index(row, 0)).row());
    all_->Tick(rows, state == Qt::Checked);
}

void ConfigurationPicker::ToggleCurrent()
{
    // The current index can be invalid, as when the list is empty, or belong to a greyed row;
    // neither is toggled.
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid() || !(current.flags() & Qt::ItemIsUserCheckable))
        return;
    const bool ticked = current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Goes through the filtered model, which maps the index to the source, so that setData there
    // also updates the other names of the file.
    matches_->setData(current, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void ConfigurationPicker::ShowTicked()
{
    // The count is of names, not files: one tick on a file with two listed names adds 2.
    ticked_->setText(tr("Отмечено: %1").arg(QLocale(QLocale::Russian).toString(all_->TickedRows())));
    confirm_->setEnabled(all_->TickedRows() > 0);
}

void ConfigurationPicker::Confirm()
{
    const QStringList names = TickedNames();
    if (names.isEmpty())
        return;
    // An exception may not pass through Qt's event handling, so it is caught and reported here.
    try {
        if (!command_(names))
            return;
    } catch (...) {
        ReportCurrentException();
        return;
    }
    accept();
}
