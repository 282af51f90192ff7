#include "platform/AtomicFile.h"
#include "platform/WriteLeftovers.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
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
        // clang-format off
        QTest::newRow("leftover of the file") << "mfs.cfg" << ".mfs.cfg.hangarset-Ab3dE9.tmp" << 120 << true;
        QTest::newRow("leftover of the settings") << "MgrConfig.ini" << ".MgrConfig.ini.hangarset-QWERTY.tmp" << 3600 << true;
        QTest::newRow("too young") << "mfs.cfg" << ".mfs.cfg.hangarset-Ab3dE9.tmp" << 20 << false;
        QTest::newRow("another file's leftover") << "mfs.cfg" << ".mfs.cf.hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("name in another letter case") << "mfs.cfg" << ".FS9.cfg.hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("marker in another letter case") << "mfs.cfg" << ".mfs.cfg.Hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("no leading dot") << "mfs.cfg" << "mfs.cfg.hangarset-Ab3dE9.tmp" << 120 << false;
        QTest::newRow("five characters") << "mfs.cfg" << ".mfs.cfg.hangarset-Ab3dE.tmp" << 120 << false;
        QTest::newRow("seven characters") << "mfs.cfg" << ".mfs.cfg.hangarset-Ab3dE9x.tmp" << 120 << false;
        QTest::newRow("punctuation") << "mfs.cfg" << ".mfs.cfg.hangarset-Ab_dE9.tmp" << 120 << false;
        QTest::newRow("Cyrillic letters") << "mfs.cfg" << U8(".mfs.cfg.hangarset-АбвГде.tmp") << 120 << false;
        QTest::newRow("more after it") << "mfs.cfg" << ".mfs.cfg.hangarset-Ab3dE9.tmp.bak" << 120 << false;
        // The user's own copies, and what earlier versions of the program left.
        QTest::newRow("a backup") << "mfs.cfg" << "mfs.cfg.backup" << 600 << false;
        QTest::newRow("an origin") << "sim.cfg" << "sim.cfg.ORIGIN" << 600 << false;
        QTest::newRow("a settings backup") << "MgrConfig.ini" << "MgrConfig.ini.backup" << 600 << false;
        QTest::newRow("six letters") << "yak.cfg" << "yak.cfg.stocks" << 600 << false;
        QTest::newRow("old temporary pattern") << "mfs.cfg" << "mfs.cfg.AbcDef" << 600 << false;
        QTest::newRow("old pattern in capitals") << "mfs.cfg" << "mfs.cfg.QWERTY" << 3600 << false;
        QTest::newRow("a bak") << "mfs.cfg" << "mfs.cfg.bak" << 600 << false;
        // clang-format on
    }

    void onlyOldLeftoversOfTheSameFileGo()
    {
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        // One write looks for them itself; a command of many files looks once for them all.
        for (const bool many : {false, true}) {
            QTemporaryDir dir;
            const QString other = dir.filePath(name);
            MakeFile(other, ageSeconds);
            if (many) {
                RemoveWriteLeftoversOf({dir.filePath("another.cfg"), dir.filePath(target)});
                QCOMPARE(WriteFileAtomically(dir.filePath(target), "[A]\r\nk=1\r\n", Leftovers::RemovedAlready),
                         std::nullopt);
            } else {
                QCOMPARE(WriteFileAtomically(dir.filePath(target), "[A]\r\nk=1\r\n"), std::nullopt);
            }
            QCOMPARE(!QFile::exists(other), removed);
            QCOMPARE(ReadBytes(dir.filePath(target)), QByteArray("[A]\r\nk=1\r\n"));
        }
    }

    // A folder whose files each get a name of their own (the backup copies) is cleared of the
    // leftovers of killed writes whose file's name the caller counts as one of those: nothing
    // else there goes, however it is named, and nothing of the folders around it.
    void leftoversOfNamedFilesInAFolderGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");  // file, folder or link
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<QString>("target");  // the name given to the caller's test, if any
        QTest::addColumn<bool>("removed");

        const QString copy = "mfs.cfg.2026-01-15_10-20-30-123.bak";
        const QString tmp = ".hangarset-Ab3dE9.tmp";
        // clang-format off
        QTest::newRow("a copy's leftover") << u'.' + copy + tmp << "file" << 120 << copy << true;
        QTest::newRow("a numbered copy's leftover") << ".mfs.cfg.2026-01-15_10-20-30-123-2.bak.hangarset-QWERTY.tmp" << "file" << 3600 << "mfs.cfg.2026-01-15_10-20-30-123-2.bak" << true;
        QTest::newRow("a placed file's leftover") << U8(".mfs.cfg.2026-01-15_10-20-30-123.старт") + tmp << "file" << 120 << U8("mfs.cfg.2026-01-15_10-20-30-123.старт") << true;
        QTest::newRow("a Cyrillic file name's copy") << U8(".Як-52.cfg.2026-01-15_10-20-30-123.bak") + tmp << "file" << 120 << U8("Як-52.cfg.2026-01-15_10-20-30-123.bak") << true;
        QTest::newRow("too young") << u'.' + copy + tmp << "file" << 20 << copy << false;
        QTest::newRow("a folder of that name") << u'.' + copy + tmp << "folder" << 0 << "" << false;
        QTest::newRow("a symbolic link of that name") << u'.' + copy + tmp << "link" << 120 << copy << false;
        // The user's files, and leftovers of files that are no copies, which their own next
        // write removes.
        QTest::newRow("the user's temporary copy") << "mfs.cfg.backup.tmp" << "file" << 600 << "" << false;
        QTest::newRow("the copy itself") << copy << "file" << 600 << "" << false;
        QTest::newRow("a leftover of the file copied") << ".mfs.cfg" + tmp << "file" << 600 << "mfs.cfg" << false;
        QTest::newRow("a leftover of the list") << ".backups.txt" + tmp << "file" << 600 << "backups.txt" << false;
        QTest::newRow("a copy's name in other letter case") << ".mfs.cfg.2026-01-15_10-20-30-123.BAK" + tmp << "file" << 600 << "mfs.cfg.2026-01-15_10-20-30-123.BAK" << false;
        QTest::newRow("no leading dot") << copy + tmp << "file" << 600 << "" << false;
        QTest::newRow("five random characters") << u'.' + copy + ".hangarset-Ab3dE.tmp" << "file" << 600 << "" << false;
        QTest::newRow("punctuation for a random character") << u'.' + copy + ".hangarset-Ab3_E9.tmp" << "file" << 600 << "" << false;
        QTest::newRow("marker in other letter case") << u'.' + copy + ".Hangarset-Ab3dE9.tmp" << "file" << 600 << "" << false;
        QTest::newRow("more after it") << u'.' + copy + tmp + ".old" << "file" << 600 << "" << false;
        QTest::newRow("the form with an empty name") << u'.' + tmp << "file" << 600 << "" << false;
        QTest::newRow("the marker alone") << tmp << "file" << 600 << "" << false;
        // clang-format on
    }

    void leftoversOfNamedFilesInAFolderGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, ageSeconds);
        QFETCH(QString, target);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString folder = dir.filePath(U8("Резервные копии"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(name);
        // The same name beside the folder and in a folder inside it stays whatever happens.
        const QString outside = dir.filePath(name);
        MakeFile(outside, 3600);
        QVERIFY(QDir().mkpath(QDir(folder).filePath("old")));
        const QString inside = QDir(folder).filePath("old/" + name);
        MakeFile(inside, 3600);
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "link") {
#ifdef Q_OS_WIN
            QSKIP("symbolic links need rights that a Windows user rarely has");
#endif
            const QString pointedAt = dir.filePath("pointed-at");
            MakeFile(pointedAt, ageSeconds);
            QVERIFY(QFile::link(pointedAt, path));
        } else {
            MakeFile(path, ageSeconds);
        }
        // The backup copies' form, as the backup folder's caller tells it.
        static const QRegularExpression copyName(
            QStringLiteral("^.+\\.\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d-\\d{3}(-\\d+)?\\.(bak|%1)$")
                .arg(U8("старт")));
        QStringList asked;
        RemoveWriteLeftoversIn(folder, [&](const QString &targetName) {
            asked.append(targetName);
            return copyName.match(targetName).hasMatch();
        });
        QCOMPARE(asked, target.isEmpty() ? QStringList() : QStringList{target});
        QCOMPARE(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink(), removed);
        QVERIFY(QFile::exists(outside));
        QVERIFY(QFile::exists(inside));
        if (kind == "link")
            QVERIFY(QFile::exists(dir.filePath("pointed-at")));
    }

    // The folder's leftovers go beside the user's files, and a leftover still open stays.
    void folderLeftoversBesideTheUsersFiles()
    {
        QTemporaryDir dir;
        const QStringList users = {"mfs.cfg.backup",
                                   "mfs.cfg.old",
                                   "mfs.cfg.ORIGIN",
                                   "mfs.cfg.backup.tmp",
                                   ".mfs.cfg.hangarset-AbcDef.tmp",
                                   "mfs.cfg.2026-01-15_10-20-30-123.bak"};
        for (const QString &name : users)
            MakeFile(dir.filePath(name), 3600);
        const QString open = dir.filePath(".mfs.cfg.2026-01-15_10-20-30-124.bak.hangarset-OPENED.tmp");
        MakeFile(open, 3600);
        MakeFile(dir.filePath(".mfs.cfg.2026-01-15_10-20-30-125.bak.hangarset-Closed.tmp"), 3600);
        QFile holder(open);
        QVERIFY(holder.open(QIODevice::ReadOnly));
        const auto isCopy = [](const QString &target) { return target.endsWith(".bak"); };
        RemoveWriteLeftoversIn(dir.path(), isCopy);
        QStringList expected = users;
        expected.append(QFileInfo(open).fileName());
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
        holder.close();
        RemoveWriteLeftoversIn(dir.path(), isCopy);
        expected.removeOne(QFileInfo(open).fileName());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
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
