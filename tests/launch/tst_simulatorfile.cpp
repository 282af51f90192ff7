#include "aircraft/ManageConfigurations.h"
#include "aircraft/Register.h"
#include "aircraft/RestoreTargets.h"
#include "aircraft/ShareConfigurations.h"
#include "aircraft/SimulatorChanges.h"
#include "backup/Backups.h"
#include "launch/SimulatorFile.h"
#include "launch/StartPrograms.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QMap>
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
    SimulatorFile Guarded()
    {
        return SimulatorFile(TIniFile(MgrPath()), platform, Simulator(), Path("mfs/mfs.exe"), {});
    }
    TakenBack TakeBack(const QString &name) { return *Guarded().TakeBack(name); }
    bool Changed() { return SimulatorChangedSinceStart(TIniFile(MgrPath()), platform); }
    // The simulator saved its settings: key=value pairs replaced in what it holds.
    void SimulatorSaves(const QByteArray &from, const QByteArray &to)
    {
        WriteBytes(Simulator(), ReadBytes(Simulator()).replace(from, to));
    }
};

// "section|key|before|taken" for each row.
QStringList Texts(const QList<ComparisonRow> &rows)
{
    QStringList texts;
    for (const ComparisonRow &row : rows)
        texts.append(QStringList{row.section, row.key, row.left.value_or("-"), row.right.value_or("-")}.join(u'|'));
    return texts;
}

// Applies "from>to" edits, separated by ";", to bytes.
QByteArray Edited(QByteArray bytes, const QByteArray &edits)
{
    for (const QByteArray &edit : edits.split(';')) {
        if (edit.isEmpty())
            continue;
        QList<QByteArray> parts = edit.split('>');
        bytes.replace(parts[0].replace("\\n", "\r\n"), parts[1].replace("\\n", "\r\n"));
    }
    return bytes;
}

}  // namespace

class TestSimulatorFile : public QObject {
    Q_OBJECT
private slots:
    // After Yak's start, the user edits the configuration and the simulator saves its file.
    // A key is taken when the simulator changed it and the configuration still holds what
    // was placed; a key both changed is a conflict, left as it is; every other byte of the
    // configuration stays.
    void onlyTheSimulatorsOwnChangesAreTaken_data()
    {
        QTest::addColumn<QByteArray>("userEdits");       // "from>to;..." in the configuration since the start
        QTest::addColumn<QByteArray>("simulatorSaves");  // the same in what the start placed
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QStringList>("conflicts");
        QTest::addColumn<QByteArray>("configurationEdits");  // the configuration afterwards, from the start's bytes

        // clang-format off
        QTest::newRow("only the simulator changed") << QByteArray() << QByteArray("PAN_RATE=100>PAN_RATE=300") << QStringList{"CONTROLS|PAN_RATE|100|300"} << QStringList{} << QByteArray("PAN_RATE=100>PAN_RATE=300");
        QTest::newRow("only the user changed") << QByteArray("ZOOM=2>ZOOM=5") << QByteArray() << QStringList{} << QStringList{} << QByteArray("ZOOM=2>ZOOM=5");
        QTest::newRow("both, to different values") << QByteArray("ZOOM=2>ZOOM=5") << QByteArray("ZOOM=2>ZOOM=3") << QStringList{} << QStringList{"CONTROLS|ZOOM|5|3"} << QByteArray("ZOOM=2>ZOOM=5");
        QTest::newRow("both, to the same value") << QByteArray("ZOOM=2>ZOOM=5") << QByteArray("ZOOM=2>ZOOM=5") << QStringList{} << QStringList{} << QByteArray("ZOOM=2>ZOOM=5");
        QTest::newRow("the user removed it, the simulator changed it") << QByteArray("ZOOM=2\\n>") << QByteArray("ZOOM=2>ZOOM=3") << QStringList{} << QStringList{"CONTROLS|ZOOM|-|3"} << QByteArray("ZOOM=2\\n>");
        QTest::newRow("the simulator added it") << QByteArray() << QByteArray("ZOOM=2\\n>ZOOM=2\\nLOOK=1\\n") << QStringList{"CONTROLS|LOOK|-|1"} << QStringList{} << QByteArray("ZOOM=2\\n>ZOOM=2\\nLOOK=1\\n");
        QTest::newRow("both added it, with different values") << QByteArray("ZOOM=2\\n>ZOOM=2\\nLOOK=2\\n") << QByteArray("ZOOM=2\\n>ZOOM=2\\nLOOK=1\\n") << QStringList{} << QStringList{"CONTROLS|LOOK|2|1"} << QByteArray("ZOOM=2\\n>ZOOM=2\\nLOOK=2\\n");
        QTest::newRow("the simulator removed it") << QByteArray() << QByteArray("ZOOM=2\\n>") << QStringList{} << QStringList{} << QByteArray();
        QTest::newRow("the user's edit beside the simulator's change stays") << QByteArray("ZOOM=2>ZOOM=5") << QByteArray("PAN_RATE=100>PAN_RATE=300") << QStringList{"CONTROLS|PAN_RATE|100|300"} << QStringList{} << QByteArray("ZOOM=2>ZOOM=5;PAN_RATE=100>PAN_RATE=300");
        QTest::newRow("a conflict beside a change: only the change") << QByteArray("ZOOM=2>ZOOM=5") << QByteArray("ZOOM=2>ZOOM=3;PAN_RATE=100>PAN_RATE=300") << QStringList{"CONTROLS|PAN_RATE|100|300"} << QStringList{"CONTROLS|ZOOM|5|3"} << QByteArray("ZOOM=2>ZOOM=5;PAN_RATE=100>PAN_RATE=300");
        QTest::newRow("rewritten in its own letter case and line ends") << QByteArray() << QByteArray("PAN_RATE>pan_rate;\\n>\n") << QStringList{} << QStringList{} << QByteArray();
        QTest::newRow("nothing changed") << QByteArray() << QByteArray() << QStringList{} << QStringList{} << QByteArray();
        // clang-format on
    }

