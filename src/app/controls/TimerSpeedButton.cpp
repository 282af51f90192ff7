/*
 * Turns presses of the left mouse button into Step signals, in place of QToolButton's own mouse
 * handling. held_ lasts from press to release, while the down state follows the pointer, so that
 * dragging off the button pauses the steps and leaves the timer running.
 */
#include "app/controls/TimerSpeedButton.h"

#include <QMouseEvent>

TTimerSpeedButton::TTimerSpeedButton(Qt::ArrowType arrow, QWidget *parent) : QToolButton(parent)
{
    setArrowType(arrow);
    setFocusPolicy(Qt::NoFocus);
    connect(&repeat_, &QTimer::timeout, this, &TTimerSpeedButton::RepeatTick);
}

void TTimerSpeedButton::RepeatTick()
{
    if (!held_)
        return;
    // Replaces the longer first interval, which would otherwise go on repeating.
    repeat_.start(kRepeatMs);
    if (isDown())  // the pointer is on the button
        emit Step();
}

void TTimerSpeedButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    held_ = true;
    setDown(true);
    repeat_.start(kFirstRepeatMs);
}

void TTimerSpeedButton::mouseMoveEvent(QMouseEvent *event)
{
    if (held_)
        setDown(rect().contains(event->position().toPoint()));
}

void TTimerSpeedButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !held_)
        return;
    held_ = false;
    repeat_.stop();
    setDown(false);
    if (rect().contains(event->position().toPoint()))
        emit Step();
}
