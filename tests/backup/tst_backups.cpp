#include "backup/Backups.h"
#include "backup/CopyName.h"
#include "platform/PathRules.h"
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/RecordingPlatform.h"
#include "support/SmallDisk.h"
#include "support/ThrownMessage.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// A simulator's configuration file and an aircraft configuration, with the backup folder
// beside them. Contents are short texts, so a copy shows which version it holds.
struct BackupFixture {
    QTemporaryDir dir;
    RecordingPlatform platform;
    int limit = Backups::kDefaultLimit;

    QString Path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
    QString Folder() const { return Path(U8("Резервные копии")); }
    QString Simulator() const { return Path("mfs.cfg"); }
    QString Aircraft() const { return Path("yak.cfg"); }
    QString ListPath() const { return NativePaths::Join(Folder(), Backups::kListName); }
    Backups Make() { return Backups(Folder(), limit, platform); }

    // The user's own files in and beside the backup folder, named as people name their
    // copies, with their bytes: nothing the program does may touch them.
    // A folder and a symbolic link named as the program names its copies are no copies.
    QMap<QString, QByteArray> AddUsersFiles()
    {
        QDir().mkpath(NativePaths::Join(Folder(), "old"));
        const QString folderNamedAsACopy = NativePaths::Join(Folder(), "mfs.cfg.2020-01-01_10-00-00-001.bak");
        QDir().mkpath(folderNamedAsACopy);
        QMap<QString, QByteArray> files{
            {NativePaths::Join(Folder(), "notes.txt"), "my notes"},
            {NativePaths::Join(Folder(), "mfs.cfg.backup"), "my backup"},
            {NativePaths::Join(Folder(), "mfs.cfg.bak"), "my bak"},
            {NativePaths::Join(Folder(), "mfs.cfg.ORIGIN"), "my origin"},
            {NativePaths::Join(Folder(), "old/mfs.cfg.2020-01-01_10-00-00-000.bak"), "in a subfolder"},
            {NativePaths::Join(folderNamedAsACopy, "inside.txt"), "in a folder named as a copy"},
            {Path("mfs.cfg.old"), "my old"},
            {Path("il2.cfg"), "my il2"}};
        for (auto file = files.begin(); file != files.end(); ++file)
            WriteBytes(file.key(), file.value());
#ifndef Q_OS_WIN  // a link on Windows is a shortcut file, which a copy's name would make a copy
        const QString link = NativePaths::Join(Folder(), "mfs.cfg.2020-01-01_10-00-00-002.bak");
        if (QFile::link(Path("il2.cfg"), link))
            files.insert(link, "my il2");  // read through the link: gone if the link is
#endif
        return files;
    }

    static QString Unchanged(const QMap<QString, QByteArray> &files)
    {
        for (auto file = files.begin(); file != files.end(); ++file) {
            if (ReadBytes(file.key()) != file.value())
                return file.key() + " holds " + QString::fromUtf8(ReadBytes(file.key()));
        }
        return QString();
    }

    // One step of a story: "sim=X" the simulator (or the user) writes X into its file;
    // "start=P" a start puts aircraft file P in its place; "failed start=P" a start keeps
    // its backup but the file is not replaced; "earlier version" the list is rewritten with
    // the fingerprints that earlier versions recorded.
    void Run(const QString &step)
    {
        if (step == "earlier version") {
            RewriteWithEarlierFingerprints();
            return;
        }
        const QString what = step.section(u'=', 0, 0);
        const QByteArray contents = step.section(u'=', 1).toUtf8();
        if (what == "sim") {
            WriteBytes(Simulator(), contents);
            return;
        }
        WriteBytes(Aircraft(), contents);
        Backups backups = Make();
        backups.RecordStart(backups.KeepBeforeStart(Simulator(), "Yak", Aircraft()), what == "start");
        if (what == "start")
            WriteBytes(Simulator(), contents);
    }

    // Earlier versions recorded a 64-bit fingerprint; these are theirs for the texts of the
    // stories.
    static QByteArray EarlierFingerprint(const QByteArray &bytes)
    {
        static const QHash<QByteArray, QByteArray> known{{"original", "802c569380c81f20"},
                                                         {"yak", "4b9e7c19603e1bfe"},
                                                         {"cessna", "bd5dc3ef1837fda7"},
                                                         {"yak+saved", "4a2a5fe1639800ab"}};
        return known.value(bytes);
    }