    void onlyTheSimulatorsOwnChangesAreTaken()
    {
        QFETCH(QByteArray, userEdits);
        QFETCH(QByteArray, simulatorSaves);
        QFETCH(QStringList, taken);
        QFETCH(QStringList, conflicts);
        QFETCH(QByteArray, configurationEdits);
        TakeBackFixture f;
        f.Start("Yak");
        QCOMPARE(ReadBytes(f.Simulator()), TakeBackFixture::kYak);
        const QByteArray saved = Edited(TakeBackFixture::kYak, simulatorSaves);
        WriteBytes(f.Simulator(), saved);
        WriteBytes(f.AircraftPath("yak.cfg"), Edited(TakeBackFixture::kYak, userEdits));

        QCOMPARE(f.Changed(), saved != TakeBackFixture::kYak);
        const TakenBack result = f.TakeBack("yak");
        QCOMPARE(Texts(result.taken), taken);
        QCOMPARE(Texts(result.conflicts), conflicts);
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), Edited(TakeBackFixture::kYak, configurationEdits));
        QCOMPARE(ReadBytes(f.Simulator()), saved);
        // Nothing is left to take: what the configuration does not hold is the user's to choose.
        QCOMPARE(f.TakeBack("Yak").taken, QList<ComparisonRow>());
    }

    // The bytes compared are those the last start put there, even when the configuration
    // was started again with other values, and after the program renamed it.
    void theLastStartCounts()
    {
        TakeBackFixture f;
        f.Start("Yak");
        f.Start("Cessna");
        f.SimulatorSaves("PAN_RATE=200", "PAN_RATE=210");
        QVERIFY(f.Changed());
        QCOMPARE(Texts(f.TakeBack("Cessna").taken), QStringList{"CONTROLS|PAN_RATE|200|210"});
        QCOMPARE(TIniFile(f.AircraftPath("cessna.cfg")).ReadInteger("CONTROLS", "PAN_RATE", 0), 210);
        // Taken: the simulator's file and the configuration agree, but the file is still not
        // what the start put there.
        QCOMPARE(f.TakeBack("Cessna").taken, QList<ComparisonRow>());

        TIniFile mgr(f.MgrPath());
        RenameConfiguration(mgr, f.platform, {"Cessna", U8("Сессна"), std::nullopt});
        f.SimulatorSaves("[CONTROLS]\r\n", "[CONTROLS]\r\nLOOK=1\r\n");
        QVERIFY(f.Changed());
        QCOMPARE(Texts(f.TakeBack(U8("сессна")).taken), QStringList{"CONTROLS|LOOK|-|1"});
        RenameConfiguration(mgr, f.platform, {U8("Сессна"), "C172", QString("c172.cfg")});
        f.SimulatorSaves("[CONTROLS]\r\n", "[CONTROLS]\r\nZOOM=3\r\n");
        QCOMPARE(Texts(f.TakeBack("C172").taken), QStringList{"CONTROLS|ZOOM|-|3"});
    }

    // Nothing is taken, and the reason is given, when there is no start to take from, when
    // another configuration is named, or when the ground of the last start moved: the
    // configuration was removed, renamed by hand, or its file given other bytes; the
    // simulator's file was written by another command. The menu entry is disabled then.
    void refusals_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("never started") << "" << "Yak" << U8("неизвестно, что поставил в него последний старт");
        QTest::newRow("another configuration") << "start" << "Cessna" << U8("последней запускалась конфигурация \"Yak\"");
        QTest::newRow("unregistered by hand") << "unregister" << "Yak" << U8("конфигурации \"Yak\", запущенной последней");
        QTest::newRow("renamed by hand") << "rename by hand" << "Yak2" << U8("конфигурации \"Yak\", запущенной последней");
        QTest::newRow("its file given to it by hand") << "other file by hand" << "Yak" << U8("теперь файл");
        QTest::newRow("deleted, another imported under its name and file") << "delete, import" << "Yak" << U8("неизвестно, что поставил в него последний старт");
        QTest::newRow("another imported onto its file") << "import onto its file" << "Yak" << U8("неизвестно, что поставил в него последний старт");
        QTest::newRow("deleted, duplicated onto its file") << "delete, duplicate" << "Yak" << U8("неизвестно, что поставил в него последний старт");
        QTest::newRow("the simulator's file restored since") << "restore" << "Yak" << U8("восстанавливали из копии");
        QTest::newRow("a configuration exported onto the simulator's file") << "export" << "Yak" << U8("записывали другой командой");
        QTest::newRow("values set in many, the simulator's file among them") << "values" << "Yak" << U8("записывали другой командой");
        // clang-format on
    }

    void refusals()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TakeBackFixture f;
        TIniFile mgr(f.MgrPath());
        if (!before.isEmpty())
            f.Start("Yak");
        f.SimulatorSaves("PAN_RATE=100", "PAN_RATE=300");
        const QString other = f.Path("other.cfg");
        WriteBytes(other, "[CONTROLS]\r\nPAN_RATE=1\r\n");
        if (before == "unregister")
            WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace("Yak=yak.cfg\r\n", ""));
        if (before == "rename by hand")
            WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace("Yak=", "Yak2="));
        if (before == "other file by hand")
            WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace("Yak=yak.cfg", "Yak=cessna.cfg"));
        if (before.startsWith("delete"))
            DeleteConfiguration(mgr, f.platform, "Yak");
        if (before == "delete, import" || before == "import onto its file")
            ImportConfiguration(mgr, f.platform, {other, "Yak", "yak.cfg"});
        if (before == "delete, duplicate") {
            DuplicateConfiguration(mgr, f.platform, {"Cessna", "Yak", "yak.cfg"});
        }
        if (before == "restore") {
            Backups backups = StoredBackups(mgr, f.platform);
            QVERIFY(f.Guarded().Restore(RestoreTargets(mgr, f.Simulator()), backups, backups.Records().constFirst()));
        }
        if (before == "export") {
            QVERIFY(f.Guarded().Write(f.Simulator(), SimulatorFile::Command::Export, "test",
                                      [&] { ExportConfiguration(mgr, f.platform, "Cessna", f.Simulator()); }));
        }
        if (before == "values") {
            // A configuration whose file is the simulator's, by a link to it in the aircraft
            // folder (values are written into no file outside it).
#ifdef Q_OS_WIN
            QSKIP("Wine makes no symbolic links, and a hard link's file is refused");
#else
            QVERIFY(QFile::link(f.Simulator(), f.AircraftPath("live.cfg")));
#endif
            WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()).replace("Cessna=", "Live=live.cfg\r\nCessna="));
            SimulatorFile simulator = f.Guarded();
            const auto report =
                simulator.WriteValues(simulator.PlanValues({"Live", "Cessna"}, {{"CONTROLS", "ZOOM", "4"}}));
            QVERIFY(report && report->AllWritten());
            QCOMPARE(TIniFile(f.Simulator()).ReadInteger("CONTROLS", "ZOOM", 0), 4);
            QCOMPARE(StoredBackups(mgr, f.platform).Records().size(),
                     3);  // the start's, the simulator's file's and Cessna's
        }
        const QByteArray aircraft = ReadBytes(f.AircraftPath("yak.cfg"));
        const QByteArray simulator = ReadBytes(f.Simulator());
        QCOMPARE(f.Changed(), before == "start");
        const auto thrown = ThrownMessage([&] { f.TakeBack(name); });
        QVERIFY2(thrown, "taken");
        QVERIFY2(thrown->contains(message), qPrintable(*thrown));
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), aircraft);
        QCOMPARE(ReadBytes(f.Simulator()), simulator);
    }

    // A copy is put back only into a file the program knows, whatever the list of copies,
    // which a person can edit, says it copies: the simulator's file or a registered
    // configuration's. Any other file is refused, and nothing is written anywhere.
    void restoreOnlyIntoKnownFiles_data()
    {
        QTest::addColumn<QString>("file");  // what the record's file is edited to, relative to the folder
        QTest::addColumn<bool>("restored");
        QTest::newRow("the simulator's file") << "mfs.cfg" << true;
        QTest::newRow("a registered configuration's file") << "aircraft/cessna.cfg" << true;
        QTest::newRow("the same through another spelling") << "aircraft/../aircraft/cessna.cfg" << true;
        QTest::newRow("an unregistered file beside them") << "aircraft/cessna.cfg.backup" << false;
        QTest::newRow("a file of the user's elsewhere") << "home/notes.txt" << false;
        QTest::newRow("the program's own settings") << "MgrConfig.ini" << false;
    }

    void restoreOnlyIntoKnownFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, restored);
        TakeBackFixture f;
        QVERIFY(QDir().mkpath(f.Path("home")));
        WriteBytes(f.Path("home/notes.txt"), "my notes\n");
        WriteBytes(f.AircraftPath("cessna.cfg.backup"), "[mine]\r\n");
        f.Start("Yak");  // keeps the simulator's file
        const QString target = QDir::cleanPath(f.Path(file));
        const QString list = f.Path(U8("Резервные копии/Список копий.ini"));
        WriteBytes(list,
                   ReadBytes(list).replace(f.Simulator().toUtf8(), QDir::toNativeSeparators(f.Path(file)).toUtf8()));
        QMap<QString, QByteArray> before;
        for (const QString &name :
             {QString("mfs.cfg"), QString("aircraft/cessna.cfg"), QString("aircraft/cessna.cfg.backup"),
              QString("home/notes.txt"), QString("MgrConfig.ini")})
            before.insert(name, ReadBytes(f.Path(name)));

        TIniFile mgr(f.MgrPath());
        Backups backups = StoredBackups(mgr, f.platform);
        const BackupRecord record = backups.Records().constFirst();
        const auto thrown =
            ThrownMessage([&] { f.Guarded().Restore(RestoreTargets(mgr, f.Simulator()), backups, record); });
        QCOMPARE(!thrown, restored);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const bool isTarget = QDir::cleanPath(f.Path(it.key())) == target;
            if (restored && isTarget)
                QCOMPARE(ReadBytes(f.Path(it.key())), QByteArray("[CONTROLS]\r\nPAN_RATE=650\r\n"));
            else
                QVERIFY2(ReadBytes(f.Path(it.key())) == it.value(), qPrintable(it.key()));
        }
        if (thrown)
            QVERIFY2(thrown->contains(U8("не файл конфигурации из списка")), qPrintable(*thrown));
    }

    // A take that cannot be written is refused before anything is kept or written: a value
    // the configuration's encoding lacks, a section name a line cannot hold.
    void aTakeThatCannotBeWrittenKeepsNoCopy_data()
    {
        QTest::addColumn<QByteArray>("configuration");
        QTest::addColumn<QByteArray>("simulatorSaves");
        QTest::addColumn<QString>("reason");
        // The simulator saves in UTF-8, with a value Windows-1251 has no letters for.
        // clang-format off
        QTest::newRow("a character the file's encoding lacks") << QByteArray("[CONTROLS]\r\nPAN_RATE=100\r\nNAME=\xDF\xEA\r\n") << QByteArray("[CONTROLS]\r\nPAN_RATE=\xE6\xBC\xA2\r\nNAME=\xD0\xAF\xD0\xBA\r\n") << U8("которого нет в кодировке файла");
        QTest::newRow("a new section whose name holds NULs") << QByteArray("[CONTROLS]\r\nPAN_RATE=100\r\n") << QByteArray("[CONTROLS]\r\nPAN_RATE=100\r\n[DIS\0\0PLAY]\r\nLOOK=1\r\n", 47) << U8("секции");
        // clang-format on
    }

    void aTakeThatCannotBeWrittenKeepsNoCopy()
    {
        QFETCH(QByteArray, configuration);
        QFETCH(QByteArray, simulatorSaves);
        QFETCH(QString, reason);
        TakeBackFixture f;
        WriteBytes(f.AircraftPath("yak.cfg"), configuration);
        f.Start("Yak");
        const QByteArray started = ReadBytes(f.AircraftPath("yak.cfg"));
        const QList<BackupRecord> before = StoredBackups(TIniFile(f.MgrPath()), f.platform).Records();
        WriteBytes(f.Simulator(), simulatorSaves);
        const auto thrown = ThrownMessage([&] { f.TakeBack("Yak"); });
        QVERIFY2(thrown && thrown->contains(reason), qPrintable(thrown.value_or("taken")));
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), started);
        QCOMPARE(StoredBackups(TIniFile(f.MgrPath()), f.platform).Records().size(), before.size());
    }

    // The simulator's file as it was before the program first wrote it is kept for good,
    // whichever command wrote it: here five --set into a configuration whose file it is, with
    // three copies of each file kept.
    void theSimulatorsFirstCopyIsKeptForGood()
    {
        TakeBackFixture f;
        const QString simulator = f.AircraftPath("mfs.cfg");
        const QByteArray first = "[CONTROLS]\r\nPAN_RATE=650\r\n";
        WriteBytes(simulator, first);
        f.WriteMgr({"Yak", "Live"}, {"yak.cfg", "mfs.cfg"}, U8("0\r\nРезервных копий каждого файла=3"),
                   U8("Конфиг MFS=") + simulator + U8("\r\nExe файл MFS=") + f.Path("mfs/mfs.exe") + "\r\n");
        SimulatorFile guarded(TIniFile(f.MgrPath()), f.platform, simulator, f.Path("mfs/mfs.exe"), {});
        for (int round = 1; round <= 5; ++round) {
            const ValuesPlan plan = guarded.PlanValues({"Live"}, {{"CONTROLS", "PAN_RATE", QString::number(round)}});
            QVERIFY(guarded.WriteValues(plan)->AllWritten());
        }
        const Backups backups = StoredBackups(TIniFile(f.MgrPath()), f.platform);
        QList<QByteArray> kept;
        for (const BackupRecord &record : backups.Records())
            kept.append(ReadBytes(backups.PathOf(record)));
        QCOMPARE(kept.size(), 4);  // the last three, and the first for good
        QVERIFY(kept.contains(first));
        QVERIFY(!kept.contains("[CONTROLS]\r\nPAN_RATE=1\r\n"));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestSimulatorFile)
#include "tst_simulatorfile.moc"
