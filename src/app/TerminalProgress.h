#pragma once

#include "aircraft/ConfigurationValues.h"

#include <QElapsedTimer>

// A line of progress on standard error for a command of the command line that works on many
// files, updated in place: only on a terminal, and only once the command has taken half a
// second, so that scripts and quick commands see nothing of it. The line goes when this does.
class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress &) = delete;
    TerminalProgress &operator=(const TerminalProgress &) = delete;

    // What the command tells of its progress; it never asks the command to stop.
    ValuesProgress Callback();

private:
    void Show(ValuesStep step, qsizetype done, qsizetype total);

    bool terminal_;
    bool shown_ = false;
    QElapsedTimer started_, lastShown_;
};
