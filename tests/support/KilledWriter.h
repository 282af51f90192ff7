#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <thread>

// For a child that a kill test kills at random moments: it ends with the test. When the test
// itself ends early (Qt Test's limit, a crash) its end of the input pipe closes. Windows
// leaves a child running when its parent ends, and a writer left over would keep writing
// into the test's folder and hold the test's output open.
inline void EndWithTheTest()
{
    std::thread([] {
        while (std::getchar() != EOF) {
        }
        std::_Exit(3);
    }).detach();
}

// The value a writer writes in round n: its length varies so that a torn file shows.
inline QString KilledWriterValue(int n) { return QStringLiteral("v%1-").arg(n) + QString(n % 300, u'x'); }
