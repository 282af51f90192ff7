#pragma once

#include <QProcess>

// Starts a test's child process. Wine on a busy machine now and then fails to create one
// ("Internal error" from CreateProcess, about once in a thousand starts): a child that never
// ran changed nothing, so it is started again, twice at most. Whether it started is returned;
// any other failure is the caller's to report.
inline bool StartProcess(QProcess &process, const QString &program, const QStringList &arguments,
                         int *failedStarts = nullptr)
{
    for (int attempt = 1;; ++attempt) {
        process.start(program, arguments);
        if (process.waitForStarted(60000))
            return true;
        if (process.error() != QProcess::FailedToStart || attempt == 3)
            return false;
        if (failedStarts)
            ++*failedStarts;
    }
}
