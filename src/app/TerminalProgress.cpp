/*
 * Draws progress at a limited rate and lets the command run on whatever happens. The quiet time
 * counts from construction, not from the first call.
 */
#include "app/TerminalProgress.h"

#include "app/ValuesMessages.h"
#include "platform/Console.h"

namespace {

constexpr qint64 kQuietMilliseconds = 500;  // a command done sooner shows nothing
constexpr qint64 kEveryMilliseconds = 100;  // no more often: a terminal is slow to draw

}  // namespace

TerminalProgress::TerminalProgress() : terminal_(Console::ErrorIsTerminal()) { started_.start(); }

TerminalProgress::~TerminalProgress()
{
    // An empty status is written only if a line was drawn, so quiet commands leave the output
    // untouched.
    if (shown_)
        Console::WriteStatus(QString());
}

ValuesProgress TerminalProgress::Callback()
{
    return [this](ValuesStep step, qsizetype done, qsizetype total) {
        Show(step, done, total);
        return true;
    };
}

void TerminalProgress::Show(ValuesStep step, qsizetype done, qsizetype total)
{
    // Calls at 480, 510, 560 and 620 ms draw at 510 and 620. The timer lastShown_ is invalid until
    // the first line, which therefore waits for the quiet time alone. Skipped calls are dropped,
    // so the last count may go undrawn.
    if (!terminal_ || started_.elapsed() < kQuietMilliseconds ||
        (lastShown_.isValid() && lastShown_.elapsed() < kEveryMilliseconds))
        return;
    lastShown_.start();
    Console::WriteStatus(ValuesMessages::Progress(step, done, total));
    shown_ = true;
}
