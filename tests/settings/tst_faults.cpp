/*
 * Drives TIniFile and QtPlatform::CopyFileAtomically into damaged contents, unusable targets and
 * bad sources, and compares the bytes on disk before and after. Tests that only need a scratch
 * file share dir_ under different file names, while failingDisks builds its own folder tree
 * because it changes permissions and may mount a small disk there. Expected refusals are fragments
 * of the Russian message, so the wording around them may change freely. The last test checks that
 * a long-lived TIniFile keeps up with edits made behind its back.
 */
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/SmallDisk.h"
#include "support/ThrownMessage.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// True when new differs from old in at most one line: the bytes before and after the
// change are the same, and the old bytes that changed hold no line end.
bool OnlyOneLineChanged(const QByteArray &before, const QByteArray &after)
{
    // Strips the longest common start, then the longest common end, and looks at what is left of
    // the old bytes. For "k=1\r\n" becoming "k=2\r\n" the start is 2 bytes, the end is 2, and "1"
    // was replaced.
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // Subtracting prefix keeps the two parts from overlapping. From "aa" to "aaa" the start
    // already takes both old bytes; counting them again as the end would make the replaced length
    // 2 - 2 - 2 = -2.
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QByteArray replaced = before.mid(prefix, before.size() - prefix - suffix);
    // Only the old bytes are tested, so added lines pass. The rows where the section or key is
    // missing need that, as the write has to insert them.
    return !replaced.contains('\n') && !replaced.contains('\r');
}

QByteArray Garbage(int size)
{
    // A fixed seed gives the same bytes on every run, so the row's expectation that the key reads
    // as missing cannot change by chance.
    QRandomGenerator random(7);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

}  // namespace

