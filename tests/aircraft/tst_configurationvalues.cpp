/*
 * Tests setting values in many aircraft configuration files with one command. A setting's text is
 * parsed into a change, a ValuesPlan reads the registered files and finds what would change or
 * must be refused, and WriteValues copies the files and then replaces them. The fixture keeps
 * planning and writing apart, so a test can damage a file before the plan, between the two steps,
 * or from the callback during the write. Most checks look at the bytes on disk, the backup records
 * and the outcome of each file, because a failed command must leave the files as they were.
 */
#include "aircraft/ConfigurationValues.h"
#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "platform/FileIdentity.h"
#include "settings/AnsiCodePage.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"

#include <QFile>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using Outcome = ValuesReport::Outcome;
using Change = TIniFile::Change;

// The result is used unchecked, so callers must pass only text that Windows-1251 can hold.
QByteArray Cp1251(const QString &text) { return *AnsiCodePage::Encode(text); }

// Yak, An-2 and Cessna registered, each with a file of its own in UTF-8 with CRLF, and the
// user's own copies lying beside them.
struct ValuesFixture : ConfigurationsFixture {
    // The starting content of every registered file, also used as the expected content wherever a
    // file must stay untouched. VOLUME is already 80, so asking for 80 changes nothing.
    static inline const QByteArray kSound = "[SOUND]\r\nDEVICE=Speakers\r\nVOLUME=80\r\n[DISPLAY]\r\nWIDTH=1920\r\n";
    // Names that look much like backups but belong to the user; the command must neither rewrite
    // nor remove them.
    static inline const QStringList kUsersOwn = {"mfs.cfg.backup", "yak.cfg.old", "an2.cfg.ORIGIN"};

    ValuesFixture()
    {
        // Names and files pair up by position: An-2 is the second name, so its file is an2.cfg.
        // Tests damage that one because it stands between two good files.
        WriteMgr({"Yak", "An-2", "Cessna"}, {"yak.cfg", "an2.cfg", "cessna.cfg"});
        QDir().mkpath(AircraftDir());
        for (const QString &file : {"yak.cfg", "an2.cfg", "cessna.cfg"})
            WriteBytes(AircraftPath(file), kSound);
        for (const QString &own : kUsersOwn)
            WriteBytes(AircraftPath(own), "[SOUND]\r\nDEVICE=Speakers\r\n");
    }

    // Gives a new object over the same folder each time, so records looked at after a write come
    // from what another object left there. The number is how many copies of each file are kept.
    Backups MakeBackups() { return Backups(Path(U8("Резервные копии")), 30, platform); }
    ValuesPlan Plan(const QStringList &names, const QList<Change> &values) const
    {
        // Reads the register afresh on each call, so a test that changes the register must call
        // WriteMgr before this.
        return ValuesPlan(ConfigurationList(TIniFile(MgrPath())), names, values);
    }
    // Takes a finished plan and does not build it again, which lets a test change files after they
    // were read and see whether the write notices.
    ValuesReport Write(const ValuesPlan &plan)
    {
        Backups backups = MakeBackups();
        return WriteValues(plan, backups, {.reason = U8("перед записью [SOUND]DEVICE в конфигурации")});
    }
    // A failing QCOMPARE returns from this helper only. The failure is still recorded, but the
    // calling test goes on.
    void CheckUsersOwnUntouched() const
    {
        for (const QString &own : kUsersOwn)
            QCOMPARE(ReadBytes(AircraftPath(own)), QByteArray("[SOUND]\r\nDEVICE=Speakers\r\n"));
    }
    // The files of the backup folder's copies, by the file each copies.
    QStringList CopiedFiles()
    {
        QStringList copied;
        for (const BackupRecord &record : MakeBackups().Records())
            copied.append(QFileInfo(record.original).fileName());
        // Sorted, so that expected lists need not follow the order of the records. Repeated names
        // stay, which lets the rotation test count the copies of each file.
        copied.sort();
        return copied;
    }
};

// Keeps the order of the report's files, so a test can compare a whole command by position, such
// as the damaged An-2 at index 1.
QList<Outcome> Outcomes(const ValuesReport &report)
{
    QList<Outcome> outcomes;
    for (const ValuesReport::File &file : report.files)
        outcomes.append(file.outcome);
    return outcomes;
}

