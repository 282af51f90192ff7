#include "aircraft/Selection.h"
#include "aircraft/TunedKeys.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QTest>

class TestSelection : public QObject {
    Q_OBJECT
private slots:
    // What the window shows for a name: the file the name is registered with, in the stored
    // directory, and its two values brought into their fields' ranges; a name that is not
    // registered shows the keys' defaults and binds to no file.
    void selectConfiguration_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("vertexLevel");
        QTest::addColumn<int>("panRate");
        // clang-format off
        QTest::newRow("registered") << "Yak" << "yak.cfg" << 20 << 100;
        QTest::newRow("another letter case") << U8("ан-2") << "an2.cfg" << 30 << 200;
        QTest::newRow("values outside the ranges") << "Cessna" << "cessna.cfg" << 50 << 999;
        QTest::newRow("registered file missing: defaults") << "Boeing" << "boeing.cfg" << 19 << 400;
        QTest::newRow("unregistered: defaults") << "Il-2" << "" << 19 << 400;
        // clang-format on
    }

    void selectConfiguration()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(int, vertexLevel);
        QFETCH(int, panRate);
        ConfigurationsFixture f;
        f.WriteMgr({"Yak", U8("Ан-2"), "Cessna", "Boeing"}, {"yak.cfg", "an2.cfg", "cessna.cfg", "boeing.cfg"});
        f.WriteAircraft("yak.cfg", "20", "100");
        f.WriteAircraft("an2.cfg", "30", "200");
        f.WriteAircraft("cessna.cfg", "75", "2000");

        const Selection selection = SelectConfiguration(TIniFile(f.MgrPath()), name);
        QCOMPARE(selection.fileName, fileName);
        QCOMPARE(selection.aircraftPath, fileName.isEmpty() ? f.NoAircraftPath() : f.AircraftPath(fileName));
        QCOMPARE(selection.values.vertexLevel, vertexLevel);
        QCOMPARE(selection.values.panRate, panRate);
        // The file's own values stay as they are until a start writes the shown ones.
        if (name == "Cessna") {
            const MainValues stored = ReadStoredMainValues(TIniFile(selection.aircraftPath));
            QCOMPARE(stored.vertexLevel, 75);
            QCOMPARE(stored.panRate, 2000);
        }
    }

    // The two values go in one write; a file that is missing is never made from them.
    void writeMainValues()
    {
        ConfigurationsFixture f;
        f.WriteAircraft("yak.cfg", "20", "");
        TIniFile yak(f.AircraftPath("yak.cfg"));
        WriteMainValues(yak, {33, 650});
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")),
                 QByteArray("[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=33\r\n"
                            "[CONTROLS]\r\nPAN_RATE=650\r\n"));

        TIniFile missing(f.AircraftPath("missing.cfg"));
        const auto thrown = ThrownMessage<EAircraftFileMissing>([&] { WriteMainValues(missing, {33, 650}); });
        QVERIFY2(thrown, "values were written into a missing file");
        QVERIFY2(thrown->contains(f.AircraftPath("missing.cfg")), qPrintable(*thrown));
        QVERIFY(!QFileInfo::exists(f.AircraftPath("missing.cfg")));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
