#pragma once

#include <QSortFilterProxyModel>
#include <QString>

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
