#include "aircraft/ManageConfigurations.h"
#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "platform/PathRules.h"
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "support/Files.h"
#include "support/GuilessTestMain.h"
#include "support/RecordingPlatform.h"
#include "support/ThrownMessage.h"

#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// The recording platform, whose removal of a file fails when told to.
struct FailingRemovalPlatform : RecordingPlatform {
    QString removalFailure;

    void RemoveFile(const QString &file) override
    {
        if (removalFailure.isEmpty())
            return RecordingPlatform::RemoveFile(file);
        calls.append({QStringLiteral("remove"), file, QString()});
        throw Exception(removalFailure.arg(file));
    }
};

// MgrConfig.ini registering A, B and C with a.cfg, b.cfg and c.cfg (each holding its own
// name), "Номер ini" as given, and a key after the list that must stay as it is.
struct Setup {
    QTemporaryDir dir;
    FailingRemovalPlatform platform;

    explicit Setup(const QString &index = "1", const QStringList &lines = {"A=a.cfg", "B=b.cfg", "C=c.cfg"},
                   bool ansi = false)
    {
        QDir().mkpath(AircraftDir());
        for (const QString &file : {"a.cfg", "b.cfg", "c.cfg"})
            WriteBytes(Aircraft(file), "[CONTROLS]\r\nPAN_RATE=" + file.toUtf8() + "\r\n");
        const QString text = MgrText(lines, index);
        WriteBytes(MgrPath(), ansi ? *AnsiCodePage::Encode(text) : text.toUtf8());
    }

    QString MgrPath() const { return QDir::toNativeSeparators(dir.filePath("MgrConfig.ini")); }
    QString AircraftDir() const { return QDir::toNativeSeparators(dir.filePath("aircraft")); }
    QString Aircraft(const QString &file) const { return NativePaths::Join(AircraftDir(), file); }
    QString MgrText(const QStringList &lines, const QString &index) const
    {
        return U8("[Конфиги ЛА]\r\n") + lines.join("\r\n") + U8("\r\n[Настройки Манегера]\r\nНомер ini=") + index +
               U8("\r\n[Пути к папкам и файлам]\r\nДирректория c конфигами ЛА=") + AircraftDir() + "\r\n";
    }
    QByteArray Mgr() const { return ReadBytes(MgrPath()); }
    // Every aircraft file's name and content.
    QStringList Files() const
    {
        QStringList files;
        for (const QString &name : QDir(AircraftDir()).entryList(QDir::Files, QDir::Name))
            files.append(name + ':' + QString::fromUtf8(ReadBytes(Aircraft(name))).section('=', 1).trimmed());
        return files;
    }
};

const QStringList kAllFiles{"a.cfg:a.cfg", "b.cfg:b.cfg", "c.cfg:c.cfg"};

