/*
 * Checks the Russian words a user is given when a file operation fails. Rows name a situation,
 * which ReasonFixture::Path turns into a path inside a fresh temporary folder, so that the code
 * under test meets real files, folders and gaps. The same wordings are then expected from four
 * sources: bare system codes, a QFile that has failed, ReadFileBytes, and a rename through
 * QtPlatform. Situations that the running system cannot produce are skipped with a reason rather
 * than passed.
 */
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/QtPlatform.h"
#include "platform/SystemReason.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace {

// A folder with a file in it and a file its owner cannot read, and the paths the rows
// speak of.
struct ReasonFixture {
    // Initialised before the constructor's body runs, which the body needs because Path builds on
    // it. The folder and its files go when the fixture does.
    QTemporaryDir dir;
    ReasonFixture()
    {
        WriteBytes(Path("file"), "[A]\r\nk=1\r\n");
        WriteBytes(Path("unreadable"), "[A]\r\nk=1\r\n");
        // With write access alone the file still exists, but opening it for reading is refused,
        // which gives "access denied" instead of "missing".
        QFile::setPermissions(Path("unreadable"), QFileDevice::WriteOwner);
    }
    QString Path(const QString &kind) const
    {
        if (kind == "missing file")
            return dir.filePath("missing.cfg");
        // Differs from "missing file" only in its parent: "nowhere" is never created, so the error
        // code can be the same while the expected wording speaks of the folder.
        if (kind == "missing folder")
            return dir.filePath("nowhere/missing.cfg");
        if (kind == "folder")
            return dir.path();
        if (kind == "unreadable")
            return dir.filePath("unreadable.cfg");
        // 300 characters exceed the 255 that common file systems allow for one name, so the name
        // itself is refused, whether or not such a file exists.
        if (kind == "long name")
            return dir.filePath(QString(300, u'a'));
        // Any kind without a branch above ends here, with an existing file. fileErrorReason relies
        // on that for "in use" and "read-only removed", then sets the real name itself.
        return dir.filePath("aircraft.cfg");  // "file"
    }
};

// Why this system cannot show a failure of that kind, or nothing.
QString NotOnThisSystem(const QString &kind)
{
#ifdef Q_OS_WIN
    if (kind == "unreadable" || kind == "long name")
        return "Windows has no unreadable files for their owner, and Qt opens long paths";
#else
    // Permission bits do not stop the effective user 0, so the open would succeed and the row
    // would fail for no fault of the code.
    if (kind == "unreadable" && geteuid() == 0)
        return "the superuser reads every file";
#endif
    return QString();
}

const QString kMissingFile = U8("такого файла нет");
const QString kMissingFolder = U8("такой папки нет");
// For a "not found" error where the path at hand does not show what is missing, so the wording
// leaves both open.
const QString kMissingOther = U8("такого файла или папки нет");
const QString kAccessDenied = U8("доступ запрещён");
const QString kFolder = U8("это папка");
const QString kInUse = U8("файл занят другой программой");
const QString kTooLong = U8("слишком длинное имя файла или путь");

}  // namespace

