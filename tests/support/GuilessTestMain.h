#pragma once

#include "platform/RussianQt.h"

#include <QCoreApplication>
#include <QTest>

// Qt Test on Windows writes its log to the debugger, not to standard output, unless told
// otherwise; under Wine and CTest the log must reach standard output.
inline void LogTestsToStandardOutput() { qputenv("QT_FORCE_STDERR_LOGGING", "1"); }

// For tests of code without windows.
#define HANGARSET_GUILESS_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        LogTestsToStandardOutput();                                                                                    \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// For tests of code without windows whose messages carry Qt's own texts, in Russian as the
// program shows them.
#define HANGARSET_RUSSIAN_GUILESS_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        LogTestsToStandardOutput();                                                                                    \
        QCoreApplication app(argc, argv);                                                                              \
        UseRussianForQt();                                                                                             \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
