// Three arbitrary settings files: the configuration's file when it is started, the same file
// afterwards and the simulator's file afterwards. A small installation registers the one
// configuration, a real start puts it in place of the simulator's file (the bytes it placed
// are what the backup folder keeps as the last start's), then the configuration's file and
// the simulator's file are given the other two inputs and the take-back runs as
// --take-back runs it.
//
// The keys found since the start are exactly those a model made of ReadString reads of the
// three files gives: a key whose value in the simulator's file reads otherwise than what was
// placed and than the configuration's, offered when the configuration still reads what was
// placed (or lacks the key as the placed bytes did), a conflict otherwise. The take then
// changes exactly the offered keys in the configuration, each to the simulator's value,
// every other key reading as before; or it is refused, with the configuration's bytes as
// they were and no copy kept. The simulator's file never changes; after a take nothing is
// left to offer.
#include "IniFuzzing.h"
#include "aircraft/Register.h"
#include "aircraft/SimulatorChanges.h"
#include "backup/Backups.h"
#include "launch/SimulatorFile.h"
#include "launch/StartPrograms.h"
#include "platform/PathRules.h"
#include "support/Files.h"
#include "support/RecordingPlatform.h"

using namespace fuzzing;

namespace {

const QString kName = QStringLiteral("Yak");

QString Text(const std::optional<QString> &value) { return value.value_or(QStringLiteral("<missing>")); }

struct Key {
    QString section, key;
    bool Is(const QString &otherSection, const QString &otherKey) const
    {
        return IniNamesMatch(section, otherSection) && IniNamesMatch(key, otherKey);
    }
};

// Every key that ReadSection lists for the sections of any of the files, in any of files,
// each once.
QList<Key> KeysOf(const QList<const QByteArray *> &texts, const QList<const TIniFile *> &files)
{
    QSet<QString> sections;
    for (const QByteArray *text : texts)
        sections += SectionCandidates(*text);
    QStringList sorted(sections.begin(), sections.end());
    sorted.sort();
    QList<Key> keys;
    for (const QString &section : std::as_const(sorted)) {
        for (const TIniFile *file : files) {
            QStringList names;
            file->ReadSection(section, names);
            for (const QString &name : std::as_const(names)) {
                if (std::none_of(keys.cbegin(), keys.cend(), [&](const Key &k) { return k.Is(section, name); }))
                    keys.append({section, name});
            }
        }
    }
    return keys;
}

const TakeBackKey *Found(const QList<TakeBackKey> &found, const Key &key)
{
    for (const TakeBackKey &k : found) {
        if (key.Is(k.row.section, k.row.key))
            return &k;
    }
    return nullptr;
}

// The keys the rule gives: read, not parsed, from the three files.
void RequireModel(const QList<TakeBackKey> &found, const TIniFile &placed, const TIniFile &configuration,
                  const TIniFile &simulator, const QList<Key> &keys)
{
    for (qsizetype i = 0; i < found.size(); ++i) {
        const ComparisonRow &row = found[i].row;
        for (qsizetype j = 0; j < i; ++j) {
            if (Key{found[j].row.section, found[j].row.key}.Is(row.section, row.key))
                Fail("a key is found twice", Describe(row.section, row.key));
        }
        if (Read(placed, row.section, row.key) != found[i].placed)
            Fail("the placed value is not what a read of the placed bytes gives", Describe(row.section, row.key));
        if (Read(configuration, row.section, row.key) != row.left)
            Fail("the configuration's value is not what a read gives", Describe(row.section, row.key));
        if (Read(simulator, row.section, row.key) != row.right)
            Fail("the simulator's value is not what a read gives", Describe(row.section, row.key));
    }
    for (const Key &key : keys) {
        const auto p = Read(placed, key.section, key.key);
        const auto c = Read(configuration, key.section, key.key);
        const auto s = Read(simulator, key.section, key.key);
        const bool changedBySimulator = s && s != p && s != c;
        const TakeBackKey *k = Found(found, key);
        if (changedBySimulator != (k != nullptr)) {
            Fail(changedBySimulator ? "a key the simulator changed is not found"
                                    : "a key is found that the simulator "
                                      "did not change",
                 Describe(key.section, key.key) +
                     QStringLiteral(": placed %1, configuration %2, simulator %3").arg(Text(p), Text(c), Text(s)));
        }
        if (k && k->conflict != (c != p))
            Fail(k->conflict ? "a key only the simulator changed is a conflict" : "a key both changed is offered",
                 Describe(key.section, key.key));
    }
    // Every key found is one of the keys read.
    for (const TakeBackKey &k : found) {
        if (std::none_of(keys.cbegin(), keys.cend(), [&](const Key &key) { return key.Is(k.row.section, k.row.key); }))
            Fail("a key is found that no file lists", Describe(k.row.section, k.row.key));
    }
}

QStringList Sorted(const QList<ComparisonRow> &rows)
{
    QStringList texts;
    for (const ComparisonRow &row : rows)
        texts.append(
            QStringList{row.section.toCaseFolded(), row.key.toCaseFolded(), Text(row.left), Text(row.right)}.join(
                u'\n'));
    texts.sort();
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const std::string startedText = provider.ConsumeRandomLengthString(size);
    const std::string configurationText = provider.ConsumeRandomLengthString(size);
    const std::string simulatorText = provider.ConsumeRemainingBytesAsString();
    const QByteArray started(startedText.data(), qsizetype(startedText.size()));
    const QByteArray configuration(configurationText.data(), qsizetype(configurationText.size()));
    const QByteArray simulator(simulatorText.data(), qsizetype(simulatorText.size()));

    // The installation: MgrConfig.ini registering Yak, its file, the simulator's file and program.
    static const QString root =
        QDir::toNativeSeparators(QDir::temp().filePath(QStringLiteral("fuzz_takeback_%1").arg(getpid())));
    static const int removedAtExit = std::atexit([] { QDir(root).removeRecursively(); });
    (void)removedAtExit;
    QDir(root).removeRecursively();
    const QString aircraftDir = NativePaths::Join(root, QStringLiteral("aircraft"));
    const QString mgrPath = NativePaths::Join(root, QStringLiteral("MgrConfig.ini"));
    const QString aircraftPath = NativePaths::Join(aircraftDir, QStringLiteral("yak.cfg"));
    const QString simulatorPath = NativePaths::Join(root, QStringLiteral("mfs.cfg"));
    const QString programPath = NativePaths::Join(root, QStringLiteral("mfs/mfs.exe"));
    QDir().mkpath(aircraftDir);
    WriteFile(mgrPath,
              (QStringLiteral("[Конфиги ЛА]\r\n") + kName + QStringLiteral("=yak.cfg\r\n[Пути к папкам и файлам]\r\n") +
               QStringLiteral("Дирректория c конфигами ЛА=") + aircraftDir + QStringLiteral("\r\nКонфиг MFS=") +
               simulatorPath + QStringLiteral("\r\nExe файл MFS=") + programPath + QStringLiteral("\r\n"))
                  .toUtf8());
    MakeProgramFile(programPath);
    WriteFile(aircraftPath, started);
    WriteFile(simulatorPath, "[CONTROLS]\r\nPAN_RATE=650\r\n");

    RecordingPlatform platform;
    TIniFile mgrIni(mgrPath);
    try {
        StartStoredConfiguration(mgrIni, platform, kName);
    } catch (const Exception &) {
        return 0;  // a start refused leaves nothing to take back
    }
    // What the start placed is what the backup folder keeps as the last start's.
    const Backups backups = StoredBackups(mgrIni, platform);
    const LastStartRecord last = backups.LastStart();
    if (last.placedBytes.isEmpty())
        Fail("the start kept no bytes it placed", last.simulatorConfig);
    const QByteArray placed = ReadFile(backups.PlacedBytesPath(last));
    if (ReadFile(simulatorPath) != placed)
        Fail("the bytes kept are not what the start placed", backups.PlacedBytesPath(last));

    // The user edits the configuration; the simulator saves its file.
    WriteFile(aircraftPath, configuration);
    WriteFile(simulatorPath, simulator);
    const QString placedPath = NativePaths::Join(root, QStringLiteral("placed.cfg"));  // beside the installation
    WriteFile(placedPath, placed);
    const TIniFile placedIni(placedPath), configurationIni(aircraftPath), simulatorIni(simulatorPath);

    if (SimulatorChangedSinceStart(mgrIni, platform) != (simulator != placed))
        Fail("the command's state does not say whether the simulator's file changed", QString());
    const QList<TakeBackKey> found = CompareSinceStart(placed, configuration, simulator);
    try {
        const SimulatorChanges changes = FindSimulatorChanges(mgrIni, platform);
        if (!std::equal(changes.keys.cbegin(), changes.keys.cend(), found.cbegin(), found.cend(),
                        [](const TakeBackKey &a, const TakeBackKey &b) {
                            return a.row == b.row && a.placed == b.placed && a.conflict == b.conflict;
                        }))
            Fail("the changes found from the files are not those of their bytes", QString());
    } catch (const Exception &e) {
        Fail("the start's changes cannot be found", e.Message());
    }
    const QList<Key> keys = KeysOf({&placed, &configuration, &simulator}, {&configurationIni, &simulatorIni});
    RequireModel(found, placedIni, configurationIni, simulatorIni, keys);

    QList<ComparisonRow> offered, conflicts;
    for (const TakeBackKey &key : found)
        (key.conflict ? conflicts : offered).append(key.row);
    QMap<int, std::optional<QString>> before;  // index in keys -> the configuration's value
    for (qsizetype i = 0; i < keys.size(); ++i)
        before.insert(int(i), Read(configurationIni, keys[i].section, keys[i].key));

    std::optional<TakenBack> taken;
    const qsizetype copiesBefore = StoredBackups(mgrIni, platform).Records().size();
    try {
        taken = SimulatorFile(mgrIni, platform, simulatorPath, programPath, {}).TakeBack(kName);
        if (!taken)
            Fail("a take that nothing stopped did not go on", QString());
    } catch (const Exception &e) {
        if (ReadFile(aircraftPath) != configuration)
            Fail("a refused take changed the configuration", e.Message());
        if (StoredBackups(mgrIni, platform).Records().size() != copiesBefore)
            Fail("a refused take kept a copy", e.Message());
    }
    if (ReadFile(simulatorPath) != simulator)
        Fail("the simulator's file changed", QString());
    if (!taken)
        return 0;
    if (Sorted(taken->taken) != Sorted(offered) || Sorted(taken->conflicts) != Sorted(conflicts))
        Fail("the keys taken and left are not those offered and in conflict", QString());
    const QByteArray after = ReadFile(aircraftPath);
    if (offered.isEmpty() && after != configuration)
        Fail("a take of nothing changed the configuration", QString());

    // Every key reads as before but the offered ones, which read the simulator's value.
    const QList<Key> afterKeys = KeysOf({&placed, &configuration, &simulator, &after}, {&configurationIni});
    for (const Key &key : afterKeys) {
        const auto offeredKey = std::find_if(offered.cbegin(), offered.cend(),
                                             [&](const ComparisonRow &row) { return key.Is(row.section, row.key); });
        std::optional<QString> expected;
        if (offeredKey != offered.cend()) {
            expected = offeredKey->right;
        } else {
            const auto was =
                std::find_if(keys.cbegin(), keys.cend(), [&](const Key &k) { return k.Is(key.section, key.key); });
            if (was != keys.cend())
                expected = before.value(int(was - keys.cbegin()));
        }
        const auto now = Read(configurationIni, key.section, key.key);
        if (now != expected)
            Fail(offeredKey != offered.cend() ? "a key taken does not read the simulator's value"
                                              : "a key not taken reads otherwise",
                 Describe(key.section, key.key) + QStringLiteral(": %1, not %2").arg(Text(now), Text(expected)));
    }
    for (const Key &key : keys) {
        if (std::none_of(afterKeys.cbegin(), afterKeys.cend(),
                         [&](const Key &k) { return k.Is(key.section, key.key); }) &&
            before.value(int(&key - keys.constData())))
            Fail("a key of the configuration is gone", Describe(key.section, key.key));
    }
    for (const ComparisonRow &row : std::as_const(offered)) {
        if (Read(configurationIni, row.section, row.key) != row.right)
            Fail("a key taken does not read the simulator's value", Describe(row.section, row.key));
    }

    // Nothing is left to take; the conflicts stay.
    QList<ComparisonRow> offeredAfter, conflictsAfter;
    for (const TakeBackKey &key : CompareSinceStart(placed, after, simulator))
        (key.conflict ? conflictsAfter : offeredAfter).append(key.row);
    if (!offeredAfter.isEmpty())
        Fail("a key is offered after the take", Describe(offeredAfter[0].section, offeredAfter[0].key));
    if (Sorted(conflictsAfter) != Sorted(conflicts))
        Fail("the conflicts are not those before the take", QString());
    return 0;
}
