#pragma once

#include "app/Application.h"
#include "support/GuilessTestMain.h"

#include <QTest>

// How long a test waits for a window, a menu or a report to show: under Wine on a busy
// machine that takes seconds, and a condition met sooner ends the wait at once.
constexpr int kWindowWait = 20000;

// Like QTEST_MAIN, but with the program's own application object, so that a failure
// escaping a handler reaches the failure report as it does in the program. The platform
// plugin is the test runner's choice (QT_QPA_PLATFORM): offscreen on Linux, the windows
// plugin under Wine.
#define HANGARSET_TEST_MAIN(TestClass)                                                                                 \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        LogTestsToStandardOutput();                                                                                    \
        THangarsetApplication app(argc, argv);                                                                         \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
