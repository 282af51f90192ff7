#include "platform/ScreenScaling.h"

#include <QGuiApplication>

void ChooseScreenScaling()
{
    // The windows are laid out in pixels for 96 pixels per inch. They are scaled by the
    // screen's own factor, fractions included (125% gives 1.25): the layout and the font grow
    // together, so a text that fits at 100% fits at every factor, and the text is drawn at the
    // screen's resolution, never stretched afterwards, so it stays sharp. Rounding the factor
    // to a whole number would leave a 125% screen at 100% (tiny) and make a 150% one 200%
    // (a window a third larger than the user asked for). A user may still set
    // QT_SCALE_FACTOR_ROUNDING_POLICY, which Qt reads after this.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