// Makes link another name of target: "symbolic link" (target as written, relative to the
// link's folder) or "hard link" (target from the current folder); anything else makes a
// copy. Why the system made none, or nothing.
std::optional<QString> MakeLink(const QString &kind, const QString &target, const QString &link)
{
    QDir().mkpath(QFileInfo(link).path());
    if (kind == "hard link") {
#ifdef Q_OS_WIN
        if (!CreateHardLinkW(reinterpret_cast<LPCWSTR>(link.utf16()), reinterpret_cast<LPCWSTR>(target.utf16()),
                             nullptr))
            return QStringLiteral("the system made no hard link");
#else
        if (::link(qPrintable(target), qPrintable(link)) != 0)
            return QStringLiteral("the system made no hard link");
#endif
    } else if (kind.startsWith("symbolic link")) {
#ifdef Q_OS_WIN
        if (!CreateSymbolicLinkW(reinterpret_cast<LPCWSTR>(link.utf16()), reinterpret_cast<LPCWSTR>(target.utf16()),
                                 SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
            return QStringLiteral("symbolic links need rights that a Windows user rarely has");
#else
        if (::symlink(qPrintable(target), qPrintable(link)) != 0)
            return QStringLiteral("the system made no symbolic link");
#endif
    } else {
        WriteBytes(link, ReadBytes(QFileInfo(link).dir().filePath(target)));
    }
    if (!QFileInfo::exists(link))  // a system may say it made a link it did not make
        return QStringLiteral("the system made no %1").arg(kind);
    return std::nullopt;
}

// Every entry under folder, links and the user's own files among them: its bytes, and for a
// symbolic link where it leads.
QMap<QString, QByteArray> FolderContents(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    for (QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString link = QFileInfo(path).isSymLink() ? " -> " + QFileInfo(path).symLinkTarget() : QString();
        contents.insert(QDir(folder).relativeFilePath(path) + link, ReadBytes(path));
    }
    return contents;
}

// A table's file name for a rename: empty keeps the file's name.
std::optional<QString> NewFileName(const QString &text) { return text.isEmpty() ? std::nullopt : std::optional(text); }

}  // namespace

class TestManageConfigurations : public QObject {
    Q_OBJECT

private slots:
    // Only the register line changes and keeps its place; a renamed file keeps its bytes.
    void rename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newFileName");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("files");

        // clang-format off
        QTest::newRow("name only") << "B" << U8("Бе") << "" << QStringList{"A=a.cfg", U8("Бе=b.cfg"), "C=c.cfg"} << kAllFiles;
        QTest::newRow("name typed in another case") << "b" << "Bee" << "" << QStringList{"A=a.cfg", "Bee=b.cfg", "C=c.cfg"} << kAllFiles;
        QTest::newRow("letter case of its own name") << "B" << "b" << "" << QStringList{"A=a.cfg", "b=b.cfg", "C=c.cfg"} << kAllFiles;
        QTest::newRow("with the file") << "B" << "Bee" << "bee.cfg" << QStringList{"A=a.cfg", "Bee=bee.cfg", "C=c.cfg"} << QStringList{"a.cfg:a.cfg", "bee.cfg:b.cfg", "c.cfg:c.cfg"};
        QTest::newRow("file name unchanged") << "C" << "Cee" << "c.cfg" << QStringList{"A=a.cfg", "B=b.cfg", "Cee=c.cfg"} << kAllFiles;
        // clang-format on
    }

    void rename()
    {
        QFETCH(QString, name);
        QFETCH(QString, newName);
        QFETCH(QString, newFileName);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, files);
        Setup setup;
        TIniFile mgr(setup.MgrPath());
        RenameConfiguration(mgr, setup.platform, {name, newName, NewFileName(newFileName)});
        QCOMPARE(QString::fromUtf8(setup.Mgr()), setup.MgrText(lines, "1"));
        QCOMPARE(setup.Files(), files);
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newFileName");
        QTest::addColumn<QString>("reason");

        // clang-format off
        QTest::newRow("rename: unregistered") << "rename" << "Z" << "Y" << "" << U8("нет в списке");
        QTest::newRow("rename: name taken") << "rename" << "B" << "a" << "" << U8("конфигурация \"a\" уже есть");
        QTest::newRow("rename: equals sign") << "rename" << "B" << "B=1" << "" << U8("знак \"=\"");
        QTest::newRow("rename: empty") << "rename" << "B" << "" << "" << U8("пустое");
        QTest::newRow("rename: bracket") << "rename" << "B" << "[B]" << "" << U8("начинается со знака \"[\"");
        QTest::newRow("rename: line break") << "rename" << "B" << "B\nC" << "" << U8("перевод строки");
        QTest::newRow("rename: outer blank") << "rename" << "B" << "B " << "" << U8("пробелом");
        QTest::newRow("rename: file taken") << "rename" << "B" << "Bee" << "c.cfg" << U8("c.cfg\" уже есть");
        QTest::newRow("rename: file in a folder") << "rename" << "B" << "Bee" << "x/b.cfg" << U8("папок");
        QTest::newRow("duplicate: file in a Windows folder") << "duplicate" << "B" << "Bee" << "x\\b.cfg" << U8("папок");
        QTest::newRow("rename: no file name") << "rename with the file" << "B" << "Bee" << "" << U8("имя файла пустое");
        QTest::newRow("rename: file name blank") << "rename" << "B" << "Bee" << " b2.cfg" << U8("пробелом");
        QTest::newRow("duplicate: unregistered") << "duplicate" << "Z" << "Y" << "y.cfg" << U8("нет в списке");
        QTest::newRow("duplicate: name taken") << "duplicate" << "B" << "c" << "y.cfg" << U8("уже есть");
        QTest::newRow("duplicate: own name") << "duplicate" << "B" << "B" << "y.cfg" << U8("уже есть");
        QTest::newRow("duplicate: file taken") << "duplicate" << "B" << "Y" << "a.cfg" << U8("a.cfg\" уже есть");
        QTest::newRow("duplicate: no file name") << "duplicate" << "B" << "Y" << "" << U8("имя файла пустое");
        QTest::newRow("duplicate: semicolon") << "duplicate" << "B" << ";Y" << "y.cfg" << U8("со знака \";\"");
        QTest::newRow("delete: unregistered") << "delete" << "Z" << "" << "" << U8("нет в списке");
        // clang-format on
    }

    void refusalsChangeNothing()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, newName);
        QFETCH(QString, newFileName);
        QFETCH(QString, reason);
        Setup setup;
        const QByteArray before = setup.Mgr();
        TIniFile mgr(setup.MgrPath());
        const auto thrown = ThrownMessage([&] {
            if (command == "rename")
                RenameConfiguration(mgr, setup.platform, {name, newName, NewFileName(newFileName)});
            else if (command == "rename with the file")
                RenameConfiguration(mgr, setup.platform, {name, newName, newFileName});
            else if (command == "duplicate")
                DuplicateConfiguration(mgr, setup.platform, {name, newName, newFileName});
            else
                DeleteConfiguration(mgr, setup.platform, name);
        });
        QVERIFY2(thrown, "not refused");
        QVERIFY2(thrown->contains(reason), qPrintable(*thrown));
        QVERIFY2(thrown->contains('"' + name + '"'), qPrintable(*thrown));
        QCOMPARE(setup.Mgr(), before);
        QCOMPARE(setup.Files(), kAllFiles);
        QVERIFY(setup.platform.calls.isEmpty());
    }

    // The file is renamed before the register; when the register refuses the name (an
    // 8-bit MgrConfig.ini cannot hold it), the file gets its old name back.
    // The copies of a renamed file are copies of it under its new name: a restore puts one
    // back in place of the renamed file, never under the old name.
    void copiesFollowTheRenamedFile()
    {
        Setup setup;
        TIniFile mgr(setup.MgrPath());
        StoredBackups(mgr, setup.platform).Keep(setup.Aircraft("b.cfg"), "earlier");
        WriteBytes(setup.Aircraft("b.cfg"), "[CONTROLS]\r\nPAN_RATE=later\r\n");
        RenameConfiguration(mgr, setup.platform, {"B", "Bee", "bee.cfg"});

        const QList<BackupRecord> records = StoredBackups(mgr, setup.platform).Records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].original, setup.Aircraft("bee.cfg"));
        StoredBackups(mgr, setup.platform).Restore(records[0]);
        QCOMPARE(setup.Files(), QStringList({"a.cfg:a.cfg", "bee.cfg:b.cfg", "c.cfg:c.cfg"}));
    }

    // A register in UTF-16 with an odd number of bytes reads as it is but takes no edit: it
    // refuses only once the file has been renamed.
    void renamedFileGoesBackWhenTheRegisterRefuses()
    {
        Setup setup;
        WriteBytes(setup.MgrPath(), QByteArray("\xFF\xFE") + Utf16LE(QString::fromUtf8(setup.Mgr())) + 'x');
        const QByteArray before = setup.Mgr();
        TIniFile mgr(setup.MgrPath());
        QVERIFY_THROWS_EXCEPTION(EIniFileException, RenameConfiguration(mgr, setup.platform, {"B", "Bee", "bee.cfg"}));
        QCOMPARE(setup.Mgr(), before);
        QCOMPARE(setup.Files(), kAllFiles);
        QCOMPARE(setup.platform.calls.size(), 2);  // there and back
    }

    // A file that other names use too keeps its name: renaming it would leave them naming a
    // missing file. Their names are given; the names alone can still be renamed.
    void renamingASharedFileIsRefused()
    {
        Setup setup("0", {"A=a.cfg", U8("Як-52=b.cfg"), U8("Як-52 учебный=b.cfg"), U8("Як-52 пилотаж=B.cfg")});
        const QByteArray before = setup.Mgr();
        TIniFile mgr(setup.MgrPath());
        const auto thrown = ThrownMessage([&] {
            RenameConfiguration(mgr, setup.platform, {U8("Як-52"), U8("Як-52 новый"), "yak2.cfg"});
        });
        QVERIFY2(thrown, "not refused");
        QVERIFY2(thrown->contains(setup.Aircraft("b.cfg")), qPrintable(*thrown));
        QVERIFY2(thrown->contains(U8("\"Як-52 учебный\"")), qPrintable(*thrown));
        // The same file by the rules of this system only on Windows.
        QCOMPARE(thrown->contains(U8("\"Як-52 пилотаж\"")),
                 SameFilePath(setup.Aircraft("B.cfg"), setup.Aircraft("b.cfg")));
        QCOMPARE(setup.Mgr(), before);
        QCOMPARE(setup.Files(), kAllFiles);
        QVERIFY(setup.platform.calls.isEmpty());

        RenameConfiguration(mgr, setup.platform, {U8("Як-52"), U8("Як-52 новый"), std::nullopt});
        QVERIFY(QString::fromUtf8(setup.Mgr()).contains(U8("Як-52 новый=b.cfg\r\nЯк-52 учебный=b.cfg")));
    }

    // A name whose file is a link to another name's file, or the file another name's link
    // leads to, shares that file with it: its file is neither renamed nor removed, so the
    // other name never loses its file. A copy of the same bytes is a file of its own. The
    // user's own copies beside them stay as they are.
    void aLinkedFileIsShared_data()
    {
        QTest::addColumn<QString>("kind");      // how L's file is made from b.cfg (see MakeLink)
        QTest::addColumn<QString>("linkFile");  // L's file, from the aircraft folder
        QTest::addColumn<QString>("target");    // where it leads, from its own folder
        QTest::addColumn<QString>("name");      // the name the command is given
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("shared");

        // clang-format off
        QTest::newRow("symbolic link, the file's own name renamed") << "symbolic link" << "b-link.cfg" << "b.cfg" << "B" << "rename with the file" << true;
        QTest::newRow("symbolic link, the link's name renamed") << "symbolic link" << "b-link.cfg" << "b.cfg" << "L" << "rename with the file" << true;
        QTest::newRow("symbolic link, the file's own name deleted") << "symbolic link" << "b-link.cfg" << "b.cfg" << "B" << "delete" << true;
        QTest::newRow("symbolic link, the link's name deleted") << "symbolic link" << "b-link.cfg" << "b.cfg" << "L" << "delete" << true;
        QTest::newRow("symbolic link in a subfolder, the file's own name renamed") << "symbolic link in a subfolder" << "links/b.cfg" << "../b.cfg" << "B" << "rename with the file" << true;
        QTest::newRow("symbolic link in a subfolder, the file's own name deleted") << "symbolic link in a subfolder" << "links/b.cfg" << "../b.cfg" << "B" << "delete" << true;
        QTest::newRow("hard link, the first name renamed") << "hard link" << "b-link.cfg" << "b.cfg" << "B" << "rename with the file" << true;
        QTest::newRow("hard link, the second name renamed") << "hard link" << "b-link.cfg" << "b.cfg" << "L" << "rename with the file" << true;
        QTest::newRow("hard link, the first name deleted") << "hard link" << "b-link.cfg" << "b.cfg" << "B" << "delete" << true;
        QTest::newRow("hard link, the second name deleted") << "hard link" << "b-link.cfg" << "b.cfg" << "L" << "delete" << true;
        QTest::newRow("a copy, renamed") << "copy" << "b-copy.cfg" << "b.cfg" << "B" << "rename with the file" << false;
        QTest::newRow("a copy, deleted") << "copy" << "b-copy.cfg" << "b.cfg" << "B" << "delete" << false;
        // clang-format on
    }

    void aLinkedFileIsShared()
    {
        QFETCH(QString, kind);
        QFETCH(QString, linkFile);
        QFETCH(QString, target);
        QFETCH(QString, name);
        QFETCH(QString, command);
        QFETCH(bool, shared);
        const QStringList lines{"A=a.cfg", "B=b.cfg", "L=" + linkFile, "C=c.cfg"};
        Setup setup("0", lines);
        const QString link = setup.Aircraft(QDir::toNativeSeparators(linkFile));
        const QString linked = kind == "hard link" ? setup.Aircraft("b.cfg") : QDir::toNativeSeparators(target);
        if (const auto why = MakeLink(kind, linked, link))
            QSKIP(qPrintable(*why));
        for (const QString &own : {"b.cfg.backup", "b.cfg.old", "b.cfg.ORIGIN"})
            WriteBytes(setup.Aircraft(own), "[CONTROLS]\r\nPAN_RATE=" + own.toUtf8() + "\r\n");
        const QMap<QString, QByteArray> before = FolderContents(setup.AircraftDir());
        const QByteArray mgrBefore = setup.Mgr();
        const QString file = name == "B" ? setup.Aircraft("b.cfg") : link;
        const QString other = name == "B" ? "L" : "B";
        TIniFile mgr(setup.MgrPath());

        const auto thrown = ThrownMessage([&] {
            if (command == "delete")
                DeleteConfiguration(mgr, setup.platform, name);
            else
                RenameConfiguration(mgr, setup.platform, {name, "N", "new.cfg"});
        });

        QMap<QString, QByteArray> expected = before;
        if (!shared) {
            QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
            const QByteArray bytes = expected.take("b.cfg");
            if (command != "delete")
                expected.insert("new.cfg", bytes);
        } else if (command == "delete") {
            QVERIFY2(!thrown, qPrintable(thrown.value_or(QString())));
            QVERIFY(setup.platform.calls.isEmpty());  // no copy kept, nothing removed
            QStringList rest = lines;
            rest.removeAt(name == "B" ? 1 : 2);
            QCOMPARE(QString::fromUtf8(setup.Mgr()), setup.MgrText(rest, "0"));
        } else {
            QVERIFY2(thrown, "the shared file was renamed");
            QVERIFY2(thrown->contains(U8("файл \"%1\" используют и другие конфигурации: \"%2\"").arg(file, other)),
                     qPrintable(*thrown));
            QVERIFY(setup.platform.calls.isEmpty());
            QCOMPARE(setup.Mgr(), mgrBefore);
        }
        QCOMPARE(FolderContents(setup.AircraftDir()), expected);
    }

    // A command that fails after it changed a file puts back what it did, says so, and can
    // be run again once the cause is gone.
    void failedCommandUndoesWhatItDid_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("cause");  // "read-only register" or "removal fails"
        QTest::addColumn<QString>("undone");
        QTest::addColumn<QStringList>("lines");  // the register after the command, run again
        QTest::addColumn<QString>("indexAfter");

        // clang-format off
        QTest::newRow("duplicate, register read-only") << "duplicate" << "read-only register" << U8("Созданный файл \"<y.cfg>\" удалён.") << QStringList{"A=a.cfg", "B=b.cfg", "C=c.cfg", "Y=y.cfg"} << "1";
        QTest::newRow("rename, register read-only") << "rename" << "read-only register" << U8("Файлу \"<y.cfg>\" возвращено имя \"<b.cfg>\".") << QStringList{"A=a.cfg", "Y=y.cfg", "C=c.cfg"} << "1";
        QTest::newRow("delete, file cannot be removed") << "delete" << "removal fails" << U8("Изменения в \"<mgr>\" отменены.") << QStringList{"A=a.cfg", "C=c.cfg"} << "-1";
        // clang-format on
    }

    void failedCommandUndoesWhatItDid()
    {
        QFETCH(QString, command);
        QFETCH(QString, cause);
        QFETCH(QString, undone);
        QFETCH(QStringList, lines);
        QFETCH(QString, indexAfter);
        Setup setup;
        undone.replace("<y.cfg>", setup.Aircraft("y.cfg"))
            .replace("<b.cfg>", setup.Aircraft("b.cfg"))
            .replace("<mgr>", setup.MgrPath());
        const QByteArray before = setup.Mgr();
        TIniFile mgr(setup.MgrPath());
        const auto run = [&] {
            if (command == "duplicate")
                DuplicateConfiguration(mgr, setup.platform, {"B", "Y", "y.cfg"});
            else if (command == "rename")
                RenameConfiguration(mgr, setup.platform, {"B", "Y", "y.cfg"});
            else
                DeleteConfiguration(mgr, setup.platform, "B");
        };
        if (cause == "read-only register")
            QFile::setPermissions(setup.MgrPath(), QFileDevice::ReadOwner);
        else
            setup.platform.removalFailure = U8("Не удалось удалить \"%1\": файл занят");

        const auto thrown = ThrownMessage([&] { run(); });
        QVERIFY2(thrown, "did not fail");
        QVERIFY2(thrown->endsWith('\n' + undone), qPrintable(*thrown));
        QCOMPARE(setup.Mgr(), before);
        QCOMPARE(setup.Files(), kAllFiles);

        QFile::setPermissions(setup.MgrPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        setup.platform.removalFailure.clear();
        run();
        QCOMPARE(QString::fromUtf8(setup.Mgr()), setup.MgrText(lines, indexAfter));
    }

    // An undo that fails itself is named in the message, after the failure it undid.
    void failedUndoIsNamed()
    {
        Setup setup;
        QFile::setPermissions(setup.MgrPath(), QFileDevice::ReadOwner);
        setup.platform.removalFailure = U8("Не удалось удалить \"%1\": файл занят");
        TIniFile mgr(setup.MgrPath());
        const auto thrown = ThrownMessage([&] { DuplicateConfiguration(mgr, setup.platform, {"B", "Y", "y.cfg"}); });
        QVERIFY2(thrown, "did not fail");
        QVERIFY2(thrown->startsWith("Unable to write to " + setup.MgrPath()), qPrintable(*thrown));
        QVERIFY2(thrown->endsWith(U8("\nНе отменено: Не удалось удалить \"") + setup.Aircraft("y.cfg") +
                                  U8("\": файл занят")),
                 qPrintable(*thrown));
    }

    void duplicate()
    {
        Setup setup("2");
        TIniFile mgr(setup.MgrPath());
        DuplicateConfiguration(mgr, setup.platform, {"a", U8("Як 2"), "yak2.cfg"});
        QCOMPARE(QString::fromUtf8(setup.Mgr()),
                 setup.MgrText({"A=a.cfg", "B=b.cfg", "C=c.cfg", U8("Як 2=yak2.cfg")}, "2"));
        QCOMPARE(setup.Files(), QStringList(kAllFiles) << "yak2.cfg:a.cfg");
    }

    // A copy that fails registers nothing.
    void failedDuplicateRegistersNothing()
    {
        Setup setup;
        const QByteArray before = setup.Mgr();
        QFile::remove(setup.Aircraft("a.cfg"));
        QDir().mkpath(setup.Aircraft("a.cfg"));  // a folder where the file should be
        TIniFile mgr(setup.MgrPath());
        QVERIFY_THROWS_EXCEPTION(Exception, DuplicateConfiguration(mgr, setup.platform, {"A", "Y", "y.cfg"}));
        QCOMPARE(setup.Mgr(), before);
        QVERIFY(!QFileInfo::exists(setup.Aircraft("y.cfg")));
    }

    // "Номер ini" keeps naming the configuration it named, or none when that one is deleted.
    void deleteCorrectsTheIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("indexAfter");

        // clang-format off
        QTest::newRow("before the selected") << "A" << "1" << QStringList{"B=b.cfg", "C=c.cfg"} << "0";
        QTest::newRow("the selected") << "B" << "1" << QStringList{"A=a.cfg", "C=c.cfg"} << "-1";
        QTest::newRow("after the selected") << "C" << "1" << QStringList{"A=a.cfg", "B=b.cfg"} << "1";
        QTest::newRow("none selected") << "A" << "-1" << QStringList{"B=b.cfg", "C=c.cfg"} << "-1";
        QTest::newRow("typed in another case") << "c" << "2" << QStringList{"A=a.cfg", "B=b.cfg"} << "-1";
        // clang-format on
    }

    void deleteCorrectsTheIndex()
    {
        QFETCH(QString, name);
        QFETCH(QString, index);
        QFETCH(QStringList, lines);
        QFETCH(QString, indexAfter);
        Setup setup(index);
        const QString file = setup.Aircraft(name.toLower() + ".cfg");
        const QByteArray bytes = ReadBytes(file);
        TIniFile mgr(setup.MgrPath());
        DeleteConfiguration(mgr, setup.platform, name);
        QCOMPARE(QString::fromUtf8(setup.Mgr()), setup.MgrText(lines, indexAfter));

        // The file is gone from the folder and kept for good among the backups.
        QVERIFY(!QFileInfo::exists(file));
        const QList<BackupRecord> records = StoredBackups(mgr, setup.platform).Records();
        QCOMPARE(records.size(), 1);
        QVERIFY(SameFilePath(records[0].original, file));
        QVERIFY(records[0].keptForGood);
        QCOMPARE(ReadBytes(StoredBackups(mgr, setup.platform).PathOf(records[0])), bytes);
    }

    // A copy that already holds the file's bytes is kept for good instead of a new one, so
    // later copies of a file of that name never rotate it away.
    void deletedFileSurvivesRotation()
    {
        Setup setup("0");
        TIniFile mgr(setup.MgrPath());
        mgr.WriteInteger(QStringLiteral("Настройки Манегера"), QStringLiteral("Резервных копий каждого файла"), 1);
        StoredBackups(mgr, setup.platform).Keep(setup.Aircraft("b.cfg"), "earlier");
        DeleteConfiguration(mgr, setup.platform, "B");
        WriteBytes(setup.Aircraft("b.cfg"), "new 1");
        StoredBackups(mgr, setup.platform).Keep(setup.Aircraft("b.cfg"), "later");
        WriteBytes(setup.Aircraft("b.cfg"), "new 2");
        StoredBackups(mgr, setup.platform).Keep(setup.Aircraft("b.cfg"), "later");
        QStringList kept;
        for (const BackupRecord &record : StoredBackups(mgr, setup.platform).Records())
            kept.append(QString::fromUtf8(ReadBytes(StoredBackups(mgr, setup.platform).PathOf(record)))
                            .section('=', 1)
                            .trimmed());
        QCOMPARE(kept, (QStringList{"", "b.cfg"}));  // the newest "new 2", and the deleted file
    }

    // A file that another name uses too, or that is missing, is left alone.
    void deleteLeavesAFileInUse_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("shared") << QStringList{"A=a.cfg", "B=b.cfg", "C=B.cfg"} << kAllFiles;
        QTest::newRow("missing") << QStringList{"A=a.cfg", "B=gone.cfg", "C=c.cfg"} << kAllFiles;
    }

    void deleteLeavesAFileInUse()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, files);
#ifndef Q_OS_WIN
        if (lines[2] == "C=B.cfg")
            lines[2] = "C=b.cfg";  // the same file by the rules of this system
#endif
        Setup setup("0", lines);
        TIniFile mgr(setup.MgrPath());
        DeleteConfiguration(mgr, setup.platform, "B");
        QCOMPARE(setup.Files(), files);
        QVERIFY(setup.platform.calls.isEmpty());
        QCOMPARE(QString::fromUtf8(setup.Mgr()), setup.MgrText({lines[0], lines[2]}, "0"));
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestManageConfigurations)
#include "tst_manageconfigurations.moc"
