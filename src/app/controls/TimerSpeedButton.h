#pragma once

#include <QTimer>
#include <QToolButton>

// An arrow button of the spin field. A click steps once, on the release. Held down with the
// pointer on it, it steps 400 ms after the press and then every 100 ms; releasing over the
// button adds the release step, releasing elsewhere only stops the repeat.
class TTimerSpeedButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    TTimerSpeedButton(Qt::ArrowType arrow, QWidget *parent);

    const QTimer &RepeatTimer() const { return repeat_; }

public slots:
    void RepeatTick();

signals:
    void Step();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QTimer repeat_;
    bool held_ = false;
};
