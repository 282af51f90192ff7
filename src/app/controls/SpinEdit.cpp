/*
 * Joins a line edit and two arrow buttons into one integer field whose number lives in the text
 * alone. The arrow keys, caught by an event filter on the edit, and the buttons' Step signals both
 * end in StepBy(), which reads Value(), adds the step and writes through SetValue(). When the
 * focus moves to another control, Leave() brings a typed number into the range.
 */
#include "app/controls/SpinEdit.h"

#include "app/controls/TimerSpeedButton.h"
#include "settings/IntegerText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <limits>

TCSpinEdit::TCSpinEdit(QWidget *parent)
    : QWidget(parent), edit_(new QLineEdit(this)), up_(new TTimerSpeedButton(Qt::UpArrow, this)),
      down_(new TTimerSpeedButton(Qt::DownArrow, this))
{
    // Set once the field has its window's font: a text given to the constructor is first laid
    // out in Qt's default font as well, which start-up would otherwise load for this alone.
    edit_->setText(QStringLiteral("0"));
    setFocusProxy(edit_);
    edit_->installEventFilter(this);
    connect(up_, &TTimerSpeedButton::Step, this, &TCSpinEdit::StepUp);
    connect(down_, &TTimerSpeedButton::Step, this, &TCSpinEdit::StepDown);
}

int TCSpinEdit::Value()
{
    if (const auto value = IntegerFromText(edit_->text()))
        return *value;
    // Reading can thus change the field: it then shows the number the caller got.
    edit_->setText(QString::number(minValue_));
    return minValue_;
}

void TCSpinEdit::SetValue(int value)
{
    // Equal bounds mean no range: with the initial 0 and 0 every int is accepted.
    if (RangeApplies()) {
        if (value < minValue_)
            value = minValue_;
        else if (value > maxValue_)
            value = maxValue_;
    }
    edit_->setText(QString::number(value));
}

void TCSpinEdit::StepBy(qint64 delta)
{
    // Summed in 64 bits: 2147483647 + 1 would overflow an int, and is here cut back to 2147483647
    // before the narrowing.
    const qint64 target =
        std::clamp<qint64>(qint64(Value()) + delta, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    SetValue(int(target));
}

void TCSpinEdit::Leave()
{
    const int value = Value();
    if (RangeApplies() && (value < minValue_ || value > maxValue_))
        SetValue(value);
}

bool TCSpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up) {
            StepUp();
            return true;
        }
        if (key == Qt::Key_Down) {
            StepDown();
            return true;
        }
    }
    if (watched == edit_ && event->type() == QEvent::FocusOut) {
        // Only a move of the focus to another control counts, not a switch of windows.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Leave();
    }
    // The focus event goes on to the edit, which needs it too; only the arrow keys are consumed
    // above.
    return QWidget::eventFilter(watched, event);
}

void TCSpinEdit::resizeEvent(QResizeEvent *)
{
    const int buttonWidth = qMin(15, width() / 2);
    const int half = height() / 2;
    edit_->setGeometry(0, 0, width() - buttonWidth, height());
    up_->setGeometry(width() - buttonWidth, 0, buttonWidth, half);
    // Takes the odd pixel: a height of 21 gives 10 above and 11 here.
    down_->setGeometry(width() - buttonWidth, half, buttonWidth, height() - half);
}
