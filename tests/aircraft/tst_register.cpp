/*
 * Checks that three ways of reading the aircraft register agree: functions that take the ini file,
 * a ConfigurationList, and the snapshot from ReadStoredSettings. It also checks that writes leave
 * the rest of the file alone. Each test builds a HandEditedRegister, which writes its own
 * MgrConfig.ini, and opens that file with TIniFile. Functions ending in _data fill a table, and
 * QTest runs the function of the same name once per row. Register positions count the section's
 * name lines from zero, and a lookup gives -1 for a name that is not there.
 */
#include "aircraft/Register.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ReadHook.h"
#include "support/ThrownMessage.h"

#include <QTest>
#include <functional>

namespace {

// MgrConfig.ini as a user leaves it after editing it by hand: blanks around names, values
// and "=", a comment, a name with no file, and later lines that read as earlier names.
struct HandEditedRegister : ConfigurationsFixture {
    // The index here is the position in the register, so lines that repeat an earlier name still
    // hold a place: "YAK" is 3 although lookups of it give 0. Must stay in step with the text the
    // constructor writes.
    static inline const QStringList kNames{"Yak", "Cessna 172", "Ан-2", "YAK", "cessna 172", "Ил-2"};

    // directoryLine: the line of the aircraft directory, or none.
    explicit HandEditedRegister(bool directoryLine = true, const QString &positionLine = U8("Номер ini = 3 "))
    {
        QString text = U8("; по алфавиту\r\n[Конфиги ЛА]\r\n"
                          "Yak = yak.cfg\r\n"
                          "\t Cessna 172 =cessna.cfg \r\n"
                          "Ан-2=\r\n"
                          "YAK=yak2.cfg\r\n"
                          "cessna 172 = other.cfg\r\n"
                          "Ил-2=il2.cfg\r\n"
                          "[Настройки Манегера]\r\n") +
                       positionLine + U8("\r\n[Пути к папкам и файлам]\r\nКонфиг MFS = C:\\MFS\\mfs.cfg\r\n");
        // This line sits between two others of its section, so leaving it out removes one key
        // while the section and its neighbours remain.
        if (directoryLine)
            text += U8("Дирректория c конфигами ЛА = ") + AircraftDir() + "\r\n";
        // Stays last in the file, because storedSettingsFromOneRead appends one more path line and
        // relies on it landing in this section.
        text += U8("Exe файл MFS=C:\\MFS\\mfs.exe\r\n");
        WriteBytes(MgrPath(), text.toUtf8());
    }

    // Goes to the bytes on disk instead of through TIniFile, so blanks, comments and line ends
    // that a parsed read would hide are compared too.
    QString Text() const { return QString::fromUtf8(ReadBytes(MgrPath())); }
};

}  // namespace

// Lets QTest keep a std::function in a table column and fetch it back. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(std::function<void(TIniFile &)>)

