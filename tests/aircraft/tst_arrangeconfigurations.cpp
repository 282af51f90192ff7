/*
 * Runs MoveConfiguration on real ini files in temporary folders and compares the bytes left on
 * disk with those expected. One table gives the text before, the move and the text after; each row
 * is played once per encoding, so a move that re-encoded the file or touched other lines would
 * show as a difference in bytes. A second test covers refusals, where an exception must come out
 * and the file must stay as it was.
 */
#include "aircraft/ArrangeConfigurations.h"
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/RecordingPlatform.h"
#include "support/ThrownMessage.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The text in the file's encoding: "utf8", "cp1251" (Windows-1251, no mark) or "utf16le"
// (with its mark).
QByteArray Encoded(const QString &text, const QString &encoding)
{
    // The result is used unchecked, so the text of every row must keep to characters that
    // Windows-1251 has.
    if (encoding == "cp1251")
        return *AnsiCodePage::Encode(text);
    if (encoding == "utf16le")
        return "\xFF\xFE" + Utf16LE(text);
    return text.toUtf8();
}

const QString kList = U8("[Конфиги ЛА]\r\n");
// Stops after the equals sign: each row adds the number and the line end it needs. The text before
// it must end its own line, or this header would not start one.
const QString kIndex = U8("[Настройки Манегера]\r\nНомер ini=");

}  // namespace

class TestArrangeConfigurations : public QObject {
    Q_OBJECT
private slots:
    // The lines of the register change places byte for byte, whatever stands between them
    // and however the file is encoded; "Номер ini" names the same entry afterwards.
    void movesLinesWhole_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");  // the entry picked from the list, -1 for none
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("moved");  // the entry's new position

