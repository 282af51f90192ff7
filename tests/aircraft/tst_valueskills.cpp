#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "platform/QtPlatform.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/StartProcess.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

constexpr int kFiles = 100;

QString FileName(int i) { return QStringLiteral("c%1.cfg").arg(i); }

// The round whose value the bytes of a configuration hold (0: the first), or -1 when they are
// not whole.
int RoundOf(const QByteArray &bytes)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\[S\\]\r\nk=(init|v(\\d+)-(x*))\r\n\\[T\\]\r\nkeep=1\r\n$"));
    const auto match = pattern.match(QString::fromUtf8(bytes));
    if (!match.hasMatch())
        return -1;
    if (match.captured(1) == "init")
        return 0;
    const int round = match.captured(2).toInt();
    return match.captured(3).size() == round % 300 ? round : -1;
}

}  // namespace

// Kills a process that sets a value in a hundred configurations, round after round, at random
// moments: after every kill each file is wholly of one round, at most two rounds show, the
// list of copies names a copy of the older round of every file that holds the newer, and the
// next writer writes them all.
class TestValuesKills : public QObject {
    Q_OBJECT
private slots:
    void killedWritesLeaveEveryFileWholeAndKept()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("aircraft"));
        QByteArray mgr = "[Конфиги ЛА]\r\n";
        for (int i = 0; i < kFiles; ++i) {
            mgr += QStringLiteral("C%1=%2\r\n").arg(i).arg(FileName(i)).toUtf8();
            WriteBytes(dir.filePath("aircraft/" + FileName(i)), "[S]\r\nk=init\r\n[T]\r\nkeep=1\r\n");
        }
        mgr += "[Пути к папкам и файлам]\r\nДирректория c конфигами ЛА=" +
               QDir::toNativeSeparators(dir.filePath("aircraft")).toUtf8() + "\r\n";
        WriteBytes(dir.filePath("MgrConfig.ini"), mgr);
        WriteBytes(dir.filePath("aircraft/mfs.cfg.backup"), "the user's own");

        const int kills = qEnvironmentVariableIntValue("HANGARSET_VALUES_KILLS") > 0
                              ? qEnvironmentVariableIntValue("HANGARSET_VALUES_KILLS")
                              : 1000;
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("random seed %u, %d kills", seed, kills);
        QRandomGenerator random(seed);
        QtPlatform platform;
        int failedStarts = 0, torn = 0;
        for (int kill = 0; kill < kills; ++kill) {
            QProcess writer;
            StartProcess(writer, QStringLiteral(VALUES_WRITER_PATH), {dir.path(), QString::number(1 + kill * 100000)},
                         &failedStarts);
            QVERIFY2(writer.waitForReadyRead(60000), qPrintable(QString::fromLocal8Bit(writer.readAllStandardError())));
            QThread::usleep(random.bounded(60000));
            writer.kill();
            QVERIFY(writer.waitForFinished(30000));

            // The round that got ready wrote every file: what shows is it, and at most the next.
            QMap<int, QStringList> filesByRound;
            for (int i = 0; i < kFiles; ++i) {
                const int round = RoundOf(ReadBytes(dir.filePath("aircraft/" + FileName(i))));
                QVERIFY2(round > 0, qPrintable("torn or old " + FileName(i)));
                filesByRound[round].append(FileName(i));
            }
            QVERIFY2(filesByRound.size() <= 2, qPrintable(QString::number(filesByRound.size()) + " rounds show"));
            if (filesByRound.size() == 2) {
                ++torn;
                QCOMPARE(filesByRound.lastKey(), filesByRound.firstKey() + 1);
                // Each file of the newer round has its older bytes among the copies, named in the list.
                const Backups backups(dir.filePath("backups"), 3, platform);
                const QList<BackupRecord> records = backups.Records();
                for (const QString &name : filesByRound.last()) {
                    const QString path = FullPath(dir.filePath("aircraft/" + name));
                    const auto kept = std::find_if(records.begin(), records.end(), [&](const BackupRecord &record) {
                        return record.listed && SameFullPath(record.original, path) &&
                               RoundOf(ReadBytes(backups.PathOf(record))) == filesByRound.firstKey();
                    });
                    QVERIFY2(kept != records.end(), qPrintable("no copy of the older " + name));
                }
            }
            QCOMPARE(ReadBytes(dir.filePath("aircraft/mfs.cfg.backup")), QByteArray("the user's own"));
        }
        qInfo("%d kills left two rounds showing; %d writers started again", torn, failedStarts);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestValuesKills)
#include "tst_valueskills.moc"
