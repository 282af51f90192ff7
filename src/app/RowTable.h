#pragma once

#include <QAbstractItemView>
#include <QStringList>

class QTableWidget;
class QWidget;

// A read-only table whose rows are chosen whole, its last column taking the room left.
QTableWidget *MakeRowTable(const QStringList &headers, QAbstractItemView::SelectionMode selection, QWidget *parent);

// Fits every column but the last to its contents after the rows changed; the last keeps
// taking the room left (fitting it too would end that until the window is resized).
void FitColumnsToContents(QTableWidget *table);
