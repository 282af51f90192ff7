#include "app/ComparisonWindow.h"

#include "app/Application.h"
#include "app/RowTable.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidgetItem *ValueItem(const std::optional<QString> &value)
{
    auto *item = new QTableWidgetItem(value ? *value : ComparisonWindow::tr("(нет ключа)"));
    if (!value) {
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
        item->setForeground(Qt::gray);
    }
    return item;
}

QLabel *SideLabel(const ComparisonWindow::Side &side, const QString &which, QWidget *parent)
{
    auto *label = new QLabel(ComparisonWindow::tr("%1: %2 — %3").arg(which, side.title, side.path), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

ComparisonWindow::ComparisonWindow(Side left, Side right, bool leftIsAircraftConfiguration, Backups backups,
                                   QWidget *parent)
    : QDialog(parent), left_(std::move(left)), right_(std::move(right)), backups_(std::move(backups))
{
    setWindowTitle(tr("Сравнение файлов"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 480);

    table_ = MakeRowTable({tr("Секция"), tr("Ключ"), tr("Слева"), tr("Справа")}, QAbstractItemView::ExtendedSelection,
                          this);
    allKeys_ = new QCheckBox(tr("Показать все ключи"), this);
    summary_ = new QLabel(this);
    take_ = new QPushButton(tr("Перенести в конфиг ЛА"), this);
    take_->setVisible(leftIsAircraftConfiguration);
    take_->setEnabled(false);
    auto *close = new QPushButton(tr("Закрыть"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(allKeys_);
    buttons->addStretch();
    buttons->addWidget(take_);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SideLabel(left_, tr("Слева"), this));
    layout->addWidget(SideLabel(right_, tr("Справа"), this));
    layout->addWidget(table_);
    layout->addWidget(summary_);
    layout->addLayout(buttons);

    connect(allKeys_, &QCheckBox::toggled, this, Reporting([this] { ShowRows(); }));
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { take_->setEnabled(!table_->selectionModel()->selectedRows().isEmpty()); });
    connect(take_, &QPushButton::clicked, this, Reporting([this] { TakeChosenRows(); }));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    Reload();
}

void ComparisonWindow::Reload()
{
    rows_ = CompareIni(IniComparison::ReadFile(left_.path), IniComparison::ReadFile(right_.path));
    ShowRows();
}

void ComparisonWindow::ShowRows()
{
    shown_.clear();
    qsizetype differing = 0;
    for (const ComparisonRow &row : rows_) {
        differing += row.Differs();
        if (row.Differs() || allKeys_->isChecked())
            shown_.append(row);
    }
    table_->clearContents();
    table_->setRowCount(int(shown_.size()));
    for (int i = 0; i < shown_.size(); ++i) {
        table_->setItem(i, 0, new QTableWidgetItem(shown_[i].section));
        table_->setItem(i, 1, new QTableWidgetItem(shown_[i].key));
        table_->setItem(i, 2, ValueItem(shown_[i].left));
        table_->setItem(i, 3, ValueItem(shown_[i].right));
    }
    table_->resizeColumnsToContents();
    summary_->setText(differing == 0 ? tr("Файлы не различаются: ключей %1.").arg(rows_.size())
                                     : tr("Различаются ключей: %1 из %2.").arg(differing).arg(rows_.size()));
    take_->setEnabled(false);
}

void ComparisonWindow::TakeChosenRows()
{
    QList<ComparisonRow> chosen;
    for (int i = 0; i < shown_.size(); ++i) {
        if (table_->selectionModel()->isRowSelected(i))
            chosen.append(shown_[i]);
    }
    emit FileChanging(left_.path);
    IniComparison::TakeRightValues(left_.path, right_.path, chosen, backups_);
    emit FileChanged(left_.path);
    Reload();
}
