#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QString>

// A key pressed in a filter field that moves in its list (Up, Down, Page Up, Page Down) goes
// to the list, so typing and choosing need no change of focus; true when it went.
inline bool SendListKey(QKeyEvent *key, QAbstractItemView *list)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QCoreApplication::sendEvent(list, key);
        return true;
    default:
        return false;
    }
}

// The rows whose text contains what is typed, in any letter case (Cyrillic as well as
// Latin): the text of filterRole(), the display text unless the model sets another.
class ContainingText : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetText(const QString &text)
    {
        text_ = text;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return text_.isEmpty() ||
               sourceModel()->index(row, 0, parent).data(filterRole()).toString().contains(text_, Qt::CaseInsensitive);
    }

private:
    QString text_;
};
