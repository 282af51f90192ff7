/*
 * Flattens a table's cell texts into plain strings that a test can compare.
 */
#pragma once

#include <QStringList>
#include <QTableWidget>

// The table's rows as "cell|cell|...".
inline QStringList Rows(const QTableWidget *table)
{
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        // Every cell must hold an item: item() gives null for one never set.
        for (int column = 0; column < table->columnCount(); ++column)
            cells.append(table->item(row, column)->text());
        rows.append(cells.join(u'|'));
    }
    return rows;
}
