#include "aircraft/SimulatorChanges.h"
#include "backup/Backups.h"
#include "launch/StartPrograms.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QTest>

namespace {

// Yak and Cessna registered, the simulator's file and program stored; Yak is started, so
// that its bytes are what the start put in place.
struct TakeBackFixture : ConfigurationsFixture {
    static inline const QByteArray kYak =
        "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=20\r\n"
        "[CONTROLS]\r\nPAN_RATE=100\r\nZOOM=2\r\n";

    TakeBackFixture()
    {
        MakeProgramFile(Path("mfs/mfs.exe"));
        WriteMgr({"Yak", "Cessna"}, {"yak.cfg", "cessna.cfg"}, "0",
                 U8("Конфиг MFS=") + Simulator() + U8("\r\nExe файл MFS=") + Path("mfs/mfs.exe") + "\r\n");
        WriteAircraft("cessna.cfg", "30", "200");
        WriteBytes(AircraftPath("yak.cfg"), kYak);
        WriteBytes(Simulator(), "[CONTROLS]\r\nPAN_RATE=650\r\n");
    }

    QString Simulator() const { return Path("mfs.cfg"); }
    void Start(const QString &name)
    {
        TIniFile mgr(MgrPath());
        StartStoredConfiguration(mgr, platform, name);
    }
    QList<ComparisonRow> TakeBack(const QString &name)
    {
        return TakeBackSimulatorChanges(TIniFile(MgrPath()), platform, name);
    }
    bool Changed() { return SimulatorChangedSinceStart(TIniFile(MgrPath()), platform); }
};

// "section|key|before|taken" for each row.
QStringList Texts(const QList<ComparisonRow> &rows)
{
    QStringList texts;
    for (const ComparisonRow &row : rows)
        texts.append(QStringList{row.section, row.key, row.left.value_or("-"), row.right.value_or("-")}.join(u'|'));
    return texts;
}

}  // namespace

class TestSimulatorChanges : public QObject {
    Q_OBJECT
private slots:
    // After Yak's start, the simulator and the user edit the files: only the keys the
    // simulator changed are taken, with its values, in one write; every other byte of the
    // configuration stays.
    void onlyTheSimulatorsChangesAreTaken_data()
    {
        QTest::addColumn<QByteArray>("simulatorSaves");  // the simulator's file at its exit
        QTest::addColumn<QByteArray>("userEdits");       // "old>new" in the configuration since the start; empty: none
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QByteArray>("configuration");  // the configuration's file afterwards

        const QByteArray yak = TakeBackFixture::kYak;
        auto with = [&yak](const QByteArray &from, const QByteArray &to) { return QByteArray(yak).replace(from, to); };
        QTest::newRow("a key changed") << with("PAN_RATE=100", "PAN_RATE=300") << QByteArray()
                                       << QStringList{"CONTROLS|PAN_RATE|100|300"}
                                       << with("PAN_RATE=100", "PAN_RATE=300");
        QTest::newRow("the configuration edited since: its edit stays")
            << with("PAN_RATE=100", "PAN_RATE=300") << QByteArray("ZOOM=2>ZOOM=5")
            << QStringList{"CONTROLS|PAN_RATE|100|300"}
            << with("PAN_RATE=100", "PAN_RATE=300").replace("ZOOM=2", "ZOOM=5");
        QTest::newRow("both changed one key: the simulator's value")
            << with("ZOOM=2", "ZOOM=3") << QByteArray("ZOOM=2>ZOOM=5") << QStringList{"CONTROLS|ZOOM|5|3"}
            << with("ZOOM=2", "ZOOM=3");
        QTest::newRow("a key the simulator added")
            << with("ZOOM=2\r\n", "ZOOM=2\r\nLOOK=1\r\n") << QByteArray() << QStringList{"CONTROLS|LOOK|-|1"}
            << with("ZOOM=2\r\n", "ZOOM=2\r\nLOOK=1\r\n");
        QTest::newRow("a key the simulator removed is not taken")
            << with("ZOOM=2\r\n", "") << QByteArray() << QStringList{} << yak;
        QTest::newRow("the configuration holds the value already")
            << with("ZOOM=2", "ZOOM=5") << QByteArray("ZOOM=2>ZOOM=5") << QStringList{} << with("ZOOM=2", "ZOOM=5");
        QTest::newRow("rewritten in its own letter case and line ends")
            << QByteArray(yak).replace("PAN_RATE", "pan_rate").replace("\r\n", "\n") << QByteArray() << QStringList{}
            << yak;
        QTest::newRow("nothing changed") << yak << QByteArray() << QStringList{} << yak;
    }

