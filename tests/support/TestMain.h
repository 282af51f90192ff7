#pragma once

#include "app/Application.h"

#include <QTest>

// Like QTEST_MAIN, but with the program's own application object, so that a failure
// escaping a handler reaches the failure report as it does in the program.
#define HANGARSET_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char **argv)                                                                            \
    {                                                                                                          \
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM")); \
        THangarsetApplication app(argc, argv);                                                                 \
        TestClass test;                                                                                        \
        return QTest::qExec(&test, argc, argv);                                                                \
    }