    // Each copy's fingerprint is that of its file, the last start's that of the aircraft file.
    void RewriteWithEarlierFingerprints()
    {
        const QString listPath = NativePaths::Join(Folder(), Backups::kListName);
        const QString fingerprintKey = U8("Контрольная сумма=");
        QStringList lines = QString::fromUtf8(ReadBytes(listPath)).split(QStringLiteral("\r\n"));
        QByteArray bytes;
        for (QString &line : lines) {
            if (line == U8("[Последний старт]"))
                bytes = ReadBytes(Aircraft());
            else if (line.startsWith(u'['))
                bytes = ReadBytes(NativePaths::Join(Folder(), line.mid(1, line.size() - 2)));
            else if (line.startsWith(fingerprintKey))
                line = fingerprintKey + QString::fromLatin1(EarlierFingerprint(bytes));
        }
        WriteBytes(listPath, lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    // Each copy newest first, as its contents followed by "*" when marked as changed since
    // the last start and "!" when kept for good.
    QStringList Copies()
    {
        QStringList copies;
        const Backups backups = Make();
        for (const BackupRecord &record : backups.Records()) {
            copies.append(QString::fromUtf8(ReadBytes(backups.PathOf(record))) + (record.changedSinceStart ? "*" : "") +
                          (record.keptForGood ? "!" : ""));
        }
        return copies;
    }

    // The folder holds the list, the listed copies and what the last start put in place,
    // nothing else.
    bool FolderHoldsListedCopiesOnly()
    {
        QStringList expected{Backups::kListName};
        if (const QString placed = Make().LastStart().placedBytes; !placed.isEmpty())
            expected.append(placed);
        for (const BackupRecord &record : Make().Records())
            expected.append(record.name);
        QStringList present = QDir(Folder()).entryList(QDir::Files);
        expected.sort();
        present.sort();
        return present == expected;
    }
};

}  // namespace

class TestBackups : public QObject {
    Q_OBJECT
private slots:
    // The bytes a start put in place are kept in one file of the folder: a start that puts
    // the same bytes there again keeps that file (lists of earlier versions included), one
    // that puts other bytes replaces it.
    void placedBytesKeptOnce_data()
    {
        QTest::addColumn<QStringList>("before");  // the steps before the start compared
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("sameFile");
        // clang-format off
        QTest::newRow("the same bytes again") << QStringList{"start=yak", "sim=yak+saved"} << "start=yak" << true;
        QTest::newRow("other bytes") << QStringList{"start=yak", "sim=yak+saved"} << "start=cessna" << false;
        QTest::newRow("the same after an earlier version") << QStringList{"start=yak", "earlier version", "sim=yak+saved"} << "start=yak" << true;
        QTest::newRow("other after an earlier version") << QStringList{"start=yak", "earlier version", "sim=yak+saved"} << "start=cessna" << false;
        // clang-format on
    }

