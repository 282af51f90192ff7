/*
 * Checks the three commands that open a folder: the stored aircraft folder, the backup folder and
 * the folder of the simulator's file. Each row prepares the fixture, runs one command and looks at
 * what reached the recording platform. A success has to leave exactly one "open folder" call with
 * the expected path; a refusal has to throw a message with the expected reason and leave no call
 * at all.
 */
#include "launch/OpenFolders.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QTest>

namespace {

using Call = RecordingPlatform::Call;

}  // namespace

class TestOpenFolders : public QObject {
    Q_OBJECT
private slots:
    // Each folder is opened as stored or shown; one that is not there, not given, or given
    // by a relative path (a folder of whatever folder is current) is refused by its name.
    void folders_data()
    {
        QTest::addColumn<QString>("folder");  // "aircraft", "backups" or "simulator"
        QTest::addColumn<QString>("path");    // stored or shown; <dir> stands for the fixture's directory
        QTest::addColumn<QString>("opened");  // empty: refused with message
        QTest::addColumn<QString>("message");

        // clang-format off
        QTest::newRow("aircraft folder") << "aircraft" << "<dir>/aircraft" << "<dir>/aircraft" << "";
        QTest::newRow("aircraft folder not stored") << "aircraft" << "" << "" << U8("она не указана и не сохранена");
        QTest::newRow("aircraft folder missing") << "aircraft" << "<dir>/gone" << "" << U8("папки \"<dir>/gone\" нет");
        QTest::newRow("aircraft folder relative") << "aircraft" << "aircraft" << "" << U8("\"aircraft\" неполный, нужен полный путь");
        // "made" is no path here: any text that is not empty tells the test to create the backup
        // folder first.
        QTest::newRow("backups kept") << "backups" << "made" << U8("<dir>/Резервные копии") << "";
        QTest::newRow("no backup yet") << "backups" << "" << "" << U8("ни одной копии ещё не сделано");
        // mfs.cfg itself is never created, so the folder alone has to be enough.
        QTest::newRow("simulator's folder") << "simulator" << "<dir>/aircraft/mfs.cfg" << "<dir>/aircraft" << "";
        QTest::newRow("simulator's file not given") << "simulator" << "" << "" << U8("не указан путь к cfg MFS");
        QTest::newRow("simulator's folder missing") << "simulator" << "<dir>/gone/mfs.cfg" << "" << U8("папки \"<dir>/gone\" нет");
        QTest::newRow("simulator's file relative") << "simulator" << "mfs.cfg" << "" << U8("\"mfs.cfg\" неполный, нужен полный путь");
        // clang-format on
    }

    void folders()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        ConfigurationsFixture f;
        // The text is taken by value because replace() changes it. Expected messages go through
        // the same conversion, since they quote paths with the system's separators.
        const auto native = [&f](QString text) {
            return QDir::toNativeSeparators(text.replace("<dir>", f.dir.path()));
        };
        path = native(path);
        opened = native(opened);
        message = native(message);
        // Made for every row, so a refusal in the aircraft rows comes from the stored value and
        // not from a folder the fixture lacks.
        QDir().mkpath(f.AircraftDir());
        f.WriteMgr({}, {});
        TIniFile mgr(f.MgrPath());
        // With an empty path the key is written with no value, which has to be refused like a
        // folder never stored.
        if (folder == "aircraft")
            mgr.WriteString(U8("Пути к папкам и файлам"), U8("Дирректория c конфигами ЛА"), path);
        if (folder == "backups" && !path.isEmpty())
            QVERIFY(QDir().mkpath(f.Path(U8("Резервные копии"))));

        const auto thrown = ThrownMessage([&] {
            if (folder == "aircraft")
                OpenAircraftFolder(mgr, f.platform);
            else if (folder == "backups")
                OpenBackupFolder(mgr, f.platform);
            else
                OpenSimulatorConfigFolder(f.platform, path);
        });
        // An empty "opened" marks a row that expects a refusal.
        if (opened.isEmpty()) {
            QVERIFY2(thrown, "opened");
            QVERIFY2(thrown->contains(message), qPrintable(*thrown));
            // The refusal has to come before the platform is asked for anything.
            QCOMPARE(f.platform.calls, QList<Call>());
        } else {
            QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
            QCOMPARE(f.platform.calls, (QList<Call>{{"open folder", opened, QString()}}));
        }
        // Neither command may create the missing folder in order to open it.
        QVERIFY(!QFileInfo::exists(f.Path("gone")));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestOpenFolders)
#include "tst_openfolders.moc"