// Bad files and failing disks: a write either changes one line and reads back, or is
// refused with a message that says why, and the file stays as it was.
class TestFaults : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    void badContents_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("valueBefore");  // "<default>" when the key reads as missing
        QTest::addColumn<QString>("refusal");      // empty when the write must succeed

        // clang-format off
        QTest::newRow("binary garbage") << Garbage(4096) << "k" << "<default>" << "";
        // The length is given because the literal contains NULs and would otherwise end at the
        // first: 5 bytes of section line, 7 for k and 5 for j make 17.
        QTest::newRow("NUL bytes") << QByteArray("[A]\r\nk=a\0b\r\nj=\0\r\n", 17) << "k" << QString("a") + QChar(0) + "b" << "";
        // C3 opens a two-byte UTF-8 sequence, but 28 cannot continue one. The value is therefore
        // expected as Windows-1251, where C3 is "Г" and 28 is "(".
        QTest::newRow("invalid UTF-8") << QByteArray("[A]\r\nk=\xC3\x28\r\n") << "k" << U8("Г(") << "";
        QTest::newRow("10 MB single line") << "[A]\r\nk=" + QByteArray(10 << 20, 'x') << "k" << QString(10 << 20, u'x') << "";
        // The lone 'z' leaves half a UTF-16 unit at the end. Reading still finds the value, but a
        // write is refused; this is the only row with a refusal.
        QTest::newRow("UTF-16 of odd length") << QByteArray("\xFF\xFE") + Utf16LE("[A]\r\nk=1") + 'z' << "k" << "1" << U8("нечётное число байт");
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << "k" << "<default>" << "";
        QTest::newRow("lone carriage returns") << QByteArray("\r\r[A]\rk=1\r\r") << "k" << "1" << "";
        // clang-format on
    }

    void badContents()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, key);
        QFETCH(QString, valueBefore);
        QFETCH(QString, refusal);
        const QString path = dir_.filePath("bad.ini");
        WriteBytes(path, contents);
        TIniFile ini(path);
        QCOMPARE(ini.ReadString("A", key, "<default>"), valueBefore);
        QStringList keys;
        // The keys are not compared. The call stands outside the try block, so an exception from
        // listing such contents fails the test.
        ini.ReadSection("A", keys);

        try {
            ini.WriteString("A", key, U8("новое значение"));
            QVERIFY2(refusal.isEmpty(), "the write was not refused");
            const QByteArray after = ReadBytes(path);
            QVERIFY(OnlyOneLineChanged(contents, after));
            QCOMPARE(ini.ReadString("A", key, "<default>"), U8("новое значение"));
        } catch (const EIniFileException &e) {
            // The emptiness check is needed because every string contains the empty one: without
            // it, an unexpected refusal would pass in rows that must succeed.
            QVERIFY2(!refusal.isEmpty() && e.Message().contains(refusal), qPrintable(e.Message()));
            QCOMPARE(ReadBytes(path), contents);
        }
    }

    void failingDisks_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only file") << "read-only file" << U8("только для чтения");
        QTest::newRow("read-only directory") << "read-only directory" << U8("доступ запрещён");
        QTest::newRow("missing directory") << "missing directory" << kNoSuchFolder;
        QTest::newRow("directory in place of the file") << "directory" << U8("это папка");
        QTest::newRow("full disk") << "full disk" << U8("диск заполнен");
    }

    // The same situations for a settings write and for replacing a file by a copy.
    void failingDisks()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString folder = root.filePath("folder");
        QDir().mkpath(folder);
        // 10 + 20000 + 2 = 20012 bytes. The sizes belong together: this file has to fit on the
        // small disk, while the replacements of about 30000 bytes have to run out of room.
        const QByteArray before = "[A]\r\nk=1\r\n" + QByteArray(20000, ';') + "\r\n";
        const QString source = root.filePath("source.cfg");
        WriteBytes(source, QByteArray(30000, 's'));
        // Declared after root so that it is destroyed first, and the disk is let go before the
        // folder under it is removed.
        std::unique_ptr<SmallDisk> disk;

        QString target = folder + "/target.ini";
        if (situation == "missing directory") {
            target = root.filePath("nowhere/target.ini");
        } else if (situation == "directory") {
            QDir().mkpath(target);
        } else {
            if (situation == "full disk") {
                // Mounted before the target is written, as a mount would hide a file already in
                // the folder.
                disk = std::make_unique<SmallDisk>(folder, 32);
                if (!disk->Mounted())
                    QSKIP("cannot mount a small tmpfs here; the full disk is covered by the file size limit tests");
            }
            WriteBytes(target, before);
            if (situation == "read-only file")
                QFile::setPermissions(target, QFileDevice::ReadOwner);
            if (situation == "read-only directory") {
#ifdef Q_OS_WIN
                QSKIP("Windows keeps no write permission on directories");
#else
                if (geteuid() == 0)
                    QSKIP("the superuser writes into read-only directories");
#endif
                // Read and execute stay, so the target can still be reached and read, but no new
                // file can be created beside it.
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            }
        }
        // Read back from the disk instead of using before, since two situations, the missing
        // directory and the directory in place of the file, never write it.
        const QByteArray targetBefore = ReadBytes(target);

        auto thrown =
            ThrownMessage<EIniFileException>([&] { TIniFile(target).WriteString("A", "k", QString(30000, u'n')); });
        QVERIFY2(thrown, "the settings write did not fail");
        QVERIFY2(thrown->startsWith("Unable to write to " + target + ": ") && thrown->contains(reason),
                 qPrintable(*thrown));
        QCOMPARE(ReadBytes(target), targetBefore);

        // Goes at the same target, which the failed settings write must have left intact. The
        // source lies outside the restricted folder, so the fault can only be on the destination's
        // side.
        thrown = ThrownMessage([&] { QtPlatform().CopyFileAtomically(source, target); });
        QVERIFY2(thrown, "the copy did not fail");
        QVERIFY2(thrown->contains(source) && thrown->contains(target) && thrown->contains(reason), qPrintable(*thrown));
        QCOMPARE(ReadBytes(target), targetBefore);
        // The folder must be writable again before root is destroyed, or the file in it could not
        // be deleted.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void badCopySources_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.cfg" << kNoSuchFile;
        // "." resolves to dir_ itself, an existing folder.
        QTest::newRow("a directory") << "." << U8("это папка");
        QTest::newRow("empty path") << "" << U8("не указан исходный файл");
    }

    void badCopySources()
    {
        QFETCH(QString, source);
        QFETCH(QString, reason);
        const QString destination = dir_.filePath("destination.cfg");
        WriteBytes(destination, "keep me");
        // An empty source is passed on as it is. filePath of an empty name would give the folder's
        // own path and turn this row into the one for a directory.
        const QString sourcePath = source.isEmpty() ? QString() : dir_.filePath(source);
        const auto thrown = ThrownMessage([&] { QtPlatform().CopyFileAtomically(sourcePath, destination); });
        QVERIFY2(thrown, "the copy did not fail");
        QVERIFY2(thrown->contains(destination) && thrown->contains(reason), qPrintable(*thrown));
        QCOMPARE(ReadBytes(destination), QByteArray("keep me"));
    }

    // Another program changes the file between two of our operations: we see its change,
    // and our write keeps it.
    void changesByAnotherProgramSurvive()
    {
        const QString path = dir_.filePath("shared.ini");
        WriteBytes(path, "[A]\r\nk=1\r\n");
        TIniFile ini(path);
        ini.WriteString("A", "k", "2");
        // Written past ini, which has already read and changed the file, so contents remembered
        // from the earlier write would now be out of date.
        WriteBytes(path, ReadBytes(path) + "[B]\r\ntheirs=yes\r\n");
        QCOMPARE(ini.ReadString("B", "theirs", ""), QString("yes"));
        ini.WriteString("A", "mine", "3");
        // The new key belongs at the end of section A, ahead of the other program's [B], and the
        // earlier k=2 is still there.
        QCOMPARE(ReadBytes(path), QByteArray("[A]\r\nk=2\r\nmine=3\r\n[B]\r\ntheirs=yes\r\n"));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestFaults)
#include "tst_faults.moc"