    void onlyTheSimulatorsChangesAreTaken()
    {
        QFETCH(QByteArray, simulatorSaves);
        QFETCH(QByteArray, userEdits);
        QFETCH(QStringList, taken);
        QFETCH(QByteArray, configuration);
        TakeBackFixture f;
        f.Start("Yak");
        QCOMPARE(ReadBytes(f.Simulator()), TakeBackFixture::kYak);
        WriteBytes(f.Simulator(), simulatorSaves);
        if (!userEdits.isEmpty()) {
            const QList<QByteArray> edit = userEdits.split('>');
            WriteBytes(f.AircraftPath("yak.cfg"), ReadBytes(f.AircraftPath("yak.cfg")).replace(edit[0], edit[1]));
        }
        QCOMPARE(f.Changed(), simulatorSaves != TakeBackFixture::kYak);
        QCOMPARE(Texts(f.TakeBack("yak")), taken);
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), configuration);
        QCOMPARE(ReadBytes(f.Simulator()), simulatorSaves);
    }

    // The bytes compared are those the last start put there, even when the configuration
    // was started again with other values, and after it was renamed.
    void theLastStartCounts()
    {
        TakeBackFixture f;
        f.Start("Yak");
        f.Start("Cessna");
        WriteBytes(f.Simulator(), ReadBytes(f.Simulator()).replace("PAN_RATE=200", "PAN_RATE=210"));
        QVERIFY(f.Changed());
        QCOMPARE(Texts(f.TakeBack("Cessna")), QStringList{"CONTROLS|PAN_RATE|200|210"});
        QCOMPARE(TIniFile(f.AircraftPath("cessna.cfg")).ReadInteger("CONTROLS", "PAN_RATE", 0), 210);
        // Taken: the simulator's file and the configuration agree, but the file is still not
        // what the start put there.
        QCOMPARE(f.TakeBack("Cessna"), QList<ComparisonRow>());

        WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace("Cessna=", U8("Сессна=").toUtf8()));
        WriteBytes(f.Simulator(), ReadBytes(f.Simulator()).replace("PAN_RATE=210", "PAN_RATE=220"));
        QCOMPARE(Texts(f.TakeBack(U8("сессна"))), QStringList{"CONTROLS|PAN_RATE|210|220"});
    }

    // Nothing is taken, and the reason is given, when there is no start to take from, when
    // another configuration is named, or when the started one is gone.
    void refusals_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("never started") << ""
                                       << "Yak" << U8("неизвестно, что поставил в него последний старт");
        QTest::newRow("another configuration") << "start"
                                               << "Cessna" << U8("последней запускалась конфигурация \"Yak\"");
        QTest::newRow("not registered any more") << "unregister"
                                                 << "Yak" << U8("конфигурации \"Yak\", запущенной последней");
        QTest::newRow("the simulator's file restored since") << "restore"
                                                             << "Yak" << U8("восстанавливали из копии");
    }

    void refusals()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TakeBackFixture f;
        if (!before.isEmpty())
            f.Start("Yak");
        WriteBytes(f.Simulator(), ReadBytes(f.Simulator()).replace("PAN_RATE=100", "PAN_RATE=300"));
        if (before == "unregister")
            WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace("Yak=yak.cfg\r\n", ""));
        if (before == "restore") {
            Backups backups(TIniFile(f.MgrPath()), f.platform);
            backups.Restore(backups.Records().constFirst());
        }
        const QByteArray aircraft = ReadBytes(f.AircraftPath("yak.cfg"));
        QCOMPARE(f.Changed(), before == "start" || before == "unregister");
        const auto thrown = ThrownMessage([&] { f.TakeBack(name); });
        QVERIFY2(thrown, "taken");
        QVERIFY2(thrown->contains(message), qPrintable(*thrown));
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), aircraft);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestSimulatorChanges)
#include "tst_simulatorchanges.moc"