// A second name of the file at path, as a user makes one.
bool MakeHardLink(const QString &path, const QString &second)
{
#ifdef Q_OS_WIN
    // The Windows call takes the new name first and the existing file second, the reverse of link
    // below.
    return CreateHardLinkW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(second).utf16()),
                           reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()), nullptr);
#else
    // The existing file comes first here, and 0 means success.
    return link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) == 0;
#endif
}

// Takes away every write permission. As QVERIFY returns from this function only, a failure here
// does not stop the test that called it.
void MakeReadOnly(const QString &path)
{
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther));
}

}  // namespace

class TestConfigurationValues : public QObject {
    Q_OBJECT

private slots:
    void parsesSettingValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // clang-format off
        QTest::newRow("plain") << "[SOUND]DEVICE=Headset" << true << "SOUND" << "DEVICE" << "Headset";
        // The first equals sign after the section ends the key, and later ones belong to the
        // value: AXIS takes X=1,Y=2 whole.
        QTest::newRow("value holds =") << "[JOYSTICK]AXIS=X=1,Y=2" << true << "JOYSTICK" << "AXIS" << "X=1,Y=2";
        QTest::newRow("empty value") << "[SOUND]DEVICE=" << true << "SOUND" << "DEVICE" << "";
        QTest::newRow("value kept as it is") << "[SOUND]DEVICE= a b " << true << "SOUND" << "DEVICE" << " a b ";
        QTest::newRow("Cyrillic") << U8("[Звук]Устройство=Наушники") << true << U8("Звук") << U8("Устройство") << U8("Наушники");
        // The first closing bracket ends the section, so A is the section and the second bracket
        // stays in the key B]C.
        QTest::newRow("] in the key part") << "[A]B]C=1" << true << "A" << "B]C" << "1";
        QTest::newRow("no bracket") << "SOUND]DEVICE=1" << false << "" << "" << "";
        QTest::newRow("no closing bracket") << "[SOUND DEVICE=1" << false << "" << "" << "";
        QTest::newRow("no =") << "[SOUND]DEVICE" << false << "" << "" << "";
        // A section or key made only of blanks counts as empty and is refused, while blanks in a
        // value are kept, as the row with " a b " shows.
        QTest::newRow("empty section") << "[ ]DEVICE=1" << false << "" << "" << "";
        QTest::newRow("empty key") << "[SOUND] =1" << false << "" << "" << "";
        // The equals sign is looked for only after the closing bracket. Here nothing but C follows
        // it, so there is no key and value to split.
        QTest::newRow("= only in the section") << "[A=B]C" << false << "" << "" << "";
        // clang-format on
    }
    void parsesSettingValues()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto parsed = ParseSettingValue(text);
        QCOMPARE(parsed.has_value(), valid);
        // An invalid row ends here, since parsed is empty and must not be dereferenced below.
        if (!valid)
            return;
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(parsed->section, section);
        QCOMPARE(parsed->key, key);
        QCOMPARE(parsed->value, value);
    }

    // Each file keeps its encoding and line ends and every byte but the key's; a missing key
    // joins its section, a missing section comes last.
    void writesEachFileInItsOwnForm_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<qsizetype>("keys");
        const QString text = "[SOUND]\r\nDEVICE=Speakers\r\n[DISPLAY]\r\nWIDTH=1920\r\n";
        const QString lf = QString(text).replace("\r\n", "\n");
        const QByteArray bom = "\xEF\xBB\xBF";
        // clang-format off
        QTest::newRow("UTF-8, CRLF, key present") << text.toUtf8() << "[SOUND]DEVICE=Headset" << QString(text).replace("Speakers", "Headset").toUtf8() << qsizetype(1);
        // The new key goes to the end of its own section, after DEVICE and before [DISPLAY], with
        // the LF the file uses and not CRLF.
        QTest::newRow("UTF-8, LF, key absent") << lf.toUtf8() << "[SOUND]VOLUME=70" << QString(lf).replace("Speakers\n", "Speakers\nVOLUME=70\n").toUtf8() << qsizetype(1);
        // Section and key are found in any letter case, and the file's own spelling stays: the
        // result still says [SOUND] and DEVICE.
        QTest::newRow("UTF-8, key in other case") << text.toUtf8() << "[sound]device=Headset" << QString(text).replace("Speakers", "Headset").toUtf8() << qsizetype(1);
        QTest::newRow("UTF-8 with BOM, section absent") << bom + text.toUtf8() << "[JOYSTICK]AXIS_X=2" << bom + (text + "[JOYSTICK]\r\nAXIS_X=2\r\n").toUtf8() << qsizetype(1);
        QTest::newRow("UTF-8 with BOM, Cyrillic value") << bom + text.toUtf8() << U8("[SOUND]DEVICE=Наушники") << bom + QString(text).replace("Speakers", U8("Наушники")).toUtf8() << qsizetype(1);
        QTest::newRow("UTF-16LE, CRLF, key present") << Utf16LE(u'\xFEFF' + text) << U8("[SOUND]DEVICE=Наушники") << Utf16LE(u'\xFEFF' + QString(text).replace("Speakers", U8("Наушники"))) << qsizetype(1);
        QTest::newRow("UTF-16LE, LF, section absent") << Utf16LE(u'\xFEFF' + lf) << "[JOYSTICK]AXIS_X=2" << Utf16LE(u'\xFEFF' + lf + "[JOYSTICK]\nAXIS_X=2\n") << qsizetype(1);
        // The comment line fixes the encoding. In Windows-1251 its two letters are the bytes DF
        // EA; DF would open a two-byte UTF-8 character, but EA cannot continue one, so the file is
        // not valid UTF-8. Without that line the text before the change would be plain ASCII, the
        // same bytes in both encodings.
        QTest::newRow("Windows-1251, CRLF, Cyrillic value") << Cp1251(U8("; Як\r\n") + text) << U8("[SOUND]DEVICE=Наушники") << Cp1251(U8("; Як\r\n") + QString(text).replace("Speakers", U8("Наушники"))) << qsizetype(1);
        // DISPLAY is the last section, so the end of the section is also the end of the file and
        // the key is simply appended.
        QTest::newRow("Windows-1251, LF, key absent") << Cp1251(U8("; Як\n") + lf) << "[DISPLAY]HEIGHT=1080" << Cp1251(U8("; Як\n") + lf + "HEIGHT=1080\n") << qsizetype(1);
        // clang-format on
    }
    void writesEachFileInItsOwnForm()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, setting);
        QFETCH(QByteArray, after);
        QFETCH(qsizetype, keys);
        ValuesFixture f;
        // Must come before the plan, which reads the file. The other two files keep the fixture's
        // content and show that a command for An-2 reaches no further.
        WriteBytes(f.AircraftPath("an2.cfg"), before);
        const ValuesPlan plan = f.Plan({"An-2"}, {*ParseSettingValue(setting)});
        QCOMPARE(plan.Files().size(), 1);
        QCOMPARE(plan.Files()[0].refusal, QString());
        QCOMPARE(plan.Files()[0].changing, keys);

        const ValuesReport report = f.Write(plan);
        QVERIFY(report.AllWritten());
        QCOMPARE(Outcomes(report), QList<Outcome>{Outcome::Changed});
        QCOMPARE(ReadBytes(f.AircraftPath("an2.cfg")), after);
        // Its copy holds what it was.
        const QList<BackupRecord> copies = f.MakeBackups().Records();
        QCOMPARE(copies.size(), 1);
        // The copy is compared byte for byte, so it must keep the old encoding, byte order mark
        // and line ends too.
        QCOMPARE(ReadBytes(f.MakeBackups().PathOf(copies[0])), before);
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), ValuesFixture::kSound);
        f.CheckUsersOwnUntouched();
    }

    // A file that holds every value already is neither copied nor written.
    void leavesFilesHoldingTheValuesAlone()
    {
        ValuesFixture f;
        // Quotes and blanks of its own: it reads as asked all the same.
        WriteBytes(f.AircraftPath("cessna.cfg"), "[SOUND]\r\ndevice = \"Headset\"\r\nVOLUME= 80 \r\n");
        const QList<Change> values = {{"SOUND", "DEVICE", "Headset"}, {"SOUND", "VOLUME", "80"}};
        const ValuesPlan plan = f.Plan({"Yak", "An-2", "Cessna"}, values);
        // Yak and An-2 differ in DEVICE; Cessna already holds both values, so two of the three
        // files need writing.
        QCOMPARE(plan.Changing(), 2);
        QVERIFY(plan.Files()[2].HoldsAll());
        QCOMPARE(plan.Files()[0].changing, 1);  // VOLUME is 80 already

        const ValuesReport report = f.Write(plan);
        QVERIFY(report.AllWritten());
        // A file left alone because it already holds the values counts as success: AllWritten is
        // true with an Equal among the outcomes.
        QCOMPARE(Outcomes(report), (QList<Outcome>{Outcome::Changed, Outcome::Changed, Outcome::Equal}));
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")),
                 QByteArray("[SOUND]\r\ndevice = \"Headset\"\r\nVOLUME= 80 \r\n"));
        QCOMPARE(f.CopiedFiles(), (QStringList{"an2.cfg", "yak.cfg"}));
        QVERIFY(ReadBytes(f.AircraftPath("yak.cfg")).contains("DEVICE=Headset\r\nVOLUME=80\r\n"));
    }

    // Names that share a file (by its name or a link to it) write it once, after one copy.
    void writesASharedFileOnce()
    {
        ValuesFixture f;
        // Yak and the fourth name share yak.cfg. The last name differs from Yak only in case and
        // points to other.cfg, a file that is never made: were it looked up as an entry of its
        // own, the plan would meet a missing file.
        QStringList names = {"Yak", "An-2", "Cessna", U8("Як (второй)"), "yak"};
        QStringList files = {"yak.cfg", "an2.cfg", "cessna.cfg", "yak.cfg", "other.cfg"};
#ifndef Q_OS_WIN  // Wine makes no symbolic links
        QVERIFY(QFile::link(f.AircraftPath("cessna.cfg"), f.AircraftPath("link.cfg")));
        names.append("Link");
        files.append("link.cfg");
#endif
        f.WriteMgr(names, files);
        const ValuesPlan plan = f.Plan(names, {{"SOUND", "DEVICE", "Headset"}});
        QCOMPARE(plan.Files().size(), 3);  // "yak" reads as Yak: the first of the name counts
        QCOMPARE(plan.Files()[0].names, (QStringList{"Yak", U8("Як (второй)")}));
#ifndef Q_OS_WIN
        // The link is resolved to its target before names are grouped, so Link joins Cessna and
        // does not become a fourth file.
        QCOMPARE(plan.Files()[2].names, (QStringList{"Cessna", "Link"}));
#endif
        const ValuesReport report = f.Write(plan);
        QVERIFY(report.AllWritten());
        QCOMPARE(f.CopiedFiles(), (QStringList{"an2.cfg", "cessna.cfg", "yak.cfg"}));
        // The write must go to the link's target: a rename over the link itself would turn it into
        // an ordinary file. The second condition is for Windows, where no link was made.
        QVERIFY(QFileInfo(f.AircraftPath("link.cfg")).isSymLink() || !QFileInfo::exists(f.AircraftPath("link.cfg")));
        QVERIFY(ReadBytes(f.AircraftPath("cessna.cfg")).contains("DEVICE=Headset"));
    }

    // One file that cannot be written stops the whole command before anything is written.
    void refusesTheWholeCommandForOneFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing" << U8("файла нет");
        QTest::newRow("a folder") << "folder" << U8("на месте файла папка");
        QTest::newRow("read-only") << "read-only" << U8("только для чтения");
        QTest::newRow("half a UTF-16 unit") << "odd" << U8("нечётное число байт");
        // No reason is given because an unknown name has no file to carry one; the test looks for
        // it in report.unknown instead.
        QTest::newRow("unknown name") << "unknown" << QString();
    }
    void refusesTheWholeCommandForOneFile()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        ValuesFixture f;
        const QString an2 = f.AircraftPath("an2.cfg");
        QStringList names = {"Yak", "An-2", "Cessna"};
        // The damage comes before the plan, so the plan itself has to find it. In the "odd" case a
        // single byte after UTF-16 text leaves half a unit at the end.
        if (damage == "missing")
            QFile::remove(an2);
        else if (damage == "folder")
            QFile::remove(an2), QDir().mkpath(an2);
        else if (damage == "read-only")
            MakeReadOnly(an2);
        else if (damage == "odd")
            WriteBytes(an2, Utf16LE(u'\xFEFF' + QString("[SOUND]\r\n")) + "x");
        else
            names.append("Tu-2");
        // Only a regular file has bytes to compare; in the missing and folder cases this stays
        // empty and the comparison below is skipped by the same check.
        const QByteArray an2Before = QFileInfo(an2).isFile() ? ReadBytes(an2) : QByteArray();

        const ValuesPlan plan = f.Plan(names, {{"SOUND", "DEVICE", "Headset"}});
        QVERIFY(plan.AnyRefused());
        // Written in spite of the refusal, to show that WriteValues itself turns down such a plan
        // and does not rely on its caller to ask AnyRefused first.
        const ValuesReport report = f.Write(plan);
        QVERIFY(!report.AllWritten());
        QVERIFY(!report.failure.isEmpty());
        if (damage == "unknown") {
            QCOMPARE(report.unknown, QStringList{"Tu-2"});
        } else {
            QCOMPARE(report.files[1].outcome, Outcome::Refused);
            QVERIFY2(report.files[1].reason.contains(reason), qPrintable(report.files[1].reason));
        }
        for (const QString &file : {"yak.cfg", "cessna.cfg"})
            QCOMPARE(ReadBytes(f.AircraftPath(file)), ValuesFixture::kSound);
        if (QFileInfo(an2).isFile())
            QCOMPARE(ReadBytes(an2), an2Before);
        // No copies either: a refused command must not fill the backup folder or push older copies
        // out of it.
        QCOMPARE(f.CopiedFiles(), QStringList());
        f.CheckUsersOwnUntouched();
    }

    // A file that cannot take its new bytes, or changed since it was read, stops the command
    // before any file is replaced or copied.
    void writesNothingWhenAFileFailsBeforeTheRenames_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only in the middle") << "read-only" << U8("только для чтения");
        QTest::newRow("changed since it was read") << "changed" << U8("изменился после того, как его прочитали");
        QTest::newRow("removed since it was read") << "removed" << U8("не читается");
    }
    void writesNothingWhenAFileFailsBeforeTheRenames()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        ValuesFixture f;
        const QString an2 = f.AircraftPath("an2.cfg");
        const ValuesPlan plan = f.Plan({"Yak", "An-2", "Cessna"}, {{"SOUND", "DEVICE", "Headset"}});
        // Shows that the plan was good when it was made, so the refusal below can come only from
        // the damage done after it.
        QVERIFY(!plan.AnyRefused());
        QByteArray an2After = ValuesFixture::kSound;
        if (damage == "read-only") {
            MakeReadOnly(an2);
        } else if (damage == "changed") {
            an2After = "[SOUND]\r\nDEVICE=Edited by hand\r\n";
            WriteBytes(an2, an2After);
        } else {
            QFile::remove(an2);
            // What ReadBytes gives for a file that does not exist, so the comparison below also
            // proves that the command did not bring the file back.
            an2After = "<missing>";
        }
        // Taken after the damage and with hidden files included, so that a temporary file left
        // beside the configurations would show up when the list is compared again.
        const QStringList filesBefore = QDir(f.AircraftDir()).entryList(QDir::Files | QDir::Hidden);

        const ValuesReport report = f.Write(plan);
        QVERIFY(!report.AllWritten());
        // Yak comes before the damaged file and is still NotWritten: all files are checked and
        // their new bytes prepared before the first one is replaced.
        QCOMPARE(Outcomes(report), (QList<Outcome>{Outcome::NotWritten, Outcome::Refused, Outcome::NotWritten}));
        QVERIFY2(report.files[1].reason.contains(reason), qPrintable(report.files[1].reason));
        QVERIFY2(report.failure.contains(an2), qPrintable(report.failure));
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), ValuesFixture::kSound);
        QCOMPARE(ReadBytes(an2), an2After);
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")), ValuesFixture::kSound);
        QCOMPARE(f.CopiedFiles(), QStringList());
        QCOMPARE(QDir(f.AircraftDir()).entryList(QDir::Files | QDir::Hidden), filesBefore);  // no new bytes left
        f.CheckUsersOwnUntouched();
    }

    // A file that cannot be renamed into place once others are puts those back from the bytes
    // their copies hold.
    void putsBackWhatItReplacedWhenARenameFails()
    {
        ValuesFixture f;
        const QString an2 = f.AircraftPath("an2.cfg");
        const ValuesPlan plan = f.Plan({"Yak", "An-2", "Cessna"}, {{"SOUND", "DEVICE", "Headset"}});
        Backups backups = f.MakeBackups();
        QStringList placed;
        const ValuesReport report =
            WriteValues(plan, backups,
                        {.reason = "test", .written = [&](const QString &file) {
                             placed.append(QFileInfo(file).fileName());
                             if (placed.size() == 1) {  // a folder that is not empty takes the place of the next file
                                 QVERIFY(QFile::remove(an2));
                                 QVERIFY(QDir().mkpath(an2 + "/inside"));
                             }
                         }});
        QVERIFY(!report.AllWritten());
        // Yak was replaced and restored, An-2 is the one that failed, and Cessna was never
        // reached.
        QCOMPARE(Outcomes(report), (QList<Outcome>{Outcome::PutBack, Outcome::Refused, Outcome::NotWritten}));
        QVERIFY2(report.failure.contains(an2), qPrintable(report.failure));
        QCOMPARE(placed, (QStringList{"yak.cfg", "yak.cfg"}));  // written, then put back
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), ValuesFixture::kSound);
        QCOMPARE(ReadBytes(f.AircraftPath("cessna.cfg")), ValuesFixture::kSound);
        // The copies were kept before the first rename: they say what each file was.
        QCOMPARE(f.CopiedFiles(), (QStringList{"an2.cfg", "cessna.cfg", "yak.cfg"}));
        f.CheckUsersOwnUntouched();
    }

    // Names of one file that a rename would part: another hard link of it, registered or the
    // user's own. The command refuses before it writes anything.
    void refusesAFileWithOtherNames_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("the user's own second name") << false;
        QTest::newRow("a second configuration") << true;
    }
    void refusesAFileWithOtherNames()
    {
        QFETCH(bool, registered);
        ValuesFixture f;
        const QString yak = f.AircraftPath("yak.cfg"), second = f.AircraftPath("yak-hard.cfg");
        // Both names now lead to the same data. Replacing yak.cfg by a rename would give that name
        // a new file and leave yak-hard.cfg with the old values.
        QVERIFY(MakeHardLink(yak, second));
        if (registered)
            f.WriteMgr({"Yak", "An-2", "Cessna", "Yak 2"}, {"yak.cfg", "an2.cfg", "cessna.cfg", "yak-hard.cfg"});
        const QStringList names = registered ? QStringList{"Yak", "An-2", "Yak 2"} : QStringList{"Yak", "An-2"};
        const ValuesPlan plan = f.Plan(names, {{"SOUND", "DEVICE", "Headset"}});
        QVERIFY(plan.AnyRefused());
        // Two registered names of one file are gathered into one entry, as with a symbolic link,
        // but a hard link is refused all the same: a rename can serve only one of the names.
        QCOMPARE(plan.Files()[0].names, registered ? (QStringList{"Yak", "Yak 2"}) : QStringList{"Yak"});
        QVERIFY2(plan.Files()[0].refusal.contains(U8("жёсткие ссылки")), qPrintable(plan.Files()[0].refusal));
        const ValuesReport report = f.Write(plan);
        QVERIFY(!report.AllWritten());
        for (const QString &file : {"yak.cfg", "yak-hard.cfg", "an2.cfg"})
            QCOMPARE(ReadBytes(f.AircraftPath(file)), ValuesFixture::kSound);
        QVERIFY(SameFile(yak, second));  // still one file
        QCOMPARE(f.CopiedFiles(), QStringList());
    }

    // A register line edited by hand to reach outside the aircraft folder is refused, as an
    // import refuses it; the file outside stays as it is.
    void refusesAFileOutsideTheAircraftFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("the folder above") << "../outside.cfg";
        // Outside Windows a backslash is an ordinary character in a file name, yet the row expects
        // a refusal on every platform.
        QTest::newRow("a Windows path") << "..\\outside.cfg";
        QTest::newRow("the folder itself") << ".";
    }
    void refusesAFileOutsideTheAircraftFolder()
    {
        QFETCH(QString, fileName);
        ValuesFixture f;
        const QString outside = f.Path("outside.cfg");
        // The outside file exists and holds ordinary settings, so a missing or unreadable file
        // cannot be what causes the refusal.
        WriteBytes(outside, ValuesFixture::kSound);
        f.WriteMgr({"Yak", U8("Чужой")}, {"yak.cfg", fileName});
        const ValuesPlan plan = f.Plan({"Yak", U8("Чужой")}, {{"SOUND", "DEVICE", "Headset"}});
        QVERIFY(plan.AnyRefused());
        QVERIFY2(plan.Files()[1].refusal.contains(U8("не должно содержать папок")),
                 qPrintable(plan.Files()[1].refusal));
        QVERIFY(!f.Write(plan).AllWritten());
        QCOMPARE(ReadBytes(outside), ValuesFixture::kSound);
        QCOMPARE(ReadBytes(f.AircraftPath("yak.cfg")), ValuesFixture::kSound);
    }

    // A copy that cannot be made stops the command before any file is written, and leaves no
    // copy of the others behind.
    void writesNothingWhenACopyCannotBeMade()
    {
        ValuesFixture f;
        const ValuesPlan plan = f.Plan({"Yak", "An-2", "Cessna"}, {{"SOUND", "DEVICE", "Headset"}});
        // An ordinary file at the backup folder's path keeps the folder from being made, so the
        // first copy fails whatever the permissions of the user running the test.
        WriteBytes(f.Path(U8("Резервные копии")), "a file where the folder would be");
        const ValuesReport report = f.Write(plan);
        QVERIFY(!report.AllWritten());
        QVERIFY2(report.failure.contains(U8("резервную копию")), qPrintable(report.failure));
        // No configuration file is at fault, so none is Refused; the cause stands only in the
        // failure text of the whole report.
        QCOMPARE(Outcomes(report), (QList<Outcome>{Outcome::NotWritten, Outcome::NotWritten, Outcome::NotWritten}));
        for (const QString &file : {"yak.cfg", "an2.cfg", "cessna.cfg"})
            QCOMPARE(ReadBytes(f.AircraftPath(file)), ValuesFixture::kSound);
    }

    // The copies of many files are kept in one write of the list, and rotate as any other.
    void rotatesTheCopiesOfEachFile()
    {
        ValuesFixture f;
        for (int round = 0; round < 4; ++round) {
            // Made anew in each round with a limit of 2, so rotation has to work from the records
            // stored by earlier rounds.
            Backups backups(f.Path(U8("Резервные копии")), 2, f.platform);
            // The rounds write 10, 11, 12 and 13. Each value differs from the one before; a
            // repeated value would leave the file alone and make no copy.
            const ValuesPlan plan = f.Plan({"Yak", "An-2"}, {{"SOUND", "VOLUME", QString::number(10 + round)}});
            QVERIFY(WriteValues(plan, backups, {.reason = "test"}).AllWritten());
        }
        QCOMPARE(f.CopiedFiles(), (QStringList{"an2.cfg", "an2.cfg", "yak.cfg", "yak.cfg"}));
        // A copy holds the value from before its round: 80, 10, 11 and 12 in turn. The text looked
        // for matches the last three but not 80, so the copy from the first round must be gone.
        for (const BackupRecord &record : f.MakeBackups().Records())
            QVERIFY(ReadBytes(f.MakeBackups().PathOf(record)).contains("VOLUME=1"));  // rounds 1 and 2 before 3 and 4
    }
};

HANGARSET_RUSSIAN_GUILESS_TEST_MAIN(TestConfigurationValues)
#include "tst_configurationvalues.moc"
