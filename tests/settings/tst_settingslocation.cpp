/*
 * Builds a temporary program folder for each row, with or without the ini file and writable or
 * not, and checks which path MgrConfigPath picks for it. On Unix the read-only state comes from
 * permission bits, or from a SmallDisk mount when running as root; on Windows those rows are
 * skipped. The folder's files, hidden ones included, are counted afterwards, so a trial write must
 * leave nothing behind.
 */
#include "platform/PathRules.h"
#include "settings/SettingsLocation.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// MgrConfig.ini stays beside the executable unless it is not there and cannot be made there.
class TestSettingsLocation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }  // never the real user folder

    void where_data()
    {
        QTest::addColumn<bool>("fileBeside");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("beside");
        QTest::newRow("portable copy, first start") << false << true << true;
        QTest::newRow("portable copy") << true << true << true;
        // An existing file wins even where it cannot be changed; the user folder is the answer
        // only when the file is absent and the folder refuses a new one.
        QTest::newRow("read-only folder that holds the file") << true << false << true;
        QTest::newRow("installed program") << false << false << false;
    }

    void where()
    {
        QFETCH(bool, fileBeside);
        QFETCH(bool, writable);
        QFETCH(bool, beside);
        QTemporaryDir dir;
        const QString folder = QDir::toNativeSeparators(dir.filePath("bin"));
        QDir().mkpath(folder);
        // Declared outside the branch so that the mount lasts through the checks, and after dir so
        // that it is destroyed before the temporary folder is removed.
        std::unique_ptr<SmallDisk> disk;
        if (!writable) {
#ifdef Q_OS_WIN
            QSKIP("Windows folders have no read-only bit to set here; the zip is meant for a folder you own");
#else
            if (geteuid() == 0) {
                // The superuser writes into any folder, except on a file system mounted
                // read-only, which starts empty.
                if (fileBeside)
                    QSKIP("a read-only tmpfs cannot hold the file beforehand");
                disk = std::make_unique<SmallDisk>(folder, 64, SmallDisk::ReadOnly);
                if (!disk->Mounted())
                    QSKIP("cannot mount a read-only tmpfs here");
            } else {
                // The file has to be written before the folder loses its write permission on the
                // next line.
                if (fileBeside)
                    WriteBytes(NativePaths::Join(folder, "MgrConfig.ini"), "[A]\r\n");
                // The execute bit stays so that files inside can still be looked up; only creating
                // or removing entries is refused.
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            }
#endif
        } else if (fileBeside) {
            WriteBytes(NativePaths::Join(folder, "MgrConfig.ini"), "[A]\r\n");
        }

        // No executable is created here: the path alone decides, and the file count below relies
        // on that.
        const QString path = MgrConfigPath(NativePaths::Join(folder, "hangarset"));
        const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QCOMPARE(path, beside ? NativePaths::Join(folder, "MgrConfig.ini")
                              : QDir::toNativeSeparators(QDir(userFolder).filePath("MgrConfig.ini")));
        // The user folder must exist by the time its path is returned, so that a file can be
        // created there directly.
        if (!beside)
            QVERIFY(QFileInfo(userFolder).isDir());
        // The folder beside the executable is left as it was.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), fileBeside ? 1 : 0);
        // Write permission is given back so that QTemporaryDir can delete what the folder holds.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestSettingsLocation)
#include "tst_settingslocation.moc"
