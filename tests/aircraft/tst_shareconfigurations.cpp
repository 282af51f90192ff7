/*
 * Checks importing a user's configuration file into the aircraft directory and exporting a
 * registered one out of it. Each test makes a Setup, which builds a temporary folder with
 * MgrConfig.ini, one registered aircraft file and a downloads folder, then calls
 * ImportConfiguration or ExportConfiguration. The outcome is judged by the raw bytes on disk, the
 * register's text and the backup records. Failing calls must leave the register and the aircraft
 * files as they were.
 */
#include "aircraft/Register.h"
#include "aircraft/ShareConfigurations.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/RecordingPlatform.h"
#include "support/ThrownMessage.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// MgrConfig.ini registering "Як-52" with yak.cfg in the aircraft directory, and a folder of
// the user's with files to take in.
struct Setup {
    // Has to be declared before mgrIni, whose initializer calls MgrPath() and through it uses this
    // folder. The folder is deleted with the Setup.
    QTemporaryDir dir;
    RecordingPlatform platform;
    // Bound to the path before the constructor body has written the file, so the tests depend on
    // its contents being read later.
    TIniFile mgrIni{MgrPath()};
    static inline const QByteArray kYak = "[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=21\r\n";

    explicit Setup(bool withDirectory = true)
    {
        QDir().mkpath(AircraftDir());
        QDir().mkpath(UserDir());
        WriteBytes(Aircraft("yak.cfg"), kYak);
        QString text = U8("[Конфиги ЛА]\r\nЯк-52=yak.cfg\r\n[Настройки Манегера]\r\nНомер ini=0\r\n");
        // Without the directory the whole section is left out, yet yak.cfg still lies on disk, so
        // a refusal can only come from the missing setting.
        if (withDirectory)
            text += U8("[Пути к папкам и файлам]\r\nДирректория c конфигами ЛА=") + AircraftDir() + "\r\n";
        WriteBytes(MgrPath(), text.toUtf8());
    }

    // Native separators make these paths match the ones the tests look for in messages and in
    // MgrConfig.ini.
    QString Path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
    QString MgrPath() const { return Path("MgrConfig.ini"); }
    QString AircraftDir() const { return Path("aircraft"); }
    QString UserDir() const { return Path("downloads"); }
    QString Aircraft(const QString &file) const { return NativePaths::Join(AircraftDir(), file); }
    QString UserFile(const QString &file) const { return NativePaths::Join(UserDir(), file); }
    QStringList AircraftFiles() const { return QDir(AircraftDir()).entryList(QDir::Files, QDir::Name); }
    // The fallback text tells a name with no line from a name registered with an empty file name.
    QString Registered(const QString &name) const { return mgrIni.ReadString(U8("Конфиги ЛА"), name, "<none>"); }
    QList<BackupRecord> Copies() { return StoredBackups(mgrIni, platform).Records(); }
};

QByteArray Cp1251(const char *utf8) { return *AnsiCodePage::Encode(QString::fromUtf8(utf8)); }

// Bytes with NULs among them.
template <std::size_t N>
QByteArray Raw(const char (&bytes)[N])
{
    // N counts the terminating NUL of the literal, so it is taken off: Raw("A\0B") has N = 4 and
    // gives 3 bytes. Building from a plain pointer would stop at the first NUL and give 1.
    return QByteArray(bytes, N - 1);
}

}  // namespace

