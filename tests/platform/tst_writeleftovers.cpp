#include "platform/AtomicFile.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// A file with the given age in seconds.
void MakeFile(const QString &path, int ageSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("partial [A]\r\nk=") < 0 || !file.flush() ||
        !file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime))
        qFatal("cannot make %s", qPrintable(path));
}

}  // namespace

// What a killed write leaves beside its file, ".<name>.hangarset-XXXXXX.tmp", is removed
// before the next write of that file once it is older than a minute and nobody has it open.
// Nothing else is, however much its name looks like a copy or a temporary file.
class TestWriteLeftovers : public QObject {
    Q_OBJECT
private slots:
    void onlyOldLeftoversOfTheSameFileGo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");
        QTest::newRow("leftover of the file") << "mfs.cfg"
                                              << ".mfs.cfg.hangarset-Ab3dE9.tmp" << 120 << true;
        QTest::newRow("leftover of the settings") << "MgrConfig.ini"
                                                  << ".MgrConfig.ini.hangarset-QWERTY.tmp" << 3600 << true;
        QTest::newRow("too young") << "mfs.cfg"
                                   << ".mfs.cfg.hangarset-Ab3dE9.tmp" << 20 << false;
        QTest::newRow("another file's leftover") << "mfs.cfg"
                                                 << ".mfs.cf.hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("name in another letter case") << "mfs.cfg"
                                                     << ".FS9.cfg.hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("marker in another letter case") << "mfs.cfg"
                                                       << ".mfs.cfg.Hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("no leading dot") << "mfs.cfg"
                                        << "mfs.cfg.hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("five characters") << "mfs.cfg"
                                         << ".mfs.cfg.hangarset-Ab3dE.tmp" << 120 << false;
        QTest::newRow("seven characters") << "mfs.cfg"
                                          << ".mfs.cfg.hangarset-Ab3dE9x.tmp" << 120 << false;
        QTest::newRow("punctuation") << "mfs.cfg"
                                     << ".mfs.cfg.hangarset-Ab_dE9.tmp" << 120 << false;
        QTest::newRow("Cyrillic letters") << "mfs.cfg" << U8(".mfs.cfg.hangarset-АбвГде.tmp") << 120 << false;
        QTest::newRow("more after it") << "mfs.cfg"
                                       << ".mfs.cfg.hangarset-Ab3dE9.tmp.bak" << 120 << false;
        // The user's own copies, and what earlier versions of the program left.
        QTest::newRow("a backup") << "mfs.cfg"
                                  << "mfs.cfg.backup" << 600 << false;
        QTest::newRow("an origin") << "sim.cfg"
                                   << "sim.cfg.ORIGIN" << 600 << false;
        QTest::newRow("a settings backup") << "MgrConfig.ini"
                                           << "MgrConfig.ini.backup" << 600 << false;
        QTest::newRow("six letters") << "yak.cfg"
                                     << "yak.cfg.stocks" << 600 << false;
        QTest::newRow("old temporary pattern") << "mfs.cfg"
                                               << "mfs.cfg.AbcDef" << 600 << false;
        QTest::newRow("old pattern in capitals") << "mfs.cfg"
                                                 << "mfs.cfg.QWERTY" << 3600 << false;
        QTest::newRow("a bak") << "mfs.cfg"
                               << "mfs.cfg.bak" << 600 << false;
    }

    void onlyOldLeftoversOfTheSameFileGo()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString other = dir.filePath(name);
        MakeFile(other, ageSeconds);
        QCOMPARE(WriteFileAtomically(dir.filePath(target), "[A]\r\nk=1\r\n"), std::nullopt);
        QCOMPARE(!QFile::exists(other), removed);
        QCOMPARE(ReadBytes(dir.filePath(target)), QByteArray("[A]\r\nk=1\r\n"));
    }

    // A leftover that some process still has open may be a write in progress.
    void openLeftoverStays()
    {
        QTemporaryDir dir;
        const QString leftover = dir.filePath(".mfs.cfg.hangarset-AbcDef.tmp");
        MakeFile(leftover, 120);
        QFile open(leftover);
        QVERIFY(open.open(QIODevice::ReadOnly));
        QCOMPARE(WriteFileAtomically(dir.filePath("mfs.cfg"), "new"), std::nullopt);
        QVERIFY(QFile::exists(leftover));
        open.close();
        QCOMPARE(WriteFileAtomically(dir.filePath("mfs.cfg"), "newer"), std::nullopt);
        QVERIFY(!QFile::exists(leftover));
    }

    // Wildcard characters in the file's name match only themselves.
    void wildcardsInTheNameAreLiteral()
    {
        QTemporaryDir dir;
        MakeFile(dir.filePath(".a[1].cfg.hangarset-AbcDef.tmp"), 120);
        MakeFile(dir.filePath(".a1.cfg.hangarset-AbcDef.tmp"), 120);
        MakeFile(dir.filePath(".aX.cfg.hangarset-AbcDef.tmp"), 120);
#ifndef Q_OS_WIN  // Windows file names cannot hold "?" and "*"
        QCOMPARE(WriteFileAtomically(dir.filePath("a?.cfg"), "x"), std::nullopt);
        QCOMPARE(WriteFileAtomically(dir.filePath("a*.cfg"), "x"), std::nullopt);
#endif
        QCOMPARE(WriteFileAtomically(dir.filePath("a[1].cfg"), "x"), std::nullopt);
        QVERIFY(!QFile::exists(dir.filePath(".a[1].cfg.hangarset-AbcDef.tmp")));
        QVERIFY(QFile::exists(dir.filePath(".a1.cfg.hangarset-AbcDef.tmp")));
        QVERIFY(QFile::exists(dir.filePath(".aX.cfg.hangarset-AbcDef.tmp")));
    }

    // A write, new file or replacement, leaves the file and nothing beside it.
    void writeLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        QCOMPARE(WriteFileAtomically(dir.filePath("mfs.cfg"), "first"), std::nullopt);
        QCOMPARE(WriteFileAtomically(dir.filePath("mfs.cfg"), "second"), std::nullopt);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"mfs.cfg"});
        QCOMPARE(ReadBytes(dir.filePath("mfs.cfg")), QByteArray("second"));
    }

    // A write that fails part-way removes its own temporary file and leaves the old file.
    void failedWriteLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("mfs.cfg");
        WriteBytes(target, "old");
        {
#ifdef Q_OS_WIN
            // The file is held open without leave to delete it, so it cannot be replaced.
            QFile holder(target);
            QVERIFY(holder.open(QIODevice::ReadOnly));
            QVERIFY(WriteFileAtomically(target, QByteArray(100000, 'n')).has_value());
#else
            FileSizeLimit limit(1000);
            const auto error = WriteFileAtomically(target, QByteArray(100000, 'n'));
            QVERIFY(error.has_value());
            QVERIFY2(error->contains(U8("записано 1000 из 100000 байт")), qPrintable(*error));
#endif
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"mfs.cfg"});
        QCOMPARE(ReadBytes(target), QByteArray("old"));
    }

    // A new file gets what the user's umask leaves of read and write for everyone (a
    // replaced one keeps its own, as the settings tests check).
    void newFileFollowsTheUmask()
    {
#ifdef Q_OS_WIN
        QSKIP("permission bits are a POSIX fact");
#else
        QTemporaryDir dir;
        const mode_t previous = umask(027);
        const auto written = WriteFileAtomically(dir.filePath("new.cfg"), "x");
        umask(previous);
        QCOMPARE(written, std::nullopt);
        struct stat info;
        QCOMPARE(stat(QFile::encodeName(dir.filePath("new.cfg")).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
#endif
    }

    // A symbolic link stays a link, and the file it points at gets the data.
    void symbolicLinkKeepsPointingAtItsFile()
    {
#ifdef Q_OS_WIN
        QSKIP("symbolic links need rights that a Windows user rarely has");
#else
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("real"));
        WriteBytes(dir.filePath("real/mfs.cfg"), "old");
        QVERIFY(QFile::link(dir.filePath("real/mfs.cfg"), dir.filePath("mfs.cfg")));
        QCOMPARE(WriteFileAtomically(dir.filePath("mfs.cfg"), "new"), std::nullopt);
        QVERIFY(QFileInfo(dir.filePath("mfs.cfg")).isSymLink());
        QCOMPARE(ReadBytes(dir.filePath("real/mfs.cfg")), QByteArray("new"));
        QCOMPARE(QDir(dir.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"mfs.cfg"});
#endif
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestWriteLeftovers)
#include "tst_writeleftovers.moc"