// Qt Test runs each slot once per row of its _data twin. QFETCH finds a column by name and type,
// so a column renamed or retyped in one place must change in the other.
class TestSystemReason : public QObject {
    Q_OBJECT
private slots:
    // Codes as the system gives them, with the path they were met on.
    void systemErrorReason_data()
    {
        QTest::addColumn<int>("code");
        // Holds a kind for ReasonFixture::Path, not a path: the temporary folder does not exist
        // yet when the rows are made.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
#ifdef Q_OS_WIN
        // clang-format off
        QTest::newRow("file not found") << int(ERROR_FILE_NOT_FOUND) << "missing file" << kMissingFile;
        QTest::newRow("path not found") << int(ERROR_PATH_NOT_FOUND) << "missing folder" << kMissingFolder;
        QTest::newRow("access denied") << int(ERROR_ACCESS_DENIED) << "file" << kAccessDenied;
        // The same code as in the row above. Only the path differs, so the answer has to come from
        // looking at what is there.
        QTest::newRow("access denied to a folder") << int(ERROR_ACCESS_DENIED) << "folder" << kFolder;
        QTest::newRow("write-protected disk") << int(ERROR_WRITE_PROTECT) << "file" << U8("диск только для чтения");
        QTest::newRow("disk full") << int(ERROR_DISK_FULL) << "file" << U8("диск заполнен");
        QTest::newRow("handle disk full") << int(ERROR_HANDLE_DISK_FULL) << "file" << U8("диск заполнен");
        QTest::newRow("sharing violation") << int(ERROR_SHARING_VIOLATION) << "file" << kInUse;
        QTest::newRow("lock violation") << int(ERROR_LOCK_VIOLATION) << "file" << kInUse;
        QTest::newRow("name too long") << int(ERROR_FILENAME_EXCED_RANGE) << "file" << kTooLong;
        // A code without a wording of its own. The expected text is asked of the system too,
        // because it depends on the machine's language.
        QTest::newRow("another code: the system's text") << int(ERROR_INVALID_FUNCTION) << "file" << qt_error_string(ERROR_INVALID_FUNCTION);
#else
        QTest::newRow("no file") << ENOENT << "missing file" << kMissingFile;
        QTest::newRow("no folder") << ENOENT << "missing folder" << kMissingFolder;
        // The file exists, yet the code says something does not. Blaming this path would be
        // untrue, so the general wording is expected.
        QTest::newRow("both there: another path is missing") << ENOENT << "file" << kMissingOther;
        QTest::newRow("access denied") << EACCES << "file" << kAccessDenied;
        QTest::newRow("operation not permitted") << EPERM << "file" << kAccessDenied;
        QTest::newRow("access denied to a folder") << EACCES << "folder" << kFolder;
        QTest::newRow("read-only file system") << EROFS << "file" << U8("диск только для чтения");
        QTest::newRow("no space") << ENOSPC << "file" << U8("диск заполнен");
        QTest::newRow("quota") << EDQUOT << "file" << U8("диск заполнен");
        QTest::newRow("is a directory") << EISDIR << "folder" << kFolder;
        QTest::newRow("text file busy") << ETXTBSY << "file" << kInUse;
        QTest::newRow("busy") << EBUSY << "file" << kInUse;
        QTest::newRow("name too long") << ENAMETOOLONG << "file" << kTooLong;
        QTest::newRow("another code: the system's text") << EIO << "file" << QString::fromLocal8Bit(strerror(EIO));
        // clang-format on
#endif
    }

    void systemErrorReason()
    {
        QFETCH(int, code);
        QFETCH(QString, path);
        QFETCH(QString, reason);
        // Has to be alive during the call, since the reason depends on the disk as well as on the
        // code: ENOENT gives kMissingFile for "missing file" but kMissingFolder for "missing
        // folder".
        ReasonFixture f;
        QCOMPARE(SystemErrorReason(code, f.Path(path)), reason);
    }

    // Real failures of QFile, which keeps only the system's text.
    void fileErrorReason_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing file" << kMissingFile;
        QTest::newRow("missing folder") << "missing folder" << kMissingFolder;
        QTest::newRow("folder opened as a file") << "folder" << kFolder;
        QTest::newRow("unreadable file") << "unreadable" << kAccessDenied;
        QTest::newRow("file held by another program") << "in use" << kInUse;
        QTest::newRow("name too long") << "long name" << kTooLong;
        QTest::newRow("read-only file removed") << "read-only removed" << U8("файл только для чтения");
    }

    void fileErrorReason()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        // QSKIP leaves the function, so only the current row is skipped and the others still run.
        if (const QString why = NotOnThisSystem(situation); !why.isEmpty())
            QSKIP(qPrintable(why));
        ReasonFixture f;
        QFile file(f.Path(situation));
        QIODevice::OpenMode mode = QIODevice::ReadOnly;
#ifdef Q_OS_WIN
        HANDLE holder = INVALID_HANDLE_VALUE;
        // Captures holder by reference, so it sees the handle opened later, and it also runs when
        // a check returns early. Being declared after the fixture it is destroyed first, which
        // closes the handle before the folder is deleted.
        const auto release = qScopeGuard([&] {
            if (holder != INVALID_HANDLE_VALUE)
                CloseHandle(holder);
        });
        if (situation == "in use") {
            file.setFileName(f.Path("file"));
            // The share mode of 0 refuses other opens while this handle lives, so the open further
            // down meets a sharing violation.
            holder = CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(file.fileName()).utf16()),
                                 GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            QVERIFY(holder != INVALID_HANDLE_VALUE);
        }
