#pragma once

#include "app/Application.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so that a failure
// escaping a handler reaches the failure report as it does in the program. The platform
// plugin is the test runner's choice (QT_QPA_PLATFORM): offscreen on Linux, the windows
// plugin under Wine.
#define HANGARSET_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char **argv)                                                                            \
    {                                                                                                          \
        THangarsetApplication app(argc, argv);                                                                 \
        TestClass test;                                                                                        \
        return QTest::qExec(&test, argc, argv);                                                                \
    }
