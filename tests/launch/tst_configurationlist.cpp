/*
 * Checks how commands treat the register of configurations in MgrConfig.ini, on real files in a
 * temporary directory. One test runs each command under a read hook, against a short register and
 * a long one, and requires equal read counts. Another asks PlanDeletion what will happen to a
 * file, then runs DeleteConfiguration on the same directory and compares the disk with the answer.
 * Commands change the files they work on, so each measurement and each data row builds a Setup of
 * its own.
 */
#include "aircraft/CreateConfiguration.h"
#include "aircraft/ManageConfigurations.h"
#include "aircraft/Register.h"
#include "aircraft/Selection.h"
#include "launch/StartPrograms.h"
#include "platform/PathRules.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/ReadHook.h"
#include "support/RecordingPlatform.h"
#include "support/ThrownMessage.h"

#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// MgrConfig.ini registering `lines` (name=file) in an aircraft directory whose files are
// il2.cfg and yak52.cfg, with a simulator that a start can use.
struct Setup {
    QTemporaryDir dir;
    RecordingPlatform platform;

    // The directory is made first, because the aircraft files are written into it. Both aircraft
    // files hold the same bytes, and their PAN_RATE of 300 differs from the 100 in the simulator's
    // file.
    explicit Setup(const QStringList &lines)
    {
        QDir().mkpath(AircraftDir());
        for (const QString &file : {"il2.cfg", "yak52.cfg"})
            WriteBytes(Aircraft(file), "[CONTROLS]\r\nPAN_RATE=300\r\n");
        WriteBytes(Path("mfs.cfg"), "[CONTROLS]\r\nPAN_RATE=100\r\n");
        WriteBytes(Path("mfs.exe"), "");
        // The program file is empty and never runs for real; the owner's execute bit makes it
        // count as a program where the system goes by permissions.
        QFile::setPermissions(Path("mfs.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // join() puts a line end only between the lines, so the next literal has to begin with one
        // to close the last name before the following section.
        const QString text = U8("[Конфиги ЛА]\r\n") + lines.join("\r\n") +
                             U8("\r\n[Настройки Манегера]\r\nНомер ini=0\r\n[Пути к папкам и файлам]\r\n"
                                "Дирректория c конфигами ЛА=") +
                             AircraftDir() + U8("\r\nКонфиг MFS=") + Path("mfs.cfg") + U8("\r\nExe файл MFS=") +
                             Path("mfs.exe") + "\r\n";
        WriteBytes(MgrPath(), text.toUtf8());
    }

    QString Path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
    QString MgrPath() const { return Path("MgrConfig.ini"); }
    QString AircraftDir() const { return Path("aircraft"); }
    QString Aircraft(const QString &file) const { return NativePaths::Join(AircraftDir(), file); }
};

// `count` names with files of their own (absent), then "Ил-2" and "Як-52" with theirs.
QStringList Register(int count)
{
    QStringList lines;
    // arg() fills both places of %1 with the same number: i = 3 gives "Name 3=file3.cfg".
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("Name %1=file%1.cfg").arg(i));
    // The two names the commands use come last, behind all the fillers, so a lookup that read the
    // file once per name passed would show in the count.
    lines.append({U8("Ил-2=il2.cfg"), U8("Як-52=yak52.cfg")});
    return lines;
}

using Command = std::function<void(TIniFile &mgr, Setup &setup)>;

// How many times command reads MgrConfig.ini.
int ReadsOfRegister(int count, const Command &command)
{
    Setup setup(Register(count));
    TIniFile mgr(setup.MgrPath());
    int reads = 0;
    {
        // The hook lives only inside this block, so reads made while Setup and mgr are constructed
        // are not counted. SameFilePath adds 1 for the register and 0 for any other file.
        const ScopedReadHook hook([&](const QString &path) { reads += SameFilePath(path, setup.MgrPath()); });
        command(mgr, setup);
    }
    return reads;
}

}  // namespace

// Lets QTest carry a Command in a data column. It stands outside the unnamed namespace because the
// macro specialises a Qt template and has to be used at global scope.
Q_DECLARE_METATYPE(Command)

class TestConfigurationList : public QObject {
    Q_OBJECT

private slots:
    // However long the list, each command reads MgrConfig.ini as many times: a command that
    // read it once per name took seconds with thousands of names.
    void commandsReadTheRegisterABoundedNumberOfTimes_data()
    {
        QTest::addColumn<Command>("command");
        // clang-format off
        QTest::newRow("delete") << Command( [](TIniFile &mgr, Setup &s) { DeleteConfiguration(mgr, s.platform, U8("Ил-2")); });
        QTest::newRow("the question before a delete") << Command([](TIniFile &mgr, Setup &) { PlanDeletion(mgr, U8("Як-52"), "refused"); });
        QTest::newRow("rename") << Command([](TIniFile &mgr, Setup &s) { RenameConfiguration(mgr, s.platform, {U8("Ил-2"), U8("Ил-2М"), std::nullopt}); });
        QTest::newRow("rename with the file") << Command([](TIniFile &mgr, Setup &s) { RenameConfiguration(mgr, s.platform, {U8("Ил-2"), U8("Ил-2М"), "il2m.cfg"}); });
        QTest::newRow("duplicate") << Command([](TIniFile &mgr, Setup &s) { DuplicateConfiguration(mgr, s.platform, {U8("Ил-2"), U8("Ил-2 копия"), "il2_copy.cfg"}); });
        QTest::newRow("create") << Command([](TIniFile &mgr, Setup &s) { std::unique_ptr<TIniFile> cfg; CreateConfiguration(mgr, s.platform, {U8("Ан-2"), "an2.cfg", s.Path("mfs.cfg"), {20, 300}}, cfg); });
        QTest::newRow("start") << Command( [](TIniFile &mgr, Setup &s) { StartStoredConfiguration(mgr, s.platform, U8("Як-52")); });
        // Two calls are measured as one command, so the count compared is their sum.
        QTest::newRow("show") << Command([](TIniFile &mgr, Setup &) { RegisteredNames(mgr); SelectConfiguration(mgr, U8("Як-52")); });
        // clang-format on
    }

