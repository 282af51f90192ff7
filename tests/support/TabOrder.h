#pragma once

#include <QApplication>
#include <QList>
#include <QTest>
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

// The control of window that widget is or belongs to (the editor of a spin field or of a
// combo box counts as the control).
inline QWidget *ControlOf(QWidget *window, QWidget *widget)
{
    while (widget && widget->parentWidget() != window)
        widget = widget->parentWidget();
    return widget;
}

// The controls that the Tab key visits, pressed as a user presses it, from the control that
// has the focus until the focus comes back to it.
inline QList<QWidget *> TabRound(QWidget *window)
{
    QList<QWidget *> round{ControlOf(window, QApplication::focusWidget())};
    for (int presses = 0; presses < 100; ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *control = ControlOf(window, QApplication::focusWidget());
        if (control == round.constFirst())
            break;
        round.append(control);
    }
    return round;
}
