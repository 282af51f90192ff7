/*
 * Builds an empty table with the shared row behaviour; callers add the rows, then have the columns
 * fitted.
 */
#include "app/RowTable.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget *MakeRowTable(const QStringList &headers, QAbstractItemView::SelectionMode selection, QWidget *parent)
{
    auto *table = new QTableWidget(0, int(headers.size()), parent);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(selection);
    table->setTabKeyNavigation(false);  // Tab goes on to the window's buttons, not from cell to cell
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    return table;
}

void FitColumnsToContents(QTableWidget *table)
{
    // With four columns this fits 0, 1 and 2; with one column or none the loop does nothing, as
    // column + 1 already reaches the count.
    for (int column = 0; column + 1 < table->columnCount(); ++column)
        table->resizeColumnToContents(column);
}