#else
        if (situation == "read-only removed")
            QSKIP("on POSIX systems the folder decides whether a file can be removed");
        if (situation == "in use") {
            // A running program cannot be opened for writing; Append leaves it as it is in any case.
            file.setFileName(QCoreApplication::applicationFilePath());
            // WriteOnly without Append would make Qt truncate the file, which here is the running
            // test program itself.
            mode = QIODevice::WriteOnly | QIODevice::Append;
        }
#endif
        if (situation == "read-only removed") {
            file.setFileName(f.Path("file"));
            QVERIFY(QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner));
            QVERIFY(!file.remove());
            // Told while the file is still read-only, as a failed command tells it.
            const QString told = FileErrorReason(file);
            // Write access comes back before the comparison, because a failed QCOMPARE returns at
            // once and a read-only file would hinder deleting the temporary folder.
            QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(told, reason);
            return;
        } else if (file.open(mode)) {
            // Only the running program may open without that being a failure, as some systems
            // permit it. In the other situations a successful open means the fixture did not
            // produce its error.
            QVERIFY2(situation == "in use", "the file opened");
            QSKIP("this system lets a running program be opened for writing");
        }
        QCOMPARE(FileErrorReason(file), reason);
    }

    // A whole file read in one piece, whatever its size against the reads' own.
    void readFileBytes_data()
    {
        QTest::addColumn<int>("size");
        // Empty, a single byte, one byte either side of 16384, and 1048576, which is 64 times
        // 16384. These catch a lost last piece or a read too many at a boundary.
        for (const int size : {0, 1, 16383, 16384, 16385, 1 << 20})
            QTest::addRow("%d bytes", size) << size;
    }

    void readFileBytes()
    {
        QFETCH(int, size);
        ReasonFixture f;
        QByteArray bytes(size, Qt::Uninitialized);
        // i * 7 alone repeats every 256 bytes, so swapped or repeated blocks would look right. i /
        // 251 shifts the pattern: byte 0 is 0, while byte 16384 is 65.
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 251);
        WriteBytes(f.Path("file"), bytes);
        QString reason;
        // Wrapping the expected bytes tells an empty file from a failure: size 0 must give an
        // optional that holds an empty array, not nullopt.
        QCOMPARE(ReadFileBytes(f.Path("file"), reason), std::optional(bytes));
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
    }

#ifndef Q_OS_WIN
    // A file whose size the system gives as 0 is read to its end all the same.
    void readFileBytesBeyondTheSizeGiven()
    {
        QFile file("/proc/self/cmdline");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        // Without this, two empty results would agree and the test would prove nothing.
        QVERIFY(!expected.isEmpty());
        QString reason;
        QCOMPARE(ReadFileBytes(file.fileName(), reason), std::optional(expected));
    }
#endif

    void readFileBytesFails_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "missing file" << kMissingFile;
        QTest::newRow("missing folder") << "missing folder" << kMissingFolder;
        QTest::newRow("folder") << "folder" << kFolder;
        QTest::newRow("unreadable file") << "unreadable" << kAccessDenied;
        QTest::newRow("name too long") << "long name" << kTooLong;
    }

    void readFileBytesFails()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        if (const QString why = NotOnThisSystem(situation); !why.isEmpty())
            QSKIP(qPrintable(why));
        ReasonFixture f;
        QString told;
        // Failure shows in two ways that must go together: no bytes at all, and a reason written
        // into told.
        QCOMPARE(ReadFileBytes(f.Path(situation), told), std::nullopt);
        QCOMPARE(told, reason);
    }

    // Qt's words before the system's text stay, the system's text gives way to ours: a
    // rename into a missing folder fails on the destination, whose path QFile does not keep.
    void renameIntoMissingFolder()
    {
        ReasonFixture f;
        // The message is searched for these exact strings, so they are put in the system's own
        // separators before the call.
        const QString from = QDir::toNativeSeparators(f.Path("file"));
        const QString to = QDir::toNativeSeparators(f.Path("missing folder"));
        const auto thrown = ThrownMessage([&] { QtPlatform().RenameFile(from, to); });
        QVERIFY2(thrown, "the rename was not refused");
        QVERIFY2(thrown->endsWith(kMissingOther), qPrintable(*thrown));
        QVERIFY2(thrown->contains(from) && thrown->contains(to), qPrintable(*thrown));
        // A refused rename must leave the source where it was.
        QVERIFY(QFileInfo::exists(from));
    }
};

HANGARSET_RUSSIAN_GUILESS_TEST_MAIN(TestSystemReason)

#include "tst_systemreason.moc"
