/*
 * Lets the user pick one name from a filtered list and runs the given command with it. Typing goes
 * to ShowMatches(), which narrows the proxy model and keeps a current row; the button and a double
 * click both end in Choose(), which closes the dialog only when the command did not throw.
 */
#include "app/ConfigurationChooser.h"

#include "app/Application.h"
#include "app/ContainingText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

ConfigurationChooser::ConfigurationChooser(const QString &title, const QString &confirm, const QStringList &names,
                                           Command command, QWidget *parent)
    : QDialog(parent), command_(std::move(command)), total_(names.size())
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(420, 480);

    // The list is filled once; typing only changes which of its rows are shown.
    auto *all = new QStringListModel(names, this);
    // The view sees only this proxy, so row numbers and indexes in this class count the matching
    // names, not all of them.
    matches_ = new ContainingText(this);
    matches_->setSourceModel(all);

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
    found_ = new QLabel(this);
    confirm_ = new QPushButton(confirm, this);
    // Enter pressed in the filter field clicks this button, so the current match can be chosen
    // without leaving the field.
    confirm_->setDefault(true);
    auto *cancel = new QPushButton(tr("Отмена"), this);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(found_);
    buttons->addStretch();
    buttons->addWidget(confirm_);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    filter_->installEventFilter(this);
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString &text) { ShowMatches(text); });
    connect(list_, &QListView::doubleClicked, this, [this] { Choose(); });
    connect(confirm_, &QPushButton::clicked, this, [this] { Choose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // No textChanged arrives before the user types, so this call sets the first current row, the
    // count and the button.
    ShowMatches(QString());
    filter_->setFocus();
}

// The keys that move in the list work from the filter field, so typing and choosing need
// no change of focus.
bool ConfigurationChooser::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is checked before the cast, which is valid only for key events. Returning
    // true keeps a key that the list has taken from also reaching the field.
    if (watched == filter_ && event->type() == QEvent::KeyPress && SendListKey(static_cast<QKeyEvent *>(event), list_))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ConfigurationChooser::ShowMatches(const QString &text)
{
    // The filter has to be set before the rows are counted. Each change of text moves the choice
    // back to the first match, so a row picked earlier is not kept.
    matches_->SetText(text);
    const int shown = matches_->rowCount();
    if (shown > 0)
        list_->setCurrentIndex(matches_->index(0, 0));
    confirm_->setEnabled(shown > 0);
    // Numbers are grouped the Russian way whatever the system's locale: 12345 is shown as 12 345.
    const QLocale russian(QLocale::Russian);
    found_->setText(shown == 0 ? tr("Ничего не найдено.")
                               : tr("Найдено: %1 из %2").arg(russian.toString(shown), russian.toString(total_)));
}

void ConfigurationChooser::Choose()
{
    // A double click does not go through the button's enabled state, so the missing choice is
    // checked here too.
    const QModelIndex chosen = list_->currentIndex();
    if (!chosen.isValid())
        return;
    // The command runs while the dialog is still open. An exception must not pass into Qt's event
    // loop, so it is reported here, and the dialog stays with its filter and choice for another
    // try.
    try {
        command_(chosen.data().toString());
    } catch (...) {
        ReportCurrentException();
        return;
    }
    accept();
}
