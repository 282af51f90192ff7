// Collapsing the window (Button5Click) or dragging its frame up changes its height only:
// what lies below it is then out of sight, and out of Tab's reach until it is in sight again.
#include "app/MainWindow.h"

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    KeepFocusInSight();
}

void TForm1::KeepFocusInSight()
{
    QWidget *focused = focusWidget();
    bool focusCutOff = false;
    for (const auto &[control, policy] : focusPolicies_) {
        const bool inSight = QRect(control->mapTo(this, QPoint(0, 0)), control->size()).intersects(rect());
        control->setFocusPolicy(inSight ? policy : Qt::NoFocus);
        focusCutOff |= !inSight && control == focused;
    }
    if (focusCutOff)
        focusNextChild();
}
