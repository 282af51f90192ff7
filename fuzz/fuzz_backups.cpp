// Arbitrary bytes as the list of copies, beside a small backup folder that holds copies and
// the user's own files, and the files the copies are of. A start keeps the simulator's file
// with a small limit, one listed copy is restored, and a file is kept before it is removed.
// Then no file outside the folder has changed but the one restored (which holds the copy's
// bytes) and the one removed; no file of the folder that is not a copy is changed or gone;
// every copy left is whole: one that was there holds what it held, a new one what its file
// held. The one file the start adds beside them holds the bytes it put in place.
#include "IniFuzzing.h"
#include "backup/Backups.h"
#include "backup/CopyName.h"
#include "platform/QtPlatform.h"

#include <QDirIterator>
#include <QStringEncoder>

using namespace fuzzing;

namespace {

using Files = QMap<QString, QByteArray>;  // full path -> bytes

Files Snapshot(const QString &root)
{
    Files files;
    for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files.insert(it.next(), ReadFile(it.filePath()));
    return files;
}

// The token %DIR% of the list, in each encoding a list may have, stands for the scratch
// folder, so that seeds can name the files beside the copies.
QByteArray WithScratchFolder(QByteArray list, const QString &root)
{
    const QString token = QStringLiteral("%DIR%");
    for (auto encoding : {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE})
        list.replace(QByteArray(QStringEncoder(encoding)(token)), QByteArray(QStringEncoder(encoding)(root)));
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const int limit = provider.ConsumeIntegralInRange(1, 3);
    const std::size_t restoreChoice = provider.ConsumeIntegral<std::uint8_t>();
    const QByteArray simulatorBytes = provider.PickValueInArray<QByteArray>({"new settings", "yak", "original"});
    const std::string rest = provider.ConsumeRemainingBytesAsString();

    static const QString root = QDir::temp().filePath(QStringLiteral("fuzz_backups_%1").arg(getpid()));
    QDir(root).removeRecursively();
    const QString folder = root + QStringLiteral("/Резервные копии");
    QDir().mkpath(folder + QStringLiteral("/old"));
    QDir().mkpath(root + QStringLiteral("/aircraft"));
    const QString simulator = root + QStringLiteral("/mfs.cfg");
    const QString yak = root + QStringLiteral("/aircraft/yak.cfg");
    const QString il2 = root + QStringLiteral("/aircraft/il2.cfg");
    const Files seeded{
        {simulator, simulatorBytes},
        {yak, "yak"},
        {il2, "il2"},
        {root + QStringLiteral("/mfs.cfg.old"), "user's old"},
        {folder + QStringLiteral("/mfs.cfg.2024-01-01_10-00-00-000.bak"), "original"},
        {folder + QStringLiteral("/mfs.cfg.2024-01-02_10-00-00-000.bak"), "yak"},
        {folder + QStringLiteral("/mfs.cfg.2024-01-02_10-00-00-000-2.bak"), "cessna"},
        {folder + QStringLiteral("/yak.cfg.2024-01-01_10-00-00-000.bak"), "old yak"},
        {folder + QStringLiteral("/il2.cfg.2024-01-03_10-00-00-000.bak"), "il2"},
        {folder + QStringLiteral("/notes.txt"), "user's notes"},
        {folder + QStringLiteral("/mfs.cfg.bak"), "user's bak"},
        {folder + QStringLiteral("/mfs.cfg.backup"), "user's backup"},
        {folder + QStringLiteral("/mfs.cfg.ORIGIN"), "user's origin"},
        {folder + QStringLiteral("/old/mfs.cfg.2020-01-01_10-00-00-000.bak"), "user's in a subfolder"},
    };
    for (auto file = seeded.begin(); file != seeded.end(); ++file)
        WriteFile(file.key(), file.value());
    const QString listPath = NativePaths::Join(folder, Backups::kListName);
    WriteFile(listPath, WithScratchFolder(QByteArray(rest.data(), qsizetype(rest.size())), root));
    const Files before = Snapshot(root);

    QtPlatform platform;
    Backups backups(folder, limit, platform);
    auto requireCopiesInFolder = [&] {
        for (const BackupRecord &record : backups.Records()) {
            if (!CopyName::Parse(record.name) || QFileInfo(backups.PathOf(record)).absolutePath() != folder ||
                !QFileInfo(backups.PathOf(record)).isFile())
                Fail("a record that is not a copy in the folder", record.name);
        }
    };
    requireCopiesInFolder();
    try {
        backups.RecordStart(backups.KeepBeforeStart(simulator, "Yak", yak), true);
    } catch (const Exception &) {
    }

    // A restore writes where the list says; only files of the scratch folder are offered.
    QString restored;
    QByteArray restoredBytes;
    QList<BackupRecord> offered = backups.Records();
    offered.removeIf([](const BackupRecord &record) {
        return !record.listed || !record.original.startsWith(root + u'/') ||
               record.original.contains(QStringLiteral("/.."));
    });
    if (!offered.isEmpty()) {
        const BackupRecord record = offered[qsizetype(restoreChoice % std::size_t(offered.size()))];
        const QByteArray copyBytes = ReadFile(backups.PathOf(record));
        const QByteArray targetBefore = ReadFile(record.original);
        try {
            backups.Restore(record);
            restored = QFileInfo(record.original).canonicalFilePath();  // as the folder lists it
            restoredBytes = copyBytes;
        } catch (const Exception &) {
            if (ReadFile(record.original) != targetBefore)
                Fail("a refused restore changed its file", record.original);
        }
    }
    try {
        backups.KeepBeforeRemoving(il2, QStringLiteral("перед удалением"));
        QFile::remove(il2);
    } catch (const Exception &) {
    }
    requireCopiesInFolder();

    const Files after = Snapshot(root);
    QSet<QByteArray> sources{simulatorBytes, "yak", "il2", restoredBytes};
    if (before.contains(restored))
        sources.insert(before.value(restored));
    for (auto file = before.begin(); file != before.end(); ++file) {
        const QString &path = file.key();
        const bool inFolder = QFileInfo(path).absolutePath() == folder;
        const bool copy = inFolder && CopyName::Parse(QFileInfo(path).fileName()) && seeded.contains(path);
        if (path == restored || path == il2 || path == listPath)
            continue;
        if (copy ? after.contains(path) && after.value(path) != file.value() : after.value(path) != file.value())
            Fail(copy ? "a copy changed" : "a file that is not a copy changed or went", path);
    }
    if (!restored.isEmpty() && restored != il2 && after.value(restored) != restoredBytes)
        Fail("the restored file does not hold the copy", restored);
    for (auto file = after.begin(); file != after.end(); ++file) {
        if (before.contains(file.key()) || file.key() == restored)
            continue;
        // A new file is a copy, or the bytes the start put in place.
        const QString name = QFileInfo(file.key()).fileName();
        if (QFileInfo(file.key()).absolutePath() != folder ||
            (!CopyName::Parse(name) && !CopyName::Parse(name, CopyName::kPlacementSuffix)))
            Fail("a new file that is not a copy", file.key());
        if (!sources.contains(file.value()))
            Fail("a new copy that is not whole", file.key());
    }
    return 0;
}