    void placedBytesKeptOnce()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, start);
        QFETCH(bool, sameFile);
        BackupFixture f;
        for (const QString &step : before)
            f.Run(step);
        const QString earlier = f.Make().PlacedBytesPath(f.Make().LastStart());
        QVERIFY(!earlier.isEmpty());
        f.Run(start);
        const QString placed = f.Make().PlacedBytesPath(f.Make().LastStart());
        QCOMPARE(ReadBytes(placed), start.section(u'=', 1).toUtf8());
        QCOMPARE(placed == earlier, sameFile);
        QVERIFY(f.FolderHoldsListedCopiesOnly());
    }

    // The newest copies of each file are kept, as many as the setting says, and the first
    // copy of the simulator's file besides them.
    void rotation_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("starts");
        QTest::addColumn<QStringList>("copies");
        QTest::newRow("under the limit") << 30 << 3 << QStringList{"v3*", "v2*", "v1!"};
        QTest::newRow("over the limit") << 3 << 6 << QStringList{"v6*", "v5*", "v4*", "v1!"};
        QTest::newRow("limit of one") << 1 << 4 << QStringList{"v4*", "v1!"};
        QTest::newRow("limit of zero keeps one") << 0 << 3 << QStringList{"v3*", "v1!"};
    }

    void rotation()
    {
        QFETCH(int, limit);
        QFETCH(int, starts);
        QFETCH(QStringList, copies);
        BackupFixture f;
        f.limit = limit;
        for (int i = 1; i <= starts; ++i) {
            f.Run(QStringLiteral("sim=v%1").arg(i));
            f.Run("start=aircraft");
        }
        QCOMPARE(f.Copies(), copies);
        QVERIFY(f.FolderHoldsListedCopiesOnly());
    }

    // Each file rotates on its own: copies of an aircraft file never push out those of the
    // simulator's file.
    void filesRotateApart()
    {
        BackupFixture f;
        f.limit = 2;
        for (int i = 1; i <= 3; ++i) {
            f.Run(QStringLiteral("sim=s%1").arg(i));
            f.Run("start=aircraft");
        }
        for (int i = 1; i <= 3; ++i) {
            WriteBytes(f.Aircraft(), QStringLiteral("a%1").arg(i).toUtf8());
            f.Make().KeepBeforeCreating(f.Aircraft(), "Yak");
        }
        QCOMPARE(f.Copies(), (QStringList{"a3", "a2", "s3*", "s2*", "s1!"}));
        QVERIFY(f.FolderHoldsListedCopiesOnly());
    }

    // The copies rotated away (by a start and by a keep of many files) and the placed bytes
    // no list names any more are removed through the platform, and nothing else. A file the
    // platform cannot remove stays in the folder, silently: the keep goes on, its list
    // without it.
    void removalsGoThroughThePlatform_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("removed") << false;
        QTest::newRow("refused") << true;
    }

    void removalsGoThroughThePlatform()
    {
        QFETCH(bool, refused);
        BackupFixture f;
        f.limit = 1;
        const QMap<QString, QByteArray> usersFiles = f.AddUsersFiles();
        if (refused)
            f.platform.removeFailure = "refused";
        f.Run("sim=v1");
        f.Run("start=yak");
        const QString yakPlaced = f.Make().PlacedBytesPath(f.Make().LastStart());
        f.Run("sim=v2");
        f.Run("start=cessna");  // in place of yak's bytes
        const QString v2Copy = f.Make().PathOf(f.Make().Records().constFirst());
        f.Run("sim=v3");
        f.Run("start=cessna");  // rotates v2 away
        WriteBytes(f.Aircraft(), "a1");
        const QString a1Copy = f.Make().KeepAll({{f.Aircraft(), "a1"}}, "values").constFirst();
        WriteBytes(f.Aircraft(), "a2");
        WriteBytes(f.Path("cessna.cfg"), "c1");
        f.Make().KeepAll({{f.Aircraft(), "a2"}, {f.Path("cessna.cfg"), "c1"}}, "values");  // rotates a1 away

        QStringList removed;
        for (const RecordingPlatform::Call &call : std::as_const(f.platform.calls)) {
            if (call.what == "remove")
                removed.append(call.path);
        }
        QCOMPARE(removed, (QStringList{yakPlaced, v2Copy, a1Copy}));
        QCOMPARE(BackupFixture::Unchanged(usersFiles), QString());
        for (const QString &file : std::as_const(removed))
            QCOMPARE(QFileInfo::exists(file), refused);
        QStringList copies = f.Copies();
        copies.sort();
        // Refused, the copies stay in the folder, no longer listed.
        QCOMPARE(copies, refused ? (QStringList{"a1", "a2", "c1", "v1!", "v2", "v3*"})
                                 : (QStringList{"a2", "c1", "v1!", "v3*"}));
    }

    // Copies of each file beyond the limit are rotated away; the copy of what the last start
    // put in place is kept besides.
    void limit_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("kept");
        QTest::newRow("thirty") << 30 << 31;
        QTest::newRow("two") << 2 << 3;
        QTest::newRow("none: the newest is kept all the same") << 0 << 2;
    }

    void limit()
    {
        QFETCH(int, limit);
        QFETCH(int, kept);
        BackupFixture f;
        for (int i = 1; i <= 35; ++i) {
            WriteBytes(f.Simulator(), QByteArray::number(i));
            WriteBytes(f.Aircraft(), "aircraft");
            Backups backups(f.Folder(), limit, f.platform);
            backups.RecordStart(backups.KeepBeforeStart(f.Simulator(), "Yak", f.Aircraft()), true);
        }
        QCOMPARE(f.Copies().size(), kept);
    }

    // A file whose bytes equal a copy of it is not copied again.
    void identicalBytesAreNotCopiedAgain()
    {
        BackupFixture f;
        f.Run("sim=settings");
        f.Run("failed start=aircraft");
        f.Run("failed start=aircraft");
        WriteBytes(f.Aircraft(), "mine");
        f.Make().Keep(f.Aircraft(), "why");
        f.Make().Keep(f.Aircraft(), "why");
        const auto copies = std::count_if(f.platform.calls.begin(), f.platform.calls.end(),
                                          [](const RecordingPlatform::Call &call) { return call.what == "copy"; });
        QCOMPARE(copies, 2);
        QCOMPARE(f.Copies(), (QStringList{"mine", "settings!"}));
        // Nor is one whose bytes equal an older copy: that copy counts as the newest, so
        // rotation keeps it before the copies made after it.
        WriteBytes(f.Aircraft(), "other");
        f.Make().Keep(f.Aircraft(), "why");
        WriteBytes(f.Aircraft(), "mine");
        f.Make().Keep(f.Aircraft(), "why");
        QCOMPARE(f.Copies(), (QStringList{"mine", "other", "settings!"}));
        f.limit = 2;
        WriteBytes(f.Aircraft(), "third");
        f.Make().Keep(f.Aircraft(), "why");
        QCOMPARE(f.Copies(), (QStringList{"third", "mine", "settings!"}));
        QCOMPARE(std::count_if(f.platform.calls.begin(), f.platform.calls.end(),
                               [](const RecordingPlatform::Call &call) { return call.what == "copy"; }),
                 4);
    }

    // A copy's temporary file that a killed write left behind is removed at the folder's
    // next write; the user's files beside it stay, whatever they look like.
    void leftoversOfKilledCopiesGo()
    {
        BackupFixture f;
        f.Run("sim=settings");
        f.Run("failed start=aircraft");  // makes the folder
        const QMap<QString, QByteArray> users = f.AddUsersFiles();
        QMap<QString, QByteArray> alike{
            {NativePaths::Join(f.Folder(), ".mfs.cfg.hangarset-Ab3dE9.tmp"), "mine, of no copy's name"},
            {NativePaths::Join(f.Folder(), "mfs.cfg.backup.tmp"), "mine"},
            {f.Path(".mfs.cfg.2020-01-01_10-00-00-000.bak.hangarset-Ab3dE9.tmp"), "beside the folder"}};
        const QStringList leftovers{
            NativePaths::Join(f.Folder(), ".mfs.cfg.2020-01-01_10-00-00-000.bak.hangarset-Ab3dE9.tmp"),
            NativePaths::Join(f.Folder(), U8(".mfs.cfg.2020-01-01_10-00-00-000.старт.hangarset-Zz9xQ1.tmp"))};
        for (auto file = alike.cbegin(); file != alike.cend(); ++file)
            WriteBytes(file.key(), file.value());
        for (const QString &leftover : leftovers)
            WriteBytes(leftover, "half a copy");
        for (const QString &file : leftovers + alike.keys()) {
            QFile old(file);
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        WriteBytes(f.Aircraft(), "mine");
        f.Make().Keep(f.Aircraft(), "why");
        for (const QString &leftover : leftovers)
            QVERIFY2(!QFileInfo::exists(leftover), qPrintable(leftover));
        QCOMPARE(BackupFixture::Unchanged(users), QString());
        QCOMPARE(BackupFixture::Unchanged(alike), QString());
    }

    // The newest copy is found equal by its bytes whether or not the list records its
    // fingerprint (lists of earlier versions do not), and a file of the same size that
    // differs is copied.
    void sameSizeFilesAreComparedByTheirBytes_data()
    {
        QTest::addColumn<bool>("listHasFingerprints");
        QTest::newRow("list with fingerprints") << true;
        QTest::newRow("list of an earlier version") << false;
    }

    void sameSizeFilesAreComparedByTheirBytes()
    {
        QFETCH(bool, listHasFingerprints);
        BackupFixture f;
        WriteBytes(f.Aircraft(), "mine");
        f.Make().Keep(f.Aircraft(), "why");
        const QString list = NativePaths::Join(f.Folder(), Backups::kListName);
        QVERIFY(ReadBytes(list).contains(U8("Контрольная сумма=").toUtf8()));
        if (!listHasFingerprints) {
            QString text = QString::fromUtf8(ReadBytes(list));
            text.remove(QRegularExpression(U8("Контрольная сумма=[^\r]*\r\n")));
            WriteBytes(list, text.toUtf8());
        }
        f.Make().Keep(f.Aircraft(), "why");
        QCOMPARE(f.Copies(), (QStringList{"mine"}));
        WriteBytes(f.Aircraft(), "mind");
        f.Make().Keep(f.Aircraft(), "why");
        QCOMPARE(f.Copies(), (QStringList{"mind", "mine"}));
    }

    // A copy of the simulator's file is marked when the file is not what the last start
    // put there: the simulator or the user saved settings into it.
    void changedSinceStart_data()
    {
        QTest::addColumn<QStringList>("story");
        QTest::addColumn<QStringList>("copies");
        // clang-format off
        QTest::newRow("first start: nothing to compare with") << QStringList{"sim=original", "start=yak"} << QStringList{"original!"};
        QTest::newRow("simulator saved settings") << QStringList{"sim=original", "start=yak", "sim=yak+saved", "start=cessna"} << QStringList{"yak+saved*", "original!"};
        QTest::newRow("untouched since the start") << QStringList{"sim=original", "start=yak", "start=cessna"} << QStringList{"yak", "original!"};
        QTest::newRow("changed and changed back") << QStringList{"sim=original", "start=yak", "sim=other", "sim=yak", "start=cessna"} << QStringList{"yak", "original!"};
        QTest::newRow("each start compares with the last one") << QStringList{"sim=original", "start=yak", "sim=yak+saved", "start=cessna", "start=yak"} << QStringList{"cessna", "yak+saved*", "original!"};
        QTest::newRow("start that did not replace the file") << QStringList{"sim=original", "failed start=yak", "start=cessna"} << QStringList{"original!"};
        QTest::newRow("list of an earlier version, untouched since the start") << QStringList{"sim=original", "start=yak", "earlier version", "start=cessna"} << QStringList{"yak", "original!"};
        QTest::newRow("list of an earlier version, simulator saved settings") << QStringList{"sim=original", "start=yak", "earlier version", "sim=yak+saved", "start=cessna"} << QStringList{"yak+saved*", "original!"};
        QTest::newRow("list of an earlier version, same bytes as the newest copy") << QStringList{"sim=original", "failed start=yak", "earlier version", "failed start=cessna"} << QStringList{"original!"};
        // clang-format on
    }

    void changedSinceStart()
    {
        QFETCH(QStringList, story);
        QFETCH(QStringList, copies);
        BackupFixture f;
        for (const QString &step : story)
            f.Run(step);
        QCOMPARE(f.Copies(), copies);
    }

    // What each copy records, read back from the list by a new object.
    void recordsSayWhatWhenAndWhy()
    {
        BackupFixture f;
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        f.Run("sim=original settings");
        f.Run("start=yak");
        WriteBytes(f.Aircraft(), "old yak");
        f.Make().KeepBeforeCreating(f.Aircraft(), U8("Як-52 \"учебный\""));

        const QList<BackupRecord> records = f.Make().Records();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].original, f.Aircraft());
        QCOMPARE(records[0].reason, U8("перед созданием конфигурации \"Як-52 \"учебный\"\""));
        QCOMPARE(records[0].size, qint64(7));
        QVERIFY(records[0].name.startsWith("yak.cfg."));
        QCOMPARE(records[1].original, f.Simulator());
        QCOMPARE(records[1].reason, U8("перед стартом конфигурации \"Yak\""));
        QCOMPARE(records[1].size, qint64(17));
        QVERIFY(records[1].name.startsWith("mfs.cfg."));
        for (const BackupRecord &record : records) {
            const QDateTime made = QDateTime::fromString(record.made, "yyyy-MM-dd HH:mm:ss");
            QVERIFY2(made >= before.addMSecs(-before.time().msec()) && made <= QDateTime::currentDateTime(),
                     qPrintable(record.made));
        }
        // A person browsing the folder reads the same in the list.
        const QString list = QString::fromUtf8(ReadBytes(NativePaths::Join(f.Folder(), Backups::kListName)));
        QVERIFY2(list.contains(U8("Причина=перед стартом конфигурации \"Yak\"")), qPrintable(list));
        QVERIFY2(list.contains(U8("Файл=") + f.Simulator()), qPrintable(list));
    }

    // Copies whose files were deleted by hand leave the list.
    void deletedCopiesAreNotListed()
    {
        BackupFixture f;
        f.Run("sim=one");
        f.Run("start=yak");
        f.Run("sim=two");
        f.Run("start=yak");
        QFile::remove(f.Make().PathOf(f.Make().Records().constFirst()));
        QCOMPARE(f.Copies(), QStringList{"one!"});
        f.Run("sim=two");
        f.Run("start=yak");
        QCOMPARE(f.Copies(), (QStringList{"two*", "one!"}));
    }

    void restorePutsTheCopyBackAfterKeepingTheFile_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("room for both") << 30;
        // The copy being restored is not rotated away by the copy made before it.
        QTest::newRow("limit of one") << 1;
    }

    void restorePutsTheCopyBackAfterKeepingTheFile()
    {
        QFETCH(int, limit);
        BackupFixture f;
        f.limit = limit;
        WriteBytes(f.Aircraft(), "first");
        f.Make().KeepBeforeCreating(f.Aircraft(), "Yak");
        WriteBytes(f.Aircraft(), "second");
        const BackupRecord first = f.Make().Records().constFirst();

        f.Make().Restore(first);
        QCOMPARE(ReadBytes(f.Aircraft()), QByteArray("first"));
        QCOMPARE(f.Copies(), (QStringList{"second", "first"}));
        QVERIFY(f.Make().Records().constFirst().reason.startsWith(U8("перед восстановлением копии от ")));
        QCOMPARE(f.platform.calls.last(), (RecordingPlatform::Call{"copy", f.Make().PathOf(first), f.Aircraft()}));
    }

    void restoreOfAMissingCopyIsRefused()
    {
        BackupFixture f;
        WriteBytes(f.Aircraft(), "first");
        f.Make().Keep(f.Aircraft(), "why");
        const BackupRecord record = f.Make().Records().constFirst();
        QFile::remove(f.Make().PathOf(record));
        WriteBytes(f.Aircraft(), "now");
        const auto thrown = ThrownMessage([&] { f.Make().Restore(record); });
        QVERIFY2(thrown, "restored from nothing");
        QVERIFY2(thrown->contains(f.Make().PathOf(record)) && thrown->contains(f.Aircraft()), qPrintable(*thrown));
        QCOMPARE(ReadBytes(f.Aircraft()), QByteArray("now"));
    }

    // A record of the list that does not name a copy in the folder, by a name of the form
    // the program gives its copies, is ignored: rotation and restore never reach the file it
    // names, and the window does not show it.
    void recordsThatNameOtherFilesAreIgnored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a file outside the folder") << "../il2.cfg";
        QTest::newRow("a copy of the user's") << "mfs.cfg.backup";
        QTest::newRow("the user's .bak") << "mfs.cfg.bak";
        QTest::newRow("the user's notes") << "notes.txt";
        QTest::newRow("a copy in a subfolder") << "old/mfs.cfg.2020-01-01_10-00-00-000.bak";
        QTest::newRow("the list itself") << U8("Список копий.ini");
    }

    void recordsThatNameOtherFilesAreIgnored()
    {
        QFETCH(QString, name);
        BackupFixture f;
        f.limit = 1;
        const QMap<QString, QByteArray> users = f.AddUsersFiles();
        WriteBytes(f.ListPath(), (u'[' + name + U8("]\r\nФайл=") + f.Simulator() +
                                  U8("\r\nПричина=вручную\r\nХранится всегда=нет\r\n"))
                                     .toUtf8());
        for (int i = 1; i <= 3; ++i) {
            f.Run(QStringLiteral("sim=v%1").arg(i));
            f.Run("start=aircraft");
        }
        QCOMPARE(BackupFixture::Unchanged(users), QString());
        QCOMPARE(f.Copies(), (QStringList{"v3*", "v1!"}));
    }

    // The list is read as every settings file is: saved again by an editor in another
    // encoding or with other line ends, it says the same, and the next start goes on from it.
    void listSavedInAnotherEncoding_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-16LE") << "UTF-16LE";
        QTest::newRow("UTF-16BE") << "UTF-16BE";
        QTest::newRow("Windows-1251") << "Windows-1251";
        QTest::newRow("UTF-8 with a byte-order mark") << "UTF-8 BOM";
        QTest::newRow("LF line ends") << "LF";
    }

    void listSavedInAnotherEncoding()
    {
        QFETCH(QString, encoding);
        BackupFixture f;
        for (const char *step : {"sim=original", "start=yak", "sim=yak+saved", "start=cessna"})
            f.Run(step);
        auto describe = [&f] {
            QStringList records;
            for (const BackupRecord &record : f.Make().Records())
                records.append(
                    QStringList{record.name, record.made, record.original, record.reason, QString::number(record.size)}
                        .join(u'|'));
            return records;
        };
        const QStringList before = describe();
        const QString text = QString::fromUtf8(ReadBytes(f.ListPath()));
        QByteArray saved;
        if (encoding == "UTF-16LE")
            saved = "\xFF\xFE" + Utf16LE(text);
        else if (encoding == "UTF-16BE")
            saved = "\xFE\xFF" + Utf16BE(text);
        else if (encoding == "Windows-1251")
            saved = *AnsiCodePage::Encode(text);
        else if (encoding == "UTF-8 BOM")
            saved = "\xEF\xBB\xBF" + text.toUtf8();
        else
            saved = QString(text).replace("\r\n", "\n").toUtf8();
        WriteBytes(f.ListPath(), saved);

        QCOMPARE(describe(), before);
        QCOMPARE(f.Copies(), (QStringList{"yak+saved*", "original!"}));
        f.Run("start=yak");
        QCOMPARE(f.Copies(), (QStringList{"cessna", "yak+saved*", "original!"}));
    }

    // Copies that the list does not name (its records lost, the list deleted) are shown with
    // what their names tell, count for rotation like the others, and keep a later copy from
    // being taken for the simulator's original; the user's files beside them stay.
    void copiesTheListDoesNotName()
    {
        BackupFixture f;
        f.limit = 2;
        const QMap<QString, QByteArray> users = f.AddUsersFiles();
        for (const char *step : {"sim=v1", "start=a", "sim=v2", "start=a"})
            f.Run(step);
        const QList<BackupRecord> listed = f.Make().Records();
        QVERIFY(QFile::remove(f.ListPath()));

        const QList<BackupRecord> unlisted = f.Make().Records();
        QCOMPARE(unlisted.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(unlisted[i].name, listed[i].name);
            QCOMPARE(unlisted[i].made, listed[i].made);
            QCOMPARE(unlisted[i].original, QStringLiteral("mfs.cfg"));
            QCOMPARE(unlisted[i].reason, QString());
            QCOMPARE(unlisted[i].size, qint64(2));
            QVERIFY(!unlisted[i].keptForGood);
        }
        f.Run("sim=v3");
        f.Run("start=a");
        QCOMPARE(f.Copies(), (QStringList{"v3", "v2"}));
        QCOMPARE(BackupFixture::Unchanged(users), QString());
    }

    // A start refused because the list cannot be written leaves no copy behind.
    void refusedStartLeavesNoCopy()
    {
        BackupFixture f;
        f.Run("sim=v1");
        f.Run("start=a");
        f.Run("sim=v2");
        QFile::setPermissions(f.ListPath(), QFileDevice::ReadOwner);
        const QStringList before = QDir(f.Folder()).entryList(QDir::Files);
        const auto thrown = ThrownMessage([&] { f.Make().KeepBeforeStart(f.Simulator(), "Yak", f.Aircraft()); });
        QVERIFY2(thrown, "the start was not refused");
        QVERIFY2(thrown->contains(f.ListPath()) && thrown->contains(f.Simulator()), qPrintable(*thrown));
        QCOMPARE(QDir(f.Folder()).entryList(QDir::Files), before);
    }

    // A restore is the last placement of the file: after the simulator's original is put
    // back, the next start neither copies those bytes again nor marks them as changed, and
    // the copy that holds them counts as the newest.
    void restoreCountsAsThePlacement_data()
    {
        QTest::addColumn<QString>("restored");
        QTest::addColumn<bool>("deleteRestoredCopy");  // by hand, after the restore
        QTest::addColumn<QStringList>("copies");
        QTest::newRow("the original") << "original" << false << QStringList{"original!", "cessna", "yak"};
        QTest::newRow("a copy deleted after its restore") << "yak" << true << QStringList{"yak", "cessna", "original!"};
    }

    void restoreCountsAsThePlacement()
    {
        QFETCH(QString, restored);
        QFETCH(bool, deleteRestoredCopy);
        QFETCH(QStringList, copies);
        BackupFixture f;
        for (const char *step : {"sim=original", "start=yak", "start=cessna"})
            f.Run(step);
        for (const BackupRecord &record : f.Make().Records()) {
            if (ReadBytes(f.Make().PathOf(record)) == restored.toUtf8()) {
                f.Make().Restore(record);
                if (deleteRestoredCopy)
                    QVERIFY(QFile::remove(f.Make().PathOf(record)));
            }
        }
        QCOMPARE(ReadBytes(f.Simulator()), restored.toUtf8());
        f.Run("start=x");
        QCOMPARE(f.Copies(), copies);
    }

    // After a rename of a file its copies are those of the new path: listed, compared and
    // restored as such, and the old name is not made again.
    void copiesFollowARenamedFile()
    {
        BackupFixture f;
        WriteBytes(f.Aircraft(), "first");
        f.Make().Keep(f.Aircraft(), "why");
        WriteBytes(f.Aircraft(), "second");
        f.Make().Keep(f.Aircraft(), "why");
        const QString renamed = f.Path("yak52.cfg");
        QVERIFY(QFile::rename(f.Aircraft(), renamed));
        f.Make().FileRenamed(f.Aircraft(), renamed);

        const QList<BackupRecord> records = f.Make().Records();
        QCOMPARE(records.size(), 2);
        for (const BackupRecord &record : records)
            QCOMPARE(record.original, renamed);
        f.Make().Keep(renamed, "why");  // the same bytes as its newest copy
        QCOMPARE(f.Make().Records().size(), 2);
        f.Make().Restore(records.last());
        QCOMPARE(ReadBytes(renamed), QByteArray("first"));
        QVERIFY(!QFileInfo::exists(f.Aircraft()));
    }

    // A copy the list does not name cannot be restored: which folder its file lay in is
    // unknown. The refusal names the copy; nothing is written.
    void restoreOfACopyTheListDoesNotNameIsRefused()
    {
        BackupFixture f;
        WriteBytes(f.Aircraft(), "first");
        f.Make().Keep(f.Aircraft(), "why");
        WriteBytes(f.Aircraft(), "now");
        QVERIFY(QFile::remove(f.ListPath()));
        const BackupRecord record = f.Make().Records().constFirst();
        QVERIFY(!record.listed);
        const auto thrown = ThrownMessage([&] { f.Make().Restore(record); });
        QVERIFY2(thrown, "restored a copy of an unknown file");
        QVERIFY2(thrown->contains(f.Make().PathOf(record)), qPrintable(*thrown));
        QCOMPARE(ReadBytes(f.Aircraft()), QByteArray("now"));
        QCOMPARE(QDir(f.Folder()).entryList(QDir::Files), QStringList{record.name});
    }

    // A record edited to name a file of the backup folder itself (another copy, the list,
    // the user's notes) is never restored over it.
    void restoreIntoTheFolderIsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("another copy") << "copy";
        QTest::newRow("the list") << U8("Список копий.ini");
        QTest::newRow("the user's notes") << "notes.txt";
    }

    void restoreIntoTheFolderIsRefused()
    {
        QFETCH(QString, target);
        BackupFixture f;
        f.AddUsersFiles();
        WriteBytes(f.Aircraft(), "first");
        f.Make().Keep(f.Aircraft(), "why");
        WriteBytes(f.Aircraft(), "second");
        f.Make().Keep(f.Aircraft(), "why");
        const QList<BackupRecord> records = f.Make().Records();
        const QString targetPath = NativePaths::Join(f.Folder(), target == "copy" ? records[0].name : target);
        QString list = QString::fromUtf8(ReadBytes(f.ListPath()));
        list.replace(U8("Файл=") + f.Aircraft() + "\r\n", U8("Файл=") + targetPath + "\r\n");
        WriteBytes(f.ListPath(), list.toUtf8());
        QMap<QString, QByteArray> folder;
        for (const QString &name : QDir(f.Folder()).entryList(QDir::Files))
            folder.insert(NativePaths::Join(f.Folder(), name), ReadBytes(NativePaths::Join(f.Folder(), name)));
        const auto thrown = ThrownMessage([&] { f.Make().Restore(records[1]); });
        QVERIFY2(thrown, "restored into the backup folder");
        QVERIFY2(thrown->contains(targetPath), qPrintable(*thrown));
        QCOMPARE(BackupFixture::Unchanged(folder), QString());
    }

    // A record whose file is no full path (relative, or cut short by a NUL where the system
    // reads it) leaves its copy unlisted: it is never restored to a path other than its own.
    void recordsWithoutAFullPathAreUnlisted_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("relative") << "yak.cfg";
        QTest::newRow("NUL inside") << "%1" + QString(QChar(0)) + "x";
        QTest::newRow("empty") << "";
    }

    void recordsWithoutAFullPathAreUnlisted()
    {
        QFETCH(QString, file);
        BackupFixture f;
        WriteBytes(f.Aircraft(), "first");
        f.Make().Keep(f.Aircraft(), "why");
        QString list = QString::fromUtf8(ReadBytes(f.ListPath()));
        list.replace(U8("Файл=") + f.Aircraft(), U8("Файл=") + QString(file).replace("%1", f.Aircraft()));
        WriteBytes(f.ListPath(), list.toUtf8());
        const QList<BackupRecord> records = f.Make().Records();
        QCOMPARE(records.size(), 1);
        QVERIFY(!records[0].listed);
        QCOMPARE(records[0].original, QStringLiteral("yak.cfg"));
    }

    // The names taken for copies: exactly the form the program gives them.
    void copyNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");  // empty: not a copy's name
        // clang-format off
        QTest::newRow("plain") << "mfs.cfg.2024-03-05_07-08-09-010.bak" << "mfs.cfg";
        QTest::newRow("numbered") << "mfs.cfg.2024-03-05_07-08-09-010-12.bak" << "mfs.cfg";
        QTest::newRow("Cyrillic, blanks, brackets") << U8("Як 52 [2].cfg.2024-03-05_07-08-09-010.bak") << U8("Як 52 [2].cfg");
        QTest::newRow("a name that looks numbered") << "a-2.2024-03-05_07-08-09-010.bak" << "a-2";
        QTest::newRow("user's .bak") << "mfs.cfg.bak" << "";
        QTest::newRow("user's .backup") << "mfs.cfg.backup" << "";
        QTest::newRow("number 1") << "mfs.cfg.2024-03-05_07-08-09-010-1.bak" << "";
        QTest::newRow("leading zero") << "mfs.cfg.2024-03-05_07-08-09-010-02.bak" << "";
        QTest::newRow("signed number") << "mfs.cfg.2024-03-05_07-08-09-010-+2.bak" << "";
        QTest::newRow("no milliseconds") << "mfs.cfg.2024-03-05_07-08-09.bak" << "";
        QTest::newRow("letters in the time") << "mfs.cfg.2024-03-05_07-08-0x-010.bak" << "";
        QTest::newRow("no file name") << ".2024-03-05_07-08-09-010.bak" << "";
        QTest::newRow("climbs out") << "...2024-03-05_07-08-09-010.bak" << "";
        QTest::newRow("in a folder") << "old/mfs.cfg.2024-03-05_07-08-09-010.bak" << "";
        QTest::newRow("Windows folder") << "old\\mfs.cfg.2024-03-05_07-08-09-010.bak" << "";
        QTest::newRow("upper-case suffix") << "mfs.cfg.2024-03-05_07-08-09-010.BAK" << "";
        QTest::newRow("temporary file of a write") << "mfs.cfg.2024-03-05_07-08-09-010.bak.AbCdEf" << "";
        // clang-format on
    }

    void copyNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        const auto parsed = CopyName::Parse(name);
        QCOMPARE(parsed ? parsed->fileName : QString(), fileName);
        if (parsed) {
            QCOMPARE(parsed->Text(), name);
            QCOMPARE(parsed->Made(), QStringLiteral("2024-03-05 07:08:09"));
        }
    }

    // A copy that cannot be made stops the replacement with a message that names the file
    // and the reason; the file that was to be kept is untouched.
    void failedBackup_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder name taken by a file") << "file in the way" << U8("не удалось создать папку");
        QTest::newRow("list cannot be written") << "list is a folder" << U8("это папка");
        QTest::newRow("copy cut short") << "file size limit" << U8("диск заполнен");
        QTest::newRow("full disk") << "full disk" << U8("диск заполнен");
        QTest::newRow("read-only folder") << "read-only folder" << U8("доступ запрещён");
    }

    void failedBackup()
    {
        QFETCH(QString, situation);
        QFETCH(QString, reason);
        BackupFixture f;
        const QByteArray settings = "[TERRAIN]\r\n" + QByteArray(64 * 1024, ';') + "\r\n";
        WriteBytes(f.Simulator(), settings);
        WriteBytes(f.Aircraft(), "yak");
        std::unique_ptr<SmallDisk> disk;
        if (situation == "file in the way") {
            WriteBytes(f.Folder(), "not a folder");
        } else if (situation == "list is a folder") {
            QDir().mkpath(NativePaths::Join(f.Folder(), Backups::kListName));
        } else if (situation == "full disk") {
            disk = std::make_unique<SmallDisk>(f.Folder(), 32);  // less than the file
            if (!disk->Mounted())
                QSKIP("cannot mount a small tmpfs here; the file size limit row cuts a copy short instead");
        } else if (situation == "read-only folder") {
#ifdef Q_OS_WIN
            QSKIP("Windows keeps no write permission on folders");
#else
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            QDir().mkpath(f.Folder());
            QFile::setPermissions(f.Folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
#endif
        }
        try {
#ifndef Q_OS_WIN
            std::unique_ptr<FileSizeLimit> limit;
            if (situation == "file size limit")
                limit = std::make_unique<FileSizeLimit>(16 * 1024);
#else
            if (situation == "file size limit")
                QSKIP("Windows has no per-process file size limit");
#endif
            f.Make().KeepBeforeStart(f.Simulator(), "Yak", f.Aircraft());
            QFAIL("the backup did not fail");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(f.Simulator()) && e.Message().contains(reason), qPrintable(e.Message()));
        }
        QCOMPARE(ReadBytes(f.Simulator()), settings);
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestBackups)
#include "tst_backups.moc"
