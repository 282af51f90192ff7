/*
 * Checks the comparison of two INI files and the step that copies chosen values from the right
 * file into the left one. A table of byte inputs goes through CompareIni, and Rows flattens each
 * result to plain strings, so one list comparison covers row order, spelling of names, values and
 * missing keys. The other tests use files in a temporary folder of their own: one takes values and
 * reads back both the file and its backup, the others expect an exception whose message names the
 * file concerned.
 */
#include "backup/Backups.h"
#include "backup/IniComparison.h"
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/RecordingPlatform.h"
#include "support/ThrownMessage.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A row as "section|key|left|right", "-" for a side that lacks the key.
QStringList Rows(const QList<ComparisonRow> &rows)
{
    // An empty value stays empty and only a missing one turns into "-": "A|k||-" is an empty value
    // on the left and no key on the right.
    QStringList texts;
    for (const ComparisonRow &row : rows)
        texts.append(QStringList{row.section, row.key, row.left.value_or("-"), row.right.value_or("-")}.join(u'|'));
    return texts;
}

// The result of Encode is dereferenced unchecked, so the text may hold only characters that the
// code page has.
QByteArray Ansi(const QString &text) { return *AnsiCodePage::Encode(text); }

}  // namespace

// The comparison reads both files as the program reads them, so what it shows as equal or
// different is what a start would use.
class TestIniComparison : public QObject {
    Q_OBJECT
private slots:
    void rows_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<QStringList>("rows");