        const QString abc = kList + "A=a.cfg\r\nB=b.cfg\r\nC=c.cfg\r\n" + kIndex;
        // clang-format off
        QTest::newRow("down, the stored entry follows") << abc + "0\r\n" << "A" << 0 << 1 << kList + "B=b.cfg\r\nA=a.cfg\r\nC=c.cfg\r\n" + kIndex + "1\r\n" << 1;
        // C goes from 2 to 1 and pushes B from 1 to 2, so the stored 1 must become 2 to go on
        // naming B.
        QTest::newRow("up past the stored entry, which moves down") << abc + "1\r\n" << "C" << 2 << -1 << kList + "A=a.cfg\r\nC=c.cfg\r\nB=b.cfg\r\n" + kIndex + "2\r\n" << 1;
        QTest::newRow("another stored entry stays") << abc + "0\r\n" << "C" << 2 << -1 << kList + "A=a.cfg\r\nC=c.cfg\r\nB=b.cfg\r\n" + kIndex + "0\r\n" << 1;
        QTest::newRow("-1 stays -1") << abc + "-1\r\n" << "B" << 1 << 1 << kList + "A=a.cfg\r\nC=c.cfg\r\nB=b.cfg\r\n" + kIndex + "-1\r\n" << 2;
        // A step off either end of the list is no error: the old position comes back and the file
        // keeps its bytes.
        QTest::newRow("the first stays up") << abc + "0\r\n" << "A" << 0 << -1 << abc + "0\r\n" << 0;
        QTest::newRow("the last stays down") << abc + "2\r\n" << "C" << 2 << 1 << abc + "2\r\n" << 2;
        // With no number stored, A at 0 is the current entry. Once A is at 1 the number has to be
        // written, or start-up would take B instead.
        QTest::newRow("no stored entry: start-up takes the first") << kList + "A=a.cfg\r\nB=b.cfg\r\n" << "A" << 0 << 1 << kList + "B=b.cfg\r\nA=a.cfg\r\n" + kIndex + "1\r\n" << 1;
        QTest::newRow("blank and comment lines stay where they are") << kList + "A=a.cfg\r\n\r\n; старые\r\nnot a key\r\nB=b.cfg\r\n" + kIndex + "1\r\n" << "B" << 1 << -1 << kList + "B=b.cfg\r\n\r\n; старые\r\nnot a key\r\nA=a.cfg\r\n" + kIndex + "0\r\n" << 0;
        QTest::newRow("each line keeps its blanks and quotes, the line ends stay") << kList + "  Як-52 =  \"yak 52.cfg\"  \nB=b.cfg\r\n" + kIndex + "0\n" << U8("Як-52") << 0 << 1 << kList + "B=b.cfg\n  Як-52 =  \"yak 52.cfg\"  \r\n" + kIndex + "1\n" << 1;
        // The missing number counts as 0, which is A; B pushes A to 1, so the index section is
        // appended. The last entry gets a line end first, since the new header needs a line of its
        // own.
        QTest::newRow("a last line without a line end stays one") << kList + "A=a.cfg\r\nB=b.cfg" << "B" << 1 << -1 << kList + "B=b.cfg\r\nA=a.cfg\r\n" + kIndex + "1\r\n" << 0;
        // The line without a name takes no position: B is at 1, not 2, and trades places with A
        // across it.
        QTest::newRow("a key without a name is no entry") << kList + "A=a.cfg\r\n=x\r\nB=b.cfg\r\n" + kIndex + "0\r\n" << "B" << 1 << -1 << kList + "B=b.cfg\r\n=x\r\nA=a.cfg\r\n" + kIndex + "1\r\n" << 0;
        QTest::newRow("the picked entry of a name that repeats") << kList + "A=a1.cfg\r\nB=b.cfg\r\nA=a2.cfg\r\n" + kIndex + "2\r\n" << "A" << 2 << -1 << kList + "A=a1.cfg\r\nA=a2.cfg\r\nB=b.cfg\r\n" + kIndex + "1\r\n" << 1;
        QTest::newRow("the two entries of one name") << kList + "A=a1.cfg\r\nA=a2.cfg\r\n" + kIndex + "0\r\n" << "a" << 0 << 1 << kList + "A=a2.cfg\r\nA=a1.cfg\r\n" + kIndex + "1\r\n" << 1;
        // Position 1 holds B, not the name asked for, so the move falls back to the first A, at 0,
        // and takes it to 1.
        QTest::newRow("a position of another name: the first entry of the name") << kList + "A=a1.cfg\r\nB=b.cfg\r\nA=a2.cfg\r\n" + kIndex + "0\r\n" << "a" << 1 << 1 << kList + "B=b.cfg\r\nA=a1.cfg\r\nA=a2.cfg\r\n" + kIndex + "1\r\n" << 1;
        QTest::newRow("a later section of the same name is not the list") << kList + "A=a.cfg\r\n[X]\r\nK=1\r\n" + kList + "B=b.cfg\r\n" + kIndex + "0\r\n" << "A" << 0 << 1 << kList + "A=a.cfg\r\n[X]\r\nK=1\r\n" + kList + "B=b.cfg\r\n" + kIndex + "0\r\n" << 0;
        QTest::newRow("the last key of the list before the next section") << U8("; мой файл\r\n") + kList + "A=a.cfg\r\nB=b.cfg\r\n[X]\r\nC=c\r\n" + kIndex + "1\r\n" << "B" << 1 << -1 << U8("; мой файл\r\n") + kList + "B=b.cfg\r\nA=a.cfg\r\n[X]\r\nC=c\r\n" + kIndex + "0\r\n" << 0;
        // clang-format on
    }

    void movesLinesWhole()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(int, step);
        QFETCH(QString, after);
        QFETCH(int, moved);
        // Each encoding gets a folder and a file of its own, so no run starts from the result of
        // another.
        for (const QString encoding : {"utf8", "cp1251", "utf16le"}) {
            QTemporaryDir dir;
            const QString path = dir.filePath("MgrConfig.ini");
            WriteBytes(path, Encoded(before, encoding));
            RecordingPlatform platform;
            TIniFile mgrIni(path);
            QCOMPARE(MoveConfiguration(mgrIni, platform, name, position, step), moved);
            QVERIFY2(ReadBytes(path) == Encoded(after, encoding),
                     qPrintable(encoding + ": " + QString::fromUtf8(ReadBytes(path))));
        }
    }

    // Refused without a change: a name that is not registered, and a file that cannot be
    // written.
    void refusals()
    {
        QTemporaryDir dir;
        // Native separators, because the error message is searched for this very path below.
        const QString path = QDir::toNativeSeparators(dir.filePath("MgrConfig.ini"));
        const QByteArray before = (kList + "A=a.cfg\r\nB=b.cfg\r\n" + kIndex + "0\r\n").toUtf8();
        WriteBytes(path, before);
        RecordingPlatform platform;
        TIniFile mgrIni(path);
        auto thrown = ThrownMessage([&] { MoveConfiguration(mgrIni, platform, "Z", -1, 1); });
        QVERIFY2(thrown, "an unregistered name was moved");
        QCOMPARE(*thrown, U8("Нельзя переместить конфигурацию \"Z\": конфигурации \"Z\" нет в списке"));
        QCOMPARE(ReadBytes(path), before);

        QFile::setPermissions(path, QFileDevice::ReadOwner);
        thrown = ThrownMessage([&] { MoveConfiguration(mgrIni, platform, "A", 0, 1); });
        QVERIFY2(thrown, "a read-only file was written");
        QVERIFY2(thrown->contains(path), qPrintable(*thrown));
        // Writable again before the comparison, which would leave the test on a mismatch: some
        // systems do not delete a read-only file, and the temporary folder has to be removed.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(ReadBytes(path), before);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestArrangeConfigurations)
#include "tst_arrangeconfigurations.moc"
