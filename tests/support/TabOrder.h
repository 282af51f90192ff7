#pragma once

#include <QList>
#include <QWidget>

// The order in which Tab visits the given controls of window, starting at the first one.
// Parts of a control (the editor and arrows of a spin field) count as the control.
inline QList<QWidget *> TabOrder(QWidget *window, const QList<QWidget *> &controls)
{
    QList<QWidget *> order;
    QWidget *widget = controls.constFirst();
    for (int steps = 0; steps < 500 && order.size() < controls.size(); ++steps, widget = widget->nextInFocusChain()) {
        if (!(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget *control = widget;
        while (control->parentWidget() && control->parentWidget() != window)
            control = control->parentWidget();
        if (controls.contains(control) && !order.contains(control))
            order.append(control);
    }
    return order;
}
