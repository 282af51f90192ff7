#include "aircraft/CreateConfiguration.h"
#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QTest>

namespace {

using Call = RecordingPlatform::Call;

// Yak registered with its file; the simulator's configuration beside MgrConfig.ini.
struct CreateFixture : ConfigurationsFixture {
    static inline const QByteArray kSimulatorSettings =
        "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n; the user's own\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=44\r\n";
    std::unique_ptr<TIniFile> cfgIni;

    CreateFixture()
    {
        WriteMgr({"Yak"}, {"yak.cfg"});
        WriteAircraft("yak.cfg", "20", "100");
        WriteBytes(SimulatorConfig(), kSimulatorSettings);
    }

    QString SimulatorConfig() const { return Path("mfs.cfg"); }

    void Create(const QString &name, const QString &fileName, MainValues values = {33, 650})
    {
        TIniFile mgr(MgrPath());
        CreateConfiguration(mgr, platform, {name, fileName, SimulatorConfig(), values}, cfgIni);
    }

    // Everything a creation may change, to show that a failed one changed nothing.
    QList<QByteArray> Files() const
    {
        return {ReadBytes(MgrPath()), ReadBytes(AircraftPath("yak.cfg")), ReadBytes(AircraftPath("new.cfg"))};
    }
};

}  // namespace

class TestCreateConfiguration : public QObject {
    Q_OBJECT
private slots:
    // The new file is the simulator's whole configuration with the two values written into
    // it; the name is registered after the others and the window's file is the new one.
    void newConfiguration()
    {
        CreateFixture f;
        f.Create(U8("Ан-2"), "new.cfg");
        QCOMPARE(ReadBytes(f.AircraftPath("new.cfg")),
                 QByteArray("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n; the user's own\r\n[TERRAIN]\r\n"
                            "TERRAIN_MAX_VERTEX_LEVEL=33\r\n[CONTROLS]\r\nPAN_RATE=650\r\n"));
        const TIniFile mgr(f.MgrPath());
        QCOMPARE(RegisteredNames(mgr), (QStringList{"Yak", U8("Ан-2")}));
        QCOMPARE(StoredAircraftPath(mgr, U8("Ан-2")), f.AircraftPath("new.cfg"));
        QVERIFY(f.cfgIni);
        QCOMPARE(f.cfgIni->FileName(), f.AircraftPath("new.cfg"));
        QCOMPARE(f.platform.calls, (QList<Call>{{"copy", f.SimulatorConfig(), f.AircraftPath("new.cfg")}}));
    }

    // A file that is replaced is kept among the backups first; a name registered already
    // keeps its spelling and place and is given the new file.
    void replacesAKeptFileAndAName()
    {
        CreateFixture f;
        const QByteArray yak = ReadBytes(f.AircraftPath("yak.cfg"));
        WriteBytes(f.AircraftPath("new.cfg"), "[A]\r\nold=1\r\n");
        f.Create("yak", "new.cfg");
        const TIniFile mgr(f.MgrPath());
        QCOMPARE(RegisteredNames(mgr), QStringList{"Yak"});
        QCOMPARE(StoredAircraftPath(mgr, "Yak"), f.AircraftPath("new.cfg"));
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), yak);  // the old file stays, unregistered
        const QList<BackupRecord> copies = StoredBackups(mgr, f.platform).Records();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies[0].reason, U8("перед созданием конфигурации \"Yak\""));
        QCOMPARE(ReadBytes(StoredBackups(mgr, f.platform).PathOf(copies[0])), QByteArray("[A]\r\nold=1\r\n"));
    }

    // A failure leaves the files as they were: no name registered for a file that was not
    // made, no file made for a name that was not registered, a replaced file put back; the
    // window's file is then the one the name stores, so shown values never go elsewhere.
    void failureChangesNothing_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("existing");  // new.cfg is there before
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("boundTo");  // empty: cfgIni is left as it was

        // clang-format off
        QTest::newRow("name with =") << "none" << "a=b" << false << U8("в названии конфигурации есть знак \"=\"") << "";
        QTest::newRow("empty name") << "none" << "" << false << U8("название конфигурации пустое") << "";
        QTest::newRow("simulator's file missing") << "no simulator" << U8("Ан-2") << false << "mfs.cfg" << "";
        QTest::newRow("register read-only, new file") << "read-only" << U8("Ан-2") << false << "MgrConfig.ini" << "<none>";
        QTest::newRow("register read-only, replaced file") << "read-only" << U8("Ан-2") << true << "MgrConfig.ini" << "<none>";
        QTest::newRow("register read-only, registered name") << "read-only" << "Yak" << true << "MgrConfig.ini" << "yak.cfg";
        // clang-format on
    }

    void failureChangesNothing()
    {
        QFETCH(QString, failure);
        QFETCH(QString, name);
        QFETCH(bool, existing);
        QFETCH(QString, message);
        QFETCH(QString, boundTo);
        CreateFixture f;
        if (existing)
            WriteBytes(f.AircraftPath("new.cfg"), "[A]\r\nold=1\r\n");
        if (failure == "no simulator")
            QVERIFY(QFile::remove(f.SimulatorConfig()));
        if (failure == "read-only")
            QVERIFY(QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner));
        const auto before = f.Files();

        const auto thrown = ThrownMessage([&] { f.Create(name, "new.cfg"); });
        QFile::setPermissions(f.MgrPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY2(thrown, "created");
        QVERIFY2(thrown->contains(message), qPrintable(*thrown));
        QCOMPARE(f.Files(), before);
        if (boundTo.isEmpty())
            QVERIFY(!f.cfgIni);
        else
            QCOMPARE(f.cfgIni->FileName(), boundTo == "<none>" ? f.NoAircraftPath() : f.AircraftPath(boundTo));
        if (failure == "none")
            QCOMPARE(f.platform.calls, QList<Call>());
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestCreateConfiguration)
#include "tst_createconfiguration.moc"
