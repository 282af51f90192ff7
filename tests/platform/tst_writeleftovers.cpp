#include "platform/AtomicFile.h"
#include "support/Files.h"
#include "support/TestMain.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file with the given age in seconds.
void MakeFile(const QString &path, int ageSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("partial [A]\r\nk=") < 0 || !file.flush() ||
        !file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime))
        qFatal("cannot make %s", qPrintable(path));
}

} // namespace

// What a killed write leaves beside its file, "<name>.XXXXXX", is removed before the next
// write of that file once it is older than a minute and nobody has it open; nothing else is.
class TestWriteLeftovers : public QObject {
    Q_OBJECT
private slots:
    void onlyOldLeftoversOfTheSameFileGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");
        QTest::newRow("leftover of the file") << "fs9.cfg.AbcDef" << 120 << true;
        QTest::newRow("leftover in capitals") << "fs9.cfg.QWERTY" << 3600 << true;
        QTest::newRow("too young") << "fs9.cfg.AbcDef" << 20 << false;
        QTest::newRow("five letters") << "fs9.cfg.AbcDe" << 120 << false;
        QTest::newRow("seven letters") << "fs9.cfg.AbcDefg" << 120 << false;
        QTest::newRow("a digit") << "fs9.cfg.Abc1ef" << 120 << false;
        QTest::newRow("Cyrillic letters") << U8("fs9.cfg.АбвГде") << 120 << false;
        QTest::newRow("another file's leftover") << "fs9.cf.AbcDef" << 120 << false;
        QTest::newRow("name in another letter case") << "FS9.cfg.AbcDef" << 120 << false;
        QTest::newRow("no dot") << "fs9.cfgAbcDefg" << 120 << false;
        QTest::newRow("the user's own copy") << "fs9.cfg.bak" << 120 << false;
    }

    void onlyOldLeftoversOfTheSameFileGo()
    {
        QFETCH(QString, name);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QString other = dir.filePath(name);
        MakeFile(other, ageSeconds);
        QCOMPARE(WriteFileAtomically(dir.filePath("fs9.cfg"), "[A]\r\nk=1\r\n"), std::nullopt);
        QCOMPARE(!QFile::exists(other), removed);
        QCOMPARE(ReadBytes(dir.filePath("fs9.cfg")), QByteArray("[A]\r\nk=1\r\n"));
    }

    // A leftover that some process still has open may be a write in progress.
    void openLeftoverStays()
    {
        QTemporaryDir dir;
        const QString leftover = dir.filePath("fs9.cfg.AbcDef");
        MakeFile(leftover, 120);
        QFile open(leftover);
        QVERIFY(open.open(QIODevice::ReadOnly));
        QCOMPARE(WriteFileAtomically(dir.filePath("fs9.cfg"), "new"), std::nullopt);
        QVERIFY(QFile::exists(leftover));
        open.close();
        QCOMPARE(WriteFileAtomically(dir.filePath("fs9.cfg"), "newer"), std::nullopt);
        QVERIFY(!QFile::exists(leftover));
    }

    // Wildcard characters in the file's name match only themselves.
    void wildcardsInTheNameAreLiteral()
    {
        QTemporaryDir dir;
        MakeFile(dir.filePath("a[1].cfg.AbcDef"), 120);
        MakeFile(dir.filePath("a1.cfg.AbcDef"), 120);
        MakeFile(dir.filePath("aX.cfg.AbcDef"), 120);
#ifndef Q_OS_WIN  // Windows file names cannot hold "?" and "*"
        QCOMPARE(WriteFileAtomically(dir.filePath("a?.cfg"), "x"), std::nullopt);
        QCOMPARE(WriteFileAtomically(dir.filePath("a*.cfg"), "x"), std::nullopt);
#endif
        QCOMPARE(WriteFileAtomically(dir.filePath("a[1].cfg"), "x"), std::nullopt);
        QVERIFY(!QFile::exists(dir.filePath("a[1].cfg.AbcDef")));
        QVERIFY(QFile::exists(dir.filePath("a1.cfg.AbcDef")));
        QVERIFY(QFile::exists(dir.filePath("aX.cfg.AbcDef")));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestWriteLeftovers)
#include "tst_writeleftovers.moc"
