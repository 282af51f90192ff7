#pragma once

#include <QAbstractItemView>
#include <QStringList>

class QTableWidget;
class QWidget;

// A read-only table whose rows are chosen whole, its last column taking the room left.
QTableWidget *MakeRowTable(const QStringList &headers, QAbstractItemView::SelectionMode selection, QWidget *parent);
