#include "backup/Backups.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/StartProcess.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

// Says why a writer never got ready: its round, how it ended and what it printed.
static QString WhyNotReady(QProcess &writer, int round)
{
    return QStringLiteral("the writer of round %1 did not get ready: %2, state %3, exit code %4, exit status %5, "
                          "its error output: \"%6\"")
        .arg(round)
        .arg(writer.errorString())
        .arg(writer.state())
        .arg(writer.exitCode())
        .arg(writer.exitStatus())
        .arg(QString::fromLocal8Bit(writer.readAllStandardError()));
}

// Kills a process that writes settings, keeps backups and replaces files, at random moments,
// and checks after every kill that each file is a whole old or new version and every backup
// a whole copy.
class TestCrashSafety : public QObject {
    Q_OBJECT
private slots:
    void killedWriterNeverLeavesATornFile()
    {
        QTemporaryDir dir;
        const QByteArray trailer = "[T]\r\nkeep=1\r\n";
        WriteBytes(dir.filePath("settings.ini"), "[S]\r\nk=init\r\n" + trailer);
        QByteArray a, b;
        for (int i = 0; i < 4000; ++i) {
            a += "[A" + QByteArray::number(i) + "]\r\nKEY=" + QByteArray::number(i * 7) + "\r\n";
            b += "[B]\r\nLONGER_KEY_" + QByteArray::number(i) + "=" + QByteArray(40, 'b') + "\r\n";
        }
        WriteBytes(dir.filePath("a.cfg"), a);
        WriteBytes(dir.filePath("b.cfg"), b);
        WriteBytes(dir.filePath("sim.cfg"), a);

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("random seed %u", seed);
        QRandomGenerator random(seed);
        const QRegularExpression listPattern(
            QStringLiteral("^;[^\r\n]*\r\n(.*\r\n)?\\[[^\r\n]+\\]\r\n.*Контрольная сумма=[0-9a-f]{32}\r\n$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpression settingsPattern(
            QStringLiteral("^\\[S\\]\r\nk=(init|v(\\d+)-(x*))\r\n\\[T\\]\r\nkeep=1\r\n$"));

        int kills = 0;
        QSet<QString> backupsSeen;
        int refusedRounds = 0;  // writes refused whole, which the writer retried
        QString firstRefusal;
        int failedStarts = 0;  // writers the system did not create, started again
        for (int round = 0; round < 200; ++round) {
            QProcess writer;
            StartProcess(writer, QStringLiteral(CRASH_WRITER_PATH), {dir.path()}, &failedStarts);
            QVERIFY2(writer.waitForReadyRead(60000), qPrintable(WhyNotReady(writer, round)));
            QThread::usleep(random.bounded(20000));  // a few rounds: kills land in every step
            writer.kill();                           // SIGKILL
            QVERIFY(writer.waitForFinished(30000));
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            const QString refusals = QString::fromLocal8Bit(writer.readAllStandardError());
            if (!refusals.isEmpty() && firstRefusal.isEmpty())
                firstRefusal = refusals.section(u'\n', 0, 0);
            refusedRounds += refusals.count(u'\n');
            ++kills;

            const QString settings = QString::fromUtf8(ReadBytes(dir.filePath("settings.ini")));
            const auto match = settingsPattern.match(settings);
            QVERIFY2(match.hasMatch(), qPrintable("torn settings file: " + settings.left(200)));
            if (match.captured(1) != "init")
                QCOMPARE(match.captured(3).size(), match.captured(2).toInt() % 300);
            const QByteArray simulator = ReadBytes(dir.filePath("sim.cfg"));
            QVERIFY2(simulator == a || simulator == b, "torn simulator configuration");
            const QDir backups(dir.filePath("backups"));
            // The copies, and the bytes the last start put in place.
            for (const QString &name : backups.entryList({"*.bak", QString::fromUtf8("*.старт")}, QDir::Files)) {
                backupsSeen.insert(name);
                const QByteArray copy = ReadBytes(backups.filePath(name));
                QVERIFY2(copy == a || copy == b, qPrintable("torn backup " + name));
            }
            if (backups.exists(Backups::kListName)) {
                const QString list = QString::fromUtf8(ReadBytes(backups.filePath(Backups::kListName)));
                QVERIFY2(listPattern.match(list).hasMatch(), qPrintable("torn backup list: " + list.right(200)));
            }
        }
        QCOMPARE(kills, 200);
        // A kill may leave a temporary file beside its target, but never under a name that
        // the program reads.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : {"settings.ini", "sim.cfg", "a.cfg", "b.cfg"})
            QVERIFY(left.contains(name));
        qInfo("%lld temporary files left by %d kills", qlonglong(left.size() - 4), kills);
        qInfo("%lld backups made and checked", qlonglong(backupsSeen.size()));
        qInfo("%d writers not created by the system and started again", failedStarts);
        qInfo("%d rounds refused and retried%s", refusedRounds,
              qPrintable(firstRefusal.isEmpty() ? "" : ", first: " + firstRefusal));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