        // clang-format off
        QTest::newRow("same files") << QByteArray("[A]\r\nk=1\r\n") << QByteArray("[A]\r\nk=1\r\n") << QStringList{"A|k|1|1"};
        // Names match in any letter case, and the row shows the left file's spelling.
        QTest::newRow("letter case of names") << QByteArray("[terrain]\r\nlod=1\r\n") << QByteArray("[TERRAIN]\r\nLOD=2\r\n") << QStringList{"terrain|lod|1|2"};
        QTest::newRow("Cyrillic letter case") << U8("[Вид]\nЯзык=1\n").toUtf8() << U8("[ВИД]\nязык=1\n").toUtf8() << QStringList{U8("Вид|Язык|1|1")};
        // The second k and the second [A] on the left are ignored, so j counts as missing there
        // although the text holds j=3.
        QTest::newRow("first section and first key win") << QByteArray("[A]\nk=1\nk=2\n[B]\nx=0\n[A]\nj=3\n") << QByteArray("[A]\nj=3\nk=1\n") << QStringList{"A|k|1|1", "A|j|-|3", "B|x|0|-"};
        QTest::newRow("blanks around names and values") << QByteArray("  [ A ]  \r\n\t k \t= v \r\n") << QByteArray("[A]\r\nk=v\r\n") << QStringList{"A|k|v|v"};
        // Quotes go only as a matching pair: "v' starts and ends differently, keeps both marks and
        // so differs from v.
        QTest::newRow("quote pairs") << QByteArray("[A]\nd=\"v\"\ns='v'\nodd=\"v'\n") << QByteArray("[A]\nd=v\ns=v\nodd=v\n") << QStringList{"A|d|v|v", "A|s|v|v", "A|odd|\"v'|v"};
        QTest::newRow("value letter case counts") << QByteArray("[A]\nk=On\n") << QByteArray("[A]\nk=ON\n") << QStringList{"A|k|On|ON"};
        // Left sections come first in file order, each with its left keys and then its right-only
        // keys. Right-only sections follow, so R is last although it opens the right file.
        QTest::newRow("keys on one side") << QByteArray("[A]\nonlyLeft=1\nboth=2\n[L]\nl=1\n") << QByteArray("[R]\nr=1\n[A]\nboth=2\nonlyRight=3\n") << QStringList{"A|onlyLeft|1|-", "A|both|2|2", "A|onlyRight|-|3", "L|l|1|-", "R|r|-|1"};
        QTest::newRow("empty value is not a missing key") << QByteArray("[A]\nk=\n") << QByteArray("[A]\n") << QStringList{"A|k||-"};
        // A section without keys gives no row, even when both files have it.
        QTest::newRow("lines outside sections are not read") << QByteArray("k=1\n; comment\n[A]\nnot a key\n=nameless\n") << QByteArray("[A]\n") << QStringList{};
        // Neither side carries a byte order mark, so the encoding has to be told from the bytes
        // themselves.
        QTest::newRow("Windows-1251 against UTF-8") << Ansi(U8("[Настройки]\r\nЯзык=Русский\r\n")) << U8("[Настройки]\r\nЯзык=Русский\r\n").toUtf8() << QStringList{U8("Настройки|Язык|Русский|Русский")};
        QTest::newRow("UTF-16 against UTF-8 with a mark") << QByteArray("\xFF\xFE") + Utf16LE(U8("[Вид]\r\nЦвет=синий\r\n")) << QByteArray("\xEF\xBB\xBF") + U8("[Вид]\r\nЦвет=красный\r\n").toUtf8() << QStringList{U8("Вид|Цвет|синий|красный")};
        // clang-format on
    }

    void rows()
    {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(QStringList, rows);
        QCOMPARE(Rows(CompareIni(left, right)), rows);
    }

    // The chosen right-hand values go into the left file in one write, one line per key;
    // the file is kept in the backup folder first.
    void takeRightValues()
    {
        QTemporaryDir dir;
        RecordingPlatform platform;
        Backups backups(dir.filePath("backups"), 30, platform);
        const QString aircraft = dir.filePath("yak.cfg");
        const QByteArray before = "[TERRAIN]\r\n; mine\r\nLOD = 1 \r\n[CONTROLS]\r\nPAN=2\r\n";
        WriteBytes(aircraft, before);
        // The first row names its key in another letter case than the file; the second has no left
        // value, so its key must be added.
        const QList<ComparisonRow> chosen{{"terrain", "lod", "1", "5"}, {"CONTROLS", "ZOOM", std::nullopt, " 3 "}};

        IniComparison::TakeRightValues(aircraft, "mfs.cfg", chosen, backups);
        // Only the value's own characters change: the comment, the file's spelling and the blanks
        // around the 5 stay. The new key ends its section, quoted because a reader strips outer
        // blanks.
        QCOMPARE(ReadBytes(aircraft),
                 QByteArray("[TERRAIN]\r\n; mine\r\nLOD = 5 \r\n[CONTROLS]\r\nPAN=2\r\nZOOM=\" 3 \"\r\n"));
        QCOMPARE(TIniFile(aircraft).ReadString("CONTROLS", "ZOOM", "-"), QString(" 3 "));
        // Two values taken together leave one backup, not one for each key.
        QCOMPARE(backups.Records().size(), 1);
        QCOMPARE(ReadBytes(backups.PathOf(backups.Records()[0])), before);
        QVERIFY(backups.Records()[0].reason.contains("mfs.cfg"));
    }

    // A key missing on the right cannot be taken; nothing is written, not even the others.
    void keyMissingOnTheRightIsRefused()
    {
        QTemporaryDir dir;
        RecordingPlatform platform;
        Backups backups(dir.filePath("backups"), 30, platform);
        const QString aircraft = dir.filePath("yak.cfg");
        WriteBytes(aircraft, "[A]\r\nk=1\r\nj=2\r\n");
        const auto thrown = ThrownMessage([&] {
            // The valid row stands first: code that wrote row by row would already have set k to 9
            // before it met the missing j.
            IniComparison::TakeRightValues(aircraft, "mfs.cfg", {{"A", "k", "1", "9"}, {"A", "j", "2", std::nullopt}},
                                           backups);
        });
        QVERIFY2(thrown, "a missing key was taken");
        QVERIFY2(thrown->contains(aircraft) && thrown->contains("mfs.cfg") && thrown->contains("[A]"),
                 qPrintable(*thrown));
        QCOMPARE(ReadBytes(aircraft), QByteArray("[A]\r\nk=1\r\nj=2\r\n"));
        // The refusal must come before any call to the platform.
        QCOMPARE(platform.calls.size(), 0);
    }

    void unreadableFileIsNamed()
    {
        QTemporaryDir dir;
        const auto thrown = ThrownMessage([&] { IniComparison::ReadFile(dir.filePath("missing.cfg")); });
        QVERIFY2(thrown, "read a missing file");
        QVERIFY2(thrown->contains(dir.filePath("missing.cfg")), qPrintable(*thrown));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestIniComparison)
#include "tst_inicomparison.moc"
