/*
 * Checks the text shown for a failure and the way exceptions leaving a handler become reports. The
 * text rule is tested alone from a table, while the other tests throw from a wrapped slot and from
 * an event handler. Both of those create a FailureRecorder before triggering the throw and then
 * compare what it collected.
 */
#include "app/Application.h"
#include "app/FailureReport.h"
#include "platform/Exception.h"
#include "settings/IniFile.h"
#include "support/FailureRecorder.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>
#include <stdexcept>

class ThrowingObject : public QObject {
public:
    bool event(QEvent *event) override
    {
        // Other event types keep their normal QObject handling, so only an event sent on purpose
        // throws.
        if (event->type() == QEvent::User)
            throw Exception("thrown by an event handler");
        return QObject::event(event);
    }
};

class TestFailureReport : public QObject {
    Q_OBJECT
private slots:
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("letter") << "Unable to write to C:\\a.ini" << "Unable to write to C:\\a.ini.";
        QTest::newRow("digit") << "error 5" << "error 5.";
        QTest::newRow("backslash") << "C:\\" << "C:\\.";
        QTest::newRow("Cyrillic letter") << QString::fromUtf8("Ошибка") << QString::fromUtf8("Ошибка.");
        QTest::newRow("full stop") << "Done." << "Done.";
        QTest::newRow("closing parenthesis") << "failed (5)" << "failed (5)";
        // The rows fit a comparison of the last character with the full stop, U+002E: a comma
        // (U+002C) sorts below it and gets nothing added, while "5" (U+0035) sorts above it and
        // does.
        QTest::newRow("comma is below the full stop") << "a," << "a,";
        QTest::newRow("empty") << "" << "";
        // clang-format on
    }

    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(FailureReport::Text(message), shown);
    }

    // Whatever a handler throws is shown once, and the next event is handled as usual.
    // The handler is wrapped as the windows wrap theirs.
    void escapingFailuresAreReportedAndTheProgramGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Exception") << 0 << "Unable to write to /x/y.ini: it is a directory.";
        QTest::newRow("standard exception") << 1 << "bad thing.";
        QTest::newRow("anything else") << 2 << "";
    }

    void escapingFailuresAreReportedAndTheProgramGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QPushButton failing("fail");
        int clicks = 0;
        connect(&failing, &QPushButton::clicked, this, Reporting([&] {
            // Counted before the throw, so clicks proves that the handler ran again after its
            // first failure.
            ++clicks;
            if (kind == 0)
                throw EIniFileException("Unable to write to /x/y.ini: it is a directory");
            if (kind == 1)
                throw std::runtime_error("bad thing");
            // An int carries no message, so the expected report for this kind is an empty text,
            // yet still one report.
            throw 42;
        }));
        FailureRecorder failures;
        QTest::mouseClick(&failing, Qt::LeftButton);
        QCOMPARE(failures.reports, QStringList{shown});
        QTest::mouseClick(&failing, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(failures.reports.size(), 2);
    }

    // The last net: the application object reports what an event handler throws.
    void applicationObjectReportsWhatEventHandlersThrow()
    {
        ThrowingObject receiver;
        FailureRecorder failures;
        QEvent event(QEvent::User);
        // When the handler throws, the sender sees the event as not handled.
        QCOMPARE(QCoreApplication::sendEvent(&receiver, &event), false);
        QCOMPARE(failures.reports, QStringList{"thrown by an event handler."});
    }
};

HANGARSET_TEST_MAIN(TestFailureReport)
#include "tst_failurereport.moc"