    void commandsReadTheRegisterABoundedNumberOfTimes()
    {
        QFETCH(Command, command);
        const int few = ReadsOfRegister(10, command);
        // Without this check a hook that saw nothing would let the comparison below pass as 0 ==
        // 0.
        QVERIFY(few > 0);
        // The registers hold 12 and 1002 names. One extra read per name would add 990 here, so
        // even a small dependence on length fails.
        QCOMPARE(ReadsOfRegister(1000, command), few);
    }

    // What a delete does with the file, told by one read of the list; a file is shared by
    // any spelling of its path that names it.
    void planDeletion_data()
    {
        QTest::addColumn<QStringList>("lines");
        // The enum travels as an int, which QTest can store without a metatype declaration.
        QTest::addColumn<int>("fate");
        QTest::addColumn<QStringList>("sharing");
        using Fate = DeletionPlan::FileFate;
        const QStringList alone{U8("Ил-2=il2.cfg"), U8("Як-52=yak52.cfg")};
        // clang-format off
        QTest::newRow("its own file") << alone << int(Fate::Kept) << QStringList();
        // Sharing lists the other names in register order, without the one being deleted; "Ан-2"
        // is left out because its file is a different one.
        QTest::newRow("shared") << (alone + QStringList{U8("Ил-2М=il2.cfg"), U8("Ан-2=an2.cfg"), U8("Ил-2 зима=il2.cfg")}) << int(Fate::Stays) << QStringList{U8("Ил-2М"), U8("Ил-2 зима")};
        QTest::newRow("another spelling of the path") << (alone + QStringList{U8("Ил-2М=./il2.cfg"), U8("Ил-2 зима=sub/../il2.cfg"), U8("Ил-2 лето=il2.cfg/.")}) << int(Fate::Stays) << QStringList{U8("Ил-2М"), U8("Ил-2 зима"), U8("Ил-2 лето")};
        QTest::newRow("a name that differs by letter case only is the same one") << (alone + QStringList{U8("ил-2=yak52.cfg")}) << int(Fate::Kept) << QStringList();
        // The second line of a name is never read: "ил-2" reads as il2.cfg, so an2.cfg is not its file.
        QTest::newRow("an unread line") << QStringList{U8("Ан-2=il2.cfg"), U8("Ил-2=il2.cfg"), U8("ан-2=an2.cfg")} << int(Fate::Stays) << QStringList{U8("Ан-2"), U8("ан-2")};
        // These catch a comparison by part of the name: one file name begins with il2.cfg, the
        // other ends with it.
        QTest::newRow("a name with a like file name") << (alone + QStringList{U8("Ил-2М=il2.cfg.bak"), U8("Ил-2 зима=xil2.cfg")}) << int(Fate::Kept) << QStringList();
        // Both lines name the same file, yet nobody is listed as sharing it, because there is no
        // file whose fate matters.
        QTest::newRow("missing file") << QStringList{U8("Ил-2=gone.cfg"), U8("Ан-2=gone.cfg")} << int(Fate::None) << QStringList();
        QTest::newRow("no file name") << QStringList{U8("Ил-2="), U8("Ан-2=")} << int(Fate::None) << QStringList();
        // clang-format on
    }

    void planDeletion()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, fate);
        QFETCH(QStringList, sharing);
        Setup setup(lines);
        // The row that spells the path as sub/../il2.cfg passes through this folder.
        QDir().mkpath(setup.Aircraft("sub"));
        // Asked in lower case on purpose: the plan has to find the name regardless of case and
        // return it as the register spells it.
        const DeletionPlan plan = PlanDeletion(TIniFile(setup.MgrPath()), U8("ил-2"), "refused");
        QCOMPARE(plan.name, U8("Ил-2"));
        QCOMPARE(int(plan.fate), fate);
        QCOMPARE(plan.sharing, sharing);

        // The deed does what the plan said.
        TIniFile mgr(setup.MgrPath());
        DeleteConfiguration(mgr, setup.platform, U8("Ил-2"));
        // Kept means moved to a backup: il2.cfg is gone and one il2.cfg.*.bak exists. With Stays
        // or None the original remains and there is no copy; a backup folder that does not exist
        // also counts as 0.
        QCOMPARE(QFileInfo::exists(setup.Aircraft("il2.cfg")), plan.fate != DeletionPlan::FileFate::Kept);
        QCOMPARE(QDir(setup.Path(U8("Резервные копии"))).entryList({"il2.cfg.*.bak"}).size(),
                 plan.fate == DeletionPlan::FileFate::Kept ? 1 : 0);
    }

    void planOfAnUnregisteredNameIsRefused()
    {
        Setup setup(Register(2));
        const auto thrown =
            ThrownMessage([&] { PlanDeletion(TIniFile(setup.MgrPath()), "Boeing", U8("Нельзя удалить")); });
        // Ends the test here when nothing was thrown, since the next line dereferences the result.
        QVERIFY2(thrown, "no refusal");
        // The caller's own words open the message, and the reason with the name follows.
        QCOMPARE(*thrown, U8("Нельзя удалить: конфигурации \"Boeing\" нет в списке"));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestConfigurationList)
#include "tst_configurationlist.moc"
