#pragma once

#include <QLineEdit>
#include <QWidget>

class TTimerSpeedButton;

// The integer field with up and down arrows that shows each tuned value. It keeps no number
// of its own: its value is its text, read as integer text each time it is asked for.
//  - Setting Value brings it into [MinValue, MaxValue] (when the two differ) and shows it.
//  - Reading Value returns the text's number as it is, even out of range; a text that is no
//    integer is replaced by MinValue, which is returned.
//  - Leaving the field brings an out-of-range value into the range.
//  - The arrow keys and buttons step by Increment and never leave the range.
class TCSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit TCSpinEdit(QWidget *parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int Increment() const { return increment_; }
    void SetMinValue(int value) { minValue_ = value; }
    void SetMaxValue(int value) { maxValue_ = value; }
    void SetIncrement(int value) { increment_ = value; }

    int Value();
    void SetValue(int value);

    QLineEdit *Editor() const { return edit_; }
    TTimerSpeedButton *UpButton() const { return up_; }
    TTimerSpeedButton *DownButton() const { return down_; }

    void StepUp() { StepBy(increment_); }
    void StepDown() { StepBy(-qint64(increment_)); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool RangeApplies() const { return minValue_ != maxValue_; }
    void StepBy(qint64 delta);
    void Leave();

    QLineEdit *edit_;
    TTimerSpeedButton *up_;
    TTimerSpeedButton *down_;
    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};
