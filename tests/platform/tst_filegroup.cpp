#include "platform/AtomicFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// The reason a step gives, empty when it succeeded: a failing check shows it.
QString Reason(const std::optional<QString> &reason) { return reason.value_or(QString()); }
QString Reason(const std::optional<FileGroup::Failure> &failure) { return failure ? failure->reason : QString(); }

// Three files of a folder, and the user's own copies beside them.
struct GroupFixture {
    QTemporaryDir dir;
    const QStringList names = {"yak.cfg", "an2.cfg", "cessna.cfg"};
    const QStringList usersOwn = {"mfs.cfg.backup", "yak.cfg.old", "an2.cfg.ORIGIN"};

    GroupFixture()
    {
        for (const QString &name : names + usersOwn)
            WriteBytes(Path(name), "old " + name.toUtf8());
    }
    QString Path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    void Stage(FileGroup &group) const
    {
        for (const QString &name : names)
            QCOMPARE(Reason(group.Stage(Path(name), "new " + name.toUtf8())), QString());
    }
    void CheckUsersOwn() const
    {
        for (const QString &name : usersOwn)
            QCOMPARE(ReadBytes(Path(name)), "old " + name.toUtf8());
    }
};

}  // namespace

// Files replaced as one group: nothing is replaced before its rename, each rename replaces
// one file whole, and what was staged but not placed leaves nothing behind.
class TestFileGroup : public QObject {
    Q_OBJECT
private slots:
    void replacesEachFileAtItsRename()
    {
        GroupFixture f;
        const QStringList before = f.Files();
        {
            FileGroup group;
            f.Stage(group);
            QCOMPARE(group.Size(), 3);
            QCOMPARE(Reason(group.Flush()), QString());
            for (const QString &name : f.names)
                QCOMPARE(ReadBytes(f.Path(name)), "old " + name.toUtf8());  // flushed, not yet placed
            QCOMPARE(Reason(group.Place(0)), QString());
            QCOMPARE(ReadBytes(f.Path("yak.cfg")), QByteArray("new yak.cfg"));
            QCOMPARE(ReadBytes(f.Path("an2.cfg")), QByteArray("old an2.cfg"));
            QCOMPARE(Reason(group.Place(1)), QString());
            group.FlushFolders();
        }
        // The third was never placed: it is gone with the group, and its file is as it was.
        QCOMPARE(ReadBytes(f.Path("an2.cfg")), QByteArray("new an2.cfg"));
        QCOMPARE(ReadBytes(f.Path("cessna.cfg")), QByteArray("old cessna.cfg"));
        QCOMPARE(f.Files(), before);
        f.CheckUsersOwn();
    }

    void leavesNothingWhenNothingIsPlaced()
    {
        GroupFixture f;
        const QStringList before = f.Files();
        {
            FileGroup group;
            f.Stage(group);
            QCOMPARE(f.Files().size(), before.size() + 3);  // the new bytes lie beside their files
        }
        QCOMPARE(f.Files(), before);
        for (const QString &name : f.names)
            QCOMPARE(ReadBytes(f.Path(name)), "old " + name.toUtf8());
    }

    // A file that cannot be replaced is refused before anything of it is written; one whose
    // place is taken meanwhile by a folder is refused at its rename, and stays as it is.
    void refusesAFileItCannotReplace()
    {
        GroupFixture f;
        QDir().mkpath(f.Path("folder.cfg"));
        FileGroup group;
        const auto refusal = group.Stage(f.Path("folder.cfg"), "x");
        QVERIFY(refusal && refusal->contains(U8("папка")));
        QCOMPARE(group.Size(), 0);

        f.Stage(group);
        QCOMPARE(Reason(group.Flush()), QString());
        QVERIFY(QFile::remove(f.Path("an2.cfg")));
        QVERIFY(QDir().mkpath(f.Path("an2.cfg") + "/inside"));
        QVERIFY(group.Place(1).has_value());
        QVERIFY(QFileInfo(f.Path("an2.cfg")).isDir());
        QCOMPARE(Reason(group.Place(2)), QString());
        QCOMPARE(ReadBytes(f.Path("cessna.cfg")), QByteArray("new cessna.cfg"));
    }

#ifndef Q_OS_WIN  // permission bits and symbolic links are POSIX facts (Wine makes no links)
    void keepsPermissionsAndLinks()
    {
        GroupFixture f;
        const QString yak = f.Path("yak.cfg"), link = f.Path("link.cfg");
        QVERIFY(QFile::setPermissions(yak, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(yak, link));
        FileGroup group;
        QCOMPARE(Reason(group.Stage(link, "through the link")), QString());
        QCOMPARE(Reason(group.Flush()), QString());
        QCOMPARE(Reason(group.Place(0)), QString());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(yak), QByteArray("through the link"));
        struct stat info;
        QCOMPARE(stat(QFile::encodeName(yak).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));
    }
#endif
};

HANGARSET_RUSSIAN_GUILESS_TEST_MAIN(TestFileGroup)
#include "tst_filegroup.moc"