class TestShareConfigurations : public QObject {
    Q_OBJECT
private slots:
    // Whatever the encoding and line ends, the file is taken in byte for byte: no tuned key
    // is added and no line end changed; the name is registered with its file.
    void importKeepsEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const char *text =
            "[DISPLAY]\r\n; Ту-154, мои настройки\r\nTEXTURE_MAX_LOAD=1024\r\n[CONTROLS]\r\nPAN_RATE=300\r\n";
        const QString crlf = QString::fromUtf8(text);
        // replace() changes the string it is called on, so it works on a copy and crlf stays
        // usable for the rows below.
        const QString lf = QString(crlf).replace("\r\n", "\n");
        QTest::newRow("Windows-1251, CRLF") << Cp1251(text);
        QTest::newRow("Windows-1251, LF") << *AnsiCodePage::Encode(lf);
        QTest::newRow("UTF-8, LF") << lf.toUtf8();
        // The three bytes are the UTF-8 byte order mark. They have to reach the copy as well, as
        // do the two-byte marks of the UTF-16 rows.
        QTest::newRow("UTF-8 with a mark, CRLF") << "\xEF\xBB\xBF" + crlf.toUtf8();
        QTest::newRow("UTF-16LE, CRLF") << "\xFF\xFE" + Utf16LE(crlf);
        QTest::newRow("UTF-16BE, LF") << "\xFE\xFF" + Utf16BE(lf);
        // Holds CRLF, LF and a lone CR, and its last line has no end, so reading it as lines and
        // writing it back in one style would change the bytes.
        QTest::newRow("mixed line ends, no end at the end") << QByteArray("[A]\r\nK=1\nL=2\rM=3");
        // A section header alone is enough to be accepted; no key and no line end is required.
        QTest::newRow("a section and nothing else") << QByteArray("[CONTROLS]");
    }

    void importKeepsEveryByte()
    {
        QFETCH(QByteArray, bytes);
        Setup s;
        WriteBytes(s.UserFile("tu154.cfg"), bytes);
        // The arguments in braces are the picked file, the name to register and the file name to
        // use in the aircraft directory, which need not be the picked one.
        ImportConfiguration(s.mgrIni, s.platform, {s.UserFile("tu154.cfg"), U8("Ту-154"), U8("ту154.cfg")});
        QCOMPARE(ReadBytes(s.Aircraft(U8("ту154.cfg"))), bytes);
        QCOMPARE(ReadBytes(s.UserFile("tu154.cfg")), bytes);
        // The new line follows the last one of the register section, not the end of the file, and
        // the selected position stays 0.
        QCOMPARE(ReadBytes(s.MgrPath()),
                 (U8("[Конфиги ЛА]\r\nЯк-52=yak.cfg\r\nТу-154=ту154.cfg\r\n[Настройки Манегера]\r\nНомер ini=0\r\n"
                     "[Пути к папкам и файлам]\r\nДирректория c конфигами ЛА=") +
                  s.AircraftDir() + "\r\n")
                     .toUtf8());
        // No file was replaced, so there was nothing to back up.
        QVERIFY(s.Copies().isEmpty());
    }

    // What cannot become a configuration is refused before anything is written.
    void importRefusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // of the file picked, downloads/picked.cfg
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("withDirectory");
        QTest::addColumn<QString>("reason");
        const QByteArray good = "[CONTROLS]\r\nPAN_RATE=300\r\n";
        // clang-format off
        QTest::newRow("empty") << QByteArray() << "Tu" << "tu.cfg" << true << U8("файл пустой");
        // The bytes include "[A]" on purpose: a search for a section alone would accept them, so
        // the refusal has to come from the content not being text.
        QTest::newRow("a picture") << Raw("\x89PNG\r\n\x1a\n\0\0\0\rIHDR[A]\r\n") << "Tu" << "tu.cfg" << true << U8("это не текстовый файл настроек");
        // After the mark come "[", "A", "]" and a NUL character, two bytes each. Zero bytes are
        // normal in UTF-16, so what counts is a whole character that is zero.
        QTest::newRow("NUL in UTF-16") << Raw("\xFF\xFE[\0A\0]\0\0\0") << "Tu" << "tu.cfg" << true << U8("это не текстовый файл настроек");
        // Two bytes of mark, ten for the five characters and one extra make 13, which cannot be
        // split into pairs.
        QTest::newRow("UTF-16 with an odd byte") << "\xFF\xFE" + Utf16LE("[A]\r\n") + "x" << "Tu" << "tu.cfg" << true << U8("нечётное число байт");
        // The brackets stand inside a comment line, so they do not count as a section header.
        QTest::newRow("text without a section") << QByteArray("PAN_RATE=300\r\n; [A] is no header\r\n") << "Tu" << "tu.cfg" << true << U8("в файле нет ни одной секции [...]");
        // Written as Tu=154=tu.cfg, the line would read back as the name "Tu" with the value
        // "154=tu.cfg".
        QTest::newRow("a name a line cannot hold") << good << "Tu=154" << "tu.cfg" << true << U8("знак \"=\"");
        QTest::newRow("an empty name") << good << "" << "tu.cfg" << true << U8("название конфигурации пустое");
        QTest::newRow("an empty file name") << good << "Tu" << "" << true << U8("имя файла пустое");
        QTest::newRow("a file name with a folder") << good << "Tu" << "../tu.cfg" << true << U8("не должно содержать папок");
        // A backslash is refused just as "/" is, even where the file system would allow it inside
        // a file name.
        QTest::newRow("a file name with a Windows folder") << good << "Tu" << "sub\\tu.cfg" << true << U8("не должно содержать папок");
        QTest::newRow("no aircraft directory saved") << good << "Tu" << "tu.cfg" << false << U8("не указана папка конфигов ЛА");
        // clang-format on
    }

    void importRefusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QFETCH(bool, withDirectory);
        QFETCH(QString, reason);
        Setup s(withDirectory);
        WriteBytes(s.UserFile("picked.cfg"), bytes);
        const QByteArray mgrBefore = ReadBytes(s.MgrPath());
        const auto thrown = ThrownMessage([&] {
            ImportConfiguration(s.mgrIni, s.platform, {s.UserFile("picked.cfg"), name, fileName});
        });
        QVERIFY2(thrown, "imported");
        // The message names the picked file by its full path, and the reason is looked for
        // separately, so only its key words are fixed.
        QVERIFY2(thrown->startsWith(U8("Нельзя импортировать \"%1\"").arg(s.UserFile("picked.cfg"))),
                 qPrintable(*thrown));
        QVERIFY2(thrown->contains(reason), qPrintable(*thrown));
        QCOMPARE(ReadBytes(s.MgrPath()), mgrBefore);
        QCOMPARE(s.AircraftFiles(), QStringList{"yak.cfg"});
        QVERIFY(QDir(s.dir.path()).entryList(QDir::Files).contains("MgrConfig.ini"));
        // The three entries are MgrConfig.ini, aircraft and downloads.
        QCOMPARE(QDir(s.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);  // no backup folder
    }

    // As creation: the file it replaces is kept among the backups first, and a name that is
    // registered in another letter case keeps its line and spelling and gets the new file.
    void importOverAnExistingFileKeepsItFirst()
    {
        Setup s;
        const QByteArray other = "[DISPLAY]\nTEXTURE_MAX_LOAD=2048\n";
        WriteBytes(s.UserFile("yak.cfg"), other);
        ImportConfiguration(s.mgrIni, s.platform, {s.UserFile("yak.cfg"), U8("як-52"), "yak.cfg"});
        QCOMPARE(ReadBytes(s.Aircraft("yak.cfg")), other);
        // The "[" right after the line shows that no second line was added for the lower-case
        // spelling.
        QVERIFY(ReadBytes(s.MgrPath()).startsWith(U8("[Конфиги ЛА]\r\nЯк-52=yak.cfg\r\n[").toUtf8()));
        const QList<BackupRecord> copies = s.Copies();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies[0].original, FullPath(s.Aircraft("yak.cfg")));
        // The reason carries the registered spelling, although the import asked for "як-52".
        QVERIFY2(copies[0].reason.contains(U8("Як-52")), qPrintable(copies[0].reason));
        // The backup must hold the bytes from before the import, which shows that it was taken
        // ahead of the overwrite.
        QCOMPARE(ReadBytes(StoredBackups(s.mgrIni, s.platform).PathOf(copies[0])), Setup::kYak);
    }

    // When the name cannot be registered, the file just made is removed and the one it
    // replaced is put back.
    void failedRegistrationUndoesTheCopy()
    {
        Setup s;
        WriteBytes(s.UserFile("new.cfg"), "[A]\r\nK=1\r\n");
        // Only MgrConfig.ini becomes read-only. The aircraft directory stays writable, so the file
        // can be copied and the failure comes at the registration.
        QFile::setPermissions(s.MgrPath(), QFileDevice::ReadOwner);
        // new.cfg does not exist yet, so undoing means removing it; yak.cfg does exist, so undoing
        // means restoring its old bytes.
        for (const QString fileName : {"new.cfg", "yak.cfg"}) {
            const auto thrown = ThrownMessage([&] {
                ImportConfiguration(s.mgrIni, s.platform, {s.UserFile("new.cfg"), "New", fileName});
            });
            QVERIFY2(thrown, "registered in a read-only file");
            QVERIFY2(thrown->contains(s.MgrPath()), qPrintable(*thrown));
        }
        // Writing is allowed again so that the temporary folder can be deleted on systems that
        // refuse to remove read-only files.
        QFile::setPermissions(s.MgrPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(s.AircraftFiles(), QStringList{"yak.cfg"});
        QCOMPARE(ReadBytes(s.Aircraft("yak.cfg")), Setup::kYak);
        QCOMPARE(s.Registered("New"), QString("<none>"));
    }

    // The copy is the file as it lies on disk, byte for byte; a file it replaces is kept.
    void exportCopiesTheFileAsItIs()
    {
        Setup s;
        // Mixed line ends, a Cyrillic comment, quoted blanks and no final line end are all details
        // that parsing and rewriting the settings could lose.
        const QByteArray yak = Cp1251("[TERRAIN]\nTERRAIN_MAX_VERTEX_LEVEL=21\n; Як\r\nX=\"  y \"");
        WriteBytes(s.Aircraft("yak.cfg"), yak);
        ExportConfiguration(s.mgrIni, s.platform, U8("як-52"), s.UserFile("shared.cfg"));
        QCOMPARE(ReadBytes(s.UserFile("shared.cfg")), yak);
        // shared.cfg did not exist before, so no backup is made for it.
        QVERIFY(s.Copies().isEmpty());

        WriteBytes(s.UserFile("mine.cfg"), "mine");
        ExportConfiguration(s.mgrIni, s.platform, U8("Як-52"), s.UserFile("mine.cfg"));
        QCOMPARE(ReadBytes(s.UserFile("mine.cfg")), yak);
        QCOMPARE(s.Copies().size(), 1);
        // The record belongs to the user's own file outside the aircraft directory: an export
        // protects what it overwrites there too.
        QCOMPARE(ReadBytes(StoredBackups(s.mgrIni, s.platform).PathOf(s.Copies()[0])), QByteArray("mine"));
        QCOMPARE(ReadBytes(s.Aircraft("yak.cfg")), yak);

        // Onto itself: nothing to copy, and nothing kept.
        ExportConfiguration(s.mgrIni, s.platform, U8("Як-52"), s.Aircraft("yak.cfg"));
        QCOMPARE(ReadBytes(s.Aircraft("yak.cfg")), yak);
        // Still the one record made for mine.cfg.
        QCOMPARE(s.Copies().size(), 1);
    }

    void exportRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not registered") << "Tu" << true << U8("конфигурации \"Tu\" нет в списке");
        // The %1 is filled in by the test itself, because the path is known only once Setup has
        // made its temporary folder.
        QTest::newRow("its file is missing") << U8("Як-52") << false << U8("файла \"%1\" нет");
    }

    void exportRefusals()
    {
        QFETCH(QString, name);
        QFETCH(bool, fileExists);
        QFETCH(QString, reason);
        Setup s;
        // Its register line stays, so the name is still found and the refusal has to come from the
        // missing file.
        if (!fileExists)
            QFile::remove(s.Aircraft("yak.cfg"));
        const auto thrown =
            ThrownMessage([&] { ExportConfiguration(s.mgrIni, s.platform, name, s.UserFile("shared.cfg")); });
        QVERIFY2(thrown, "exported");
        QCOMPARE(*thrown,
                 U8("Нельзя экспортировать конфигурацию \"%1\": ").arg(name) + reason.arg(s.Aircraft("yak.cfg")));
        // A refused export must not leave an empty or partial target behind.
        QVERIFY(!QFileInfo::exists(s.UserFile("shared.cfg")));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestShareConfigurations)
#include "tst_shareconfigurations.moc"
