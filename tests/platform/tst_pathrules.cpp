/*
 * Fixes how paths are split into folder and file name, and joined again, under Windows and POSIX
 * rules. Both sets are called by name with no platform switch, so every row runs on every system.
 * The paths are plain text and need not exist. Joining does not always undo splitting, as the rows
 * for roots and empty folders show.
 */
#include "platform/PathRules.h"
#include "support/GuilessTestMain.h"

#include <QTest>

class TestPathRules : public QObject {
    Q_OBJECT
private slots:
    void windows_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("fileName");

        // clang-format off
        QTest::newRow("file in a folder") << R"(C:\Sim\sim.exe)" << R"(C:\Sim)" << "sim.exe";
        // The root keeps its backslash because "C:" alone means the drive's current folder, which
        // is the case in the next row.
        QTest::newRow("file in a drive root") << R"(C:\sim.exe)" << R"(C:\)" << "sim.exe";
        QTest::newRow("drive-relative") << "C:sim.exe" << "C:" << "sim.exe";
        QTest::newRow("bare name") << "sim.exe" << "" << "sim.exe";
        QTest::newRow("empty") << "" << "" << "";
        // The last separator ends the folder, so the file name is empty and "Sim" counts as part
        // of the folder.
        QTest::newRow("ends with backslash") << R"(C:\Sim\)" << R"(C:\Sim)" << "";
        QTest::newRow("root of current drive") << R"(\sim.exe)" << R"(\)" << "sim.exe";
        // One separator is normally dropped from the folder's end. Where another stands before it,
        // both stay: cutting just one would leave a different text.
        QTest::newRow("doubled backslash keeps both") << R"(C:\Sim\\sim.exe)" << R"(C:\Sim\\)" << "sim.exe";
        QTest::newRow("UNC share") << R"(\\server\share\a.cfg)" << R"(\\server\share)" << "a.cfg";
        // With no backslash present, the colon is the last separator, and everything after it
        // counts as the file name, slashes included.
        QTest::newRow("forward slash is no separator") << "C:/Sim/sim.exe" << "C:" << "/Sim/sim.exe";
        QTest::newRow("Cyrillic") << QString::fromUtf8("D:\\Игры\\MFS\\mfs.exe") << QString::fromUtf8("D:\\Игры\\MFS") << "mfs.exe";
        // clang-format on
    }

    void windows()
    {
        QFETCH(QString, path);
        QFETCH(QString, directory);
        QFETCH(QString, fileName);
        QCOMPARE(WindowsPaths::DirectoryPart(path), directory);
        QCOMPARE(WindowsPaths::FileNamePart(path), fileName);
    }

    void posix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("fileName");

        // clang-format off
        QTest::newRow("file in a folder") << "/opt/sim/sim" << "/opt/sim" << "sim";
        QTest::newRow("file in the root") << "/sim" << "/" << "sim";
        QTest::newRow("bare name") << "sim" << "" << "sim";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("relative") << "games/sim" << "games" << "sim";
        QTest::newRow("ends with slash") << "/opt/sim/" << "/opt/sim" << "";
        QTest::newRow("doubled slash keeps both") << "/opt//sim" << "/opt//" << "sim";
        // The only separator is the leading slash, so the folder is the root and the backslash
        // belongs to the file name.
        QTest::newRow("backslash is no separator") << R"(/a\b)" << "/" << R"(a\b)";
        QTest::newRow("colon is no separator") << "/a/C:sim" << "/a" << "C:sim";
        // clang-format on
    }

    void posix()
    {
        QFETCH(QString, path);
        QFETCH(QString, directory);
        QFETCH(QString, fileName);
        QCOMPARE(PosixPaths::DirectoryPart(path), directory);
        QCOMPARE(PosixPaths::FileNamePart(path), fileName);
    }

    void join_data()
    {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("posix");

        // clang-format off
        QTest::newRow("plain") << "dir" << "a.cfg" << R"(dir\a.cfg)" << "dir/a.cfg";
        // The separator is added even without a folder. Splitting "sim.exe" gives an empty folder,
        // and joining the parts again gives "\sim.exe", a path from the root; a caller with a bare
        // name has to handle that case itself.
        QTest::newRow("empty directory") << "" << "a.cfg" << R"(\a.cfg)" << "/a.cfg";
        QTest::newRow("empty file name") << "dir" << "" << R"(dir\)" << "dir/";
        QTest::newRow("both empty") << "" << "" << R"(\)" << "/";
        // Join does not look at how the folder ends, so a root that already has its backslash gets
        // a second one. Under POSIX rules that backslash is an ordinary character, and a slash
        // follows it.
        QTest::newRow("root keeps its separator") << R"(C:\)" << "a.cfg" << R"(C:\\a.cfg)" << R"(C:\/a.cfg)";
        QTest::newRow("nothing trimmed") << " d " << " f " << R"( d \ f )" << " d / f ";
        // clang-format on
    }

    void join()
    {
        QFETCH(QString, directory);
        QFETCH(QString, fileName);
        QFETCH(QString, windows);
        QFETCH(QString, posix);
        QCOMPARE(WindowsPaths::Join(directory, fileName), windows);
        QCOMPARE(PosixPaths::Join(directory, fileName), posix);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestPathRules)
#include "tst_pathrules.moc"