class TestRegister : public QObject {
    Q_OBJECT
private slots:
    // Every way of asking for a name gives the same answer: the first line that reads as
    // the name, whatever its letter case and the blanks around it.
    void namesMatchAsTheProfileLayerReads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("first") << "Yak" << 0 << "yak.cfg";
        // The exact spelling exists at position 3 with yak2.cfg, yet the answer is position 0:
        // order in the file wins over an exact match.
        QTest::newRow("a later line in another letter case is never read") << "YAK" << 0 << "yak.cfg";
        QTest::newRow("blanks around the name in the file") << "Cessna 172" << 1 << "cessna.cfg";
        // Registered with an empty file name. Position 2 with "" must stay distinct from the
        // unregistered rows, which also give "" but position -1.
        QTest::newRow("letter case of another alphabet, blanks asked") << U8(" ан-2\t") << 2 << "";
        QTest::newRow("a later line of a name with blanks") << "CESSNA 172" << 1 << "cessna.cfg";
        QTest::newRow("last") << U8("ил-2") << 5 << "il2.cfg";
        // "Cessna" begins "Cessna 172", so a search by prefix or substring would wrongly find
        // position 1.
        QTest::newRow("a name inside another") << "Cessna" << -1 << "";
        QTest::newRow("unregistered") << "Boeing" << -1 << "";
        QTest::newRow("empty") << "" << -1 << "";
    }

    void namesMatchAsTheProfileLayerReads()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(QString, fileName);
        HandEditedRegister f;
        const TIniFile mgr(f.MgrPath());
        const ConfigurationList list(mgr);
        // value() gives an empty string for -1 where operator[] would assert, so the rows of
        // unregistered names can share this line.
        const QString registered = HandEditedRegister::kNames.value(position);
        const QString path = f.AircraftPath(fileName);

        QCOMPARE(RegisteredNames(mgr), HandEditedRegister::kNames);
        QCOMPARE(list.Names(), HandEditedRegister::kNames);
        QCOMPARE(RegisteredPosition(mgr, name), position);
        QCOMPARE(list.PositionOf(name), position);
        // A registered name comes back as its first line spells it, so "CESSNA 172" gives "Cessna
        // 172". An unregistered one comes back just as it was asked.
        QCOMPARE(list.Spelling(name), position < 0 ? name : registered);
        QCOMPARE(RegisteredFileName(mgr, name), fileName);
        QCOMPARE(list.FileName(name), fileName);
        QCOMPARE(StoredAircraftPath(mgr, name), path);
        QCOMPARE(list.AircraftPath(name), path);
        QCOMPARE(ReadStoredSettings(mgr).Shown(name).fileName, fileName);
        QCOMPARE(ReadStoredSettings(mgr).Shown(name).AircraftPath(), path);

        // For an unregistered name the call throws before the comparison is reached, so the empty
        // expected name is never compared. A failing QCOMPARE in here leaves only the lambda, not
        // the test function.
        const auto thrown = ThrownMessage([&] { QCOMPARE(RequireRegisteredName(mgr, name, "refused"), registered); });
        const auto thrownByList = ThrownMessage([&] { QCOMPARE(list.RequireRegistered(name, "refused"), registered); });
        if (position >= 0) {
            QVERIFY2(!thrown, qPrintable(thrown.value_or("")));
            QVERIFY2(!thrownByList, qPrintable(thrownByList.value_or("")));
        } else {
            // The caller's prefix comes first, then the name as asked: "Boeing" gives refused:
            // конфигурации "Boeing" нет в списке.
            const QString refusal = U8("refused: конфигурации \"%1\" нет в списке").arg(name);
            QCOMPARE(thrown.value_or("(taken)"), refusal);
            QCOMPARE(thrownByList.value_or("(taken)"), refusal);
        }
    }

    // What the context menu offers to compare with: every line that reads as another name.
    void otherNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("others");
        // clang-format off
        QTest::newRow("as registered") << "Yak" << QStringList{"Cessna 172", U8("Ан-2"), "cessna 172", U8("Ил-2")};
        // Both lines that read as the name drop out, positions 1 and 4, not just the one whose
        // spelling matches.
        QTest::newRow("another letter case and blanks") << " cessna 172 " << QStringList{"Yak", U8("Ан-2"), "YAK", U8("Ил-2")};
        QTest::newRow("unregistered") << "Boeing" << HandEditedRegister::kNames;
        // clang-format on
    }

    void otherNames()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, others);
        QCOMPARE(OtherNames(HandEditedRegister::kNames, name), others);
    }

    // Without a stored directory a file name is joined with nothing, as start-up binds it.
    void directoryOfTheSettingsPart_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("stored with blanks around \"=\"") << true;
        QTest::newRow("no line") << false;
    }

    void directoryOfTheSettingsPart()
    {
        QFETCH(bool, stored);
        HandEditedRegister f(stored);
        const TIniFile mgr(f.MgrPath());
        // An empty QString compares equal to a null one, so either may be returned when there is
        // no directory line.
        const QString directory = stored ? f.AircraftDir() : QString();
        const QString path = NativePaths::Join(directory, "il2.cfg");
        QCOMPARE(StoredAircraftDirectory(mgr), directory);
        QCOMPARE(ConfigurationList(mgr).Directory(), directory);
        QCOMPARE(StoredAircraftPath(mgr, U8("Ил-2")), path);
        QCOMPARE(ConfigurationList(mgr).AircraftPath(U8("Ил-2")), path);

        const ShownSettings shown = ReadStoredSettings(mgr).Shown(U8("Ил-2"));
        QCOMPARE(shown.simulatorConfig, QString("C:\\MFS\\mfs.cfg"));
        QCOMPARE(shown.aircraftDirectory, directory);
        QCOMPARE(shown.fileName, QString("il2.cfg"));
        QCOMPARE(shown.simulatorExe, QString("C:\\MFS\\mfs.exe"));
        QCOMPARE(shown.AircraftPath(), path);
    }

    void storedPosition_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("position");
        QTest::newRow("blanks around") << U8("Номер ini = 3 ") << 3;
        QTest::newRow("nothing selected") << U8("Номер ini=-1") << -1;
        // The six lines take positions 0 to 5, so 6 is the first one beyond them. It is returned
        // as stored, not brought into range, and so is the -1 of the row above.
        QTest::newRow("past the end") << U8("Номер ini=6") << 6;
        // A comment takes the place of the key, so the section is there but the key is not, and
        // the position falls back to 0.
        QTest::newRow("no line: the first") << QString("; none") << 0;
    }

    // Read as stored, and written in place of its line (or added to its section), leaving
    // the register's lines as they were.
    void storedPosition()
    {
        QFETCH(QString, line);
        QFETCH(int, position);
        HandEditedRegister f(true, line);
        TIniFile mgr(f.MgrPath());
        QCOMPARE(StoredPosition(mgr), position);
        QCOMPARE(ReadStoredSettings(mgr).position, position);

        const QString before = f.Text();
        // 4 differs from the starting value of every row (3, -1, 6 and 0), so reading it back
        // proves that the write took place.
        StorePosition(mgr, 4);
        QCOMPARE(StoredPosition(mgr), 4);
        QCOMPARE(RegisteredNames(mgr), HandEditedRegister::kNames);
        // Everything ahead of the settings section: the opening comment and the whole register
        // with its odd blanks.
        const QString kept = before.left(before.indexOf(U8("[Настройки Манегера]")));
        QVERIFY(f.Text().startsWith(kept));
        // One occurrence means that an existing line was replaced and not doubled, and that the
        // row without a line gained exactly one.
        QCOMPARE(f.Text().count(U8("Номер ini")), 1);
    }

    // Everything the file holds, from one read, as the reads of each part give it.
    void storedSettingsFromOneRead()
    {
        HandEditedRegister f;
        const TIniFile mgr(f.MgrPath());
        // Added after mgr is constructed, so the weatherExe check below also needs the values to
        // be read from the file at the call and not kept from the construction.
        WriteBytes(f.MgrPath(), ReadBytes(f.MgrPath()) + U8("Exe файл Active Sky = C:\\AS\\as.exe\r\n").toUtf8());
        int reads = 0;
        // The lambda is called on the spot to keep the hook alive for this one read only; file
        // reads made by the checks below must not be counted.
        const StoredSettings stored = [&] {
            const ScopedReadHook counted([&](const QString &) { ++reads; });
            return ReadStoredSettings(mgr);
        }();
        QCOMPARE(reads, 1);
        QCOMPARE(stored.names, HandEditedRegister::kNames);
        QCOMPARE(stored.FileName(U8("ил-2")), QString("il2.cfg"));
        // Position 4 has this exact spelling with other.cfg, but the snapshot follows the same
        // first-line rule as the direct lookups.
        QCOMPARE(stored.FileName("cessna 172"), QString("cessna.cfg"));
        QCOMPARE(stored.AircraftPath(U8("ил-2")), f.AircraftPath("il2.cfg"));
        QCOMPARE(stored.position, 3);
        QCOMPARE(stored.paths.simulatorConfig, QString("C:\\MFS\\mfs.cfg"));
        QCOMPARE(stored.paths.aircraftDirectory, f.AircraftDir());
        QCOMPARE(stored.paths.simulatorExe, QString("C:\\MFS\\mfs.exe"));
        QCOMPARE(stored.paths.weatherExe, QString("C:\\AS\\as.exe"));
        QCOMPARE(stored.backupFolder,
                 NativePaths::Join(NativePaths::DirectoryPart(f.MgrPath()), U8("Резервные копии")));
        // The fixture's default text has no line for the limit, so the default applies.
        QCOMPARE(stored.backupLimit, Backups::kDefaultLimit);
    }

    // How many copies of each file the folder beside MgrConfig.ini keeps; missing or not a
    // number means 30.
    void backupLimit_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("limit");
        // clang-format off
        QTest::newRow("no line") << QString("; none") << 30;
        QTest::newRow("not a number") << U8("Резервных копий каждого файла=many") << 30;
        QTest::newRow("blanks around") << U8("Резервных копий каждого файла = 2 ") << 2;
        // A leading "$" marks base 16, so $10 is 1 * 16 + 0 = 16.
        QTest::newRow("hexadecimal") << U8("Резервных копий каждого файла=$10") << 16;
        // clang-format on
    }

    void backupLimit()
    {
        QFETCH(QString, line);
        QFETCH(int, limit);
        // The limit line takes the place of the position line, which puts it in the same section;
        // these files therefore store no position.
        HandEditedRegister f(true, line);
        const TIniFile mgr(f.MgrPath());
        const StoredSettings stored = ReadStoredSettings(mgr);
        QCOMPARE(stored.backupLimit, limit);
        QCOMPARE(stored.MakeBackups(f.platform).Limit(), limit);
        const Backups backups = StoredBackups(mgr, f.platform);
        QCOMPARE(backups.Limit(), limit);
        QCOMPARE(backups.Folder(), stored.backupFolder);
    }

    // Each write changes the line it is about and no other: the first line that reads as the
    // name, a new name after the register's last line.
    void writesChangeTheirLineOnly_data()
    {
        using Write = std::function<void(TIniFile &)>;
        QTest::addColumn<Write>("write");
        QTest::addColumn<QStringList>("lines");
        // The register lines exactly as the fixture writes them, blanks included. They are joined
        // into the expected file text, so a change to one has to be made in both.
        const QStringList lines{"Yak = yak.cfg", "\t Cessna 172 =cessna.cfg ", U8("Ан-2="),
                                "YAK=yak2.cfg",  "cessna 172 = other.cfg",     U8("Ил-2=il2.cfg")};
        // Works on a copy, so each row starts from the untouched lines.
        auto with = [&](qsizetype i, const QString &line) {
            QStringList changed = lines;
            changed[i] = line;
            return changed;
        };
        // clang-format off
        QTest::newRow("a file of a name in another letter case") << Write([](TIniFile &mgr) { RegisterConfiguration(mgr, U8(" ан-2"), "an2.cfg"); }) << with(2, U8("Ан-2=an2.cfg"));
        // The line goes at the end of the register section, ahead of the next section header, and
        // is written without blanks around "=".
        QTest::newRow("a new name") << Write([](TIniFile &mgr) { RegisterConfiguration(mgr, "Piper", "piper.cfg"); }) << (lines + QStringList{"Piper=piper.cfg"});
        // Position 1 is renamed although position 4 is spelled exactly as asked. Only the name
        // inside the line changes: the tab, the blanks and the file name stay.
        QTest::newRow("rename") << Write([](TIniFile &mgr) { RenameRegistered(mgr, "cessna 172", "Cessna 182"); }) << with(1, "\t Cessna 182 =cessna.cfg ");
        // Removes the first match only. "YAK=yak2.cfg" stays and, with position 0 gone, becomes
        // the first line that reads as that name.
        QTest::newRow("unregister") << Write([](TIniFile &mgr) { Unregister(mgr, "yak"); }) << QStringList{lines[1], lines[2], lines[3], lines[4], lines[5]};
        // The lines at positions 1 and 2 change places whole, each keeping its own blanks.
        QTest::newRow("swap down") << Write([](TIniFile &mgr) { SwapRegistered(mgr, 1, 1); }) << QStringList{lines[0], lines[2], lines[1], lines[3], lines[4], lines[5]};
        // clang-format on
    }

    void writesChangeTheirLineOnly()
    {
        using Write = std::function<void(TIniFile &)>;
        QFETCH(Write, write);
        QFETCH(QStringList, lines);
        HandEditedRegister f;
        const QString before = f.Text();
        TIniFile mgr(f.MgrPath());
        write(mgr);

        // The range to replace starts after the section header's line end and stops at the next
        // header, so it covers the register lines and nothing else.
        const qsizetype start = before.indexOf(U8("[Конфиги ЛА]\r\n")) + QString(U8("[Конфиги ЛА]\r\n")).size();
        const qsizetype end = before.indexOf(U8("[Настройки Манегера]"));
        // Compares the whole file, so a write that disturbs the opening comment, another section
        // or a line end fails here as well.
        QCOMPARE(f.Text(), before.left(start) + lines.join("\r\n") + "\r\n" + before.mid(end));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestRegister)
#include "tst_register.moc"
