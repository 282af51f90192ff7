#include "app/MainWindow.h"

#include <QPushButton>

// The caption of Button5 alone says whether the window is collapsed. Collapsing changes the
// window's height only; what lies below it is then out of sight and out of Tab's reach.
void TForm1::Button5Click()
{
    const QString show = QStringLiteral("Показать настройки");
    if (Button5->text() == show) {
        resize(width(), kExpandedHeight);
        Button5->setText(QStringLiteral("Скрыть настройки"));
    } else {
        resize(width(), kCollapsedHeight);
        Button5->setText(show);
    }
}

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
