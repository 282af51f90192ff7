#pragma once

#include "app/ComparisonWindow.h"
#include "app/ConfigurationPicker.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>

// Steps of "Применить к конфигурациям…", as a user takes them: rows chosen in a comparison,
// the picker of configurations, its check boxes.

// Clicks the comparison's rows of the given keys, the first alone and the rest with Ctrl.
inline void ChooseKeys(ComparisonWindow *window, const QStringList &keys)
{
    QTableWidget *table = window->Table();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const auto found = table->findItems(keys[i], Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(keys[i]));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                          table->visualItemRect(found.first()).center());
    }
}

// Clicks "Применить к конфигурациям…" and gives the picker it opened, once it is active.
inline ConfigurationPicker *OpenPicker(ComparisonWindow *window)
{
    QPushButton *apply = window->ApplyButton();
    if (!apply->isVisible() || !apply->isEnabled())
        return nullptr;
    QTest::mouseClick(apply, Qt::LeftButton);
    auto *picker = OpenedWindow<ConfigurationPicker>(window);
    return picker && QTest::qWaitForWindowActive(picker, kWindowWait) ? picker : nullptr;
}

// The rows the list shows, each as its text and, when it can be ticked, "[x] " or "[ ] "
// before it; a greyed row has neither.
inline QStringList PickerRows(const QListView *list)
{
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        QString text = index.data().toString();
        if (index.flags() & Qt::ItemIsUserCheckable)
            text.prepend(index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? "[x] " : "[ ] ");
        rows.append(text);
    }
    return rows;
}

// The shown row whose text starts with name, as the list shows it.
inline QModelIndex PickerRow(const QListView *list, const QString &name)
{
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString text = index.data().toString();
        if (text == name || text.startsWith(name + u' '))
            return index;
    }
    return {};
}

// Clicks the check box of the shown row of name where the view draws it.
inline void ClickCheckBox(QListView *list, const QString &name)
{
    const QModelIndex index = PickerRow(list, name);
    QVERIFY2(index.isValid(), qPrintable(name));
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    option.checkState = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// Clicks the name of the shown row, beside its check box.
inline void ClickName(QListView *list, const QString &name)
{
    const QModelIndex index = PickerRow(list, name);
    QVERIFY2(index.isValid(), qPrintable(name));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
}

// Empties the filter field with the keyboard, as a user does.
inline void ClearFilter(ConfigurationPicker *picker)
{
    QTest::mouseClick(picker->Filter(), Qt::LeftButton);
    QTest::keyClick(picker->Filter(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(picker->Filter(), Qt::Key_Backspace);
}

// The report shown after the values were written, once it is on the screen.
inline QMessageBox *ValuesReportBox(const QWidget *window)
{
    return OpenedWindow<QMessageBox>(window, QStringLiteral("ValuesReport"));
}
