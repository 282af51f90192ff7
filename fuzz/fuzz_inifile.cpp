// Feeds arbitrary bytes as a settings file to every read of TIniFile, then writes one key
// and checks that nothing else was lost: the write is either refused and the file is byte
// for byte unchanged, or the key reads back exactly and every other section, key and value
// reads as before. Values set in one edit (keys the file has, keys it lacks, a key set
// twice) are what the edits of one value each make one after the other, or are refused as
// those are, for the same reason.
#include "IniFuzzing.h"

using namespace fuzzing;

namespace {

void RequireOnePassEditsAsEach(const QByteArray &bytes, const QList<TIniFile::Change> &changes)
{
    // A change refused in an empty file (a line break, an empty name, a lone surrogate) is
    // refused in one edit before any other is made: one by one, an earlier one may fail first.
    QString problem;
    for (const TIniFile::Change &change : changes) {
        if (!TIniFile::Edit(QByteArray(), {change}, problem))
            return;
    }
    const std::optional<QByteArray> onePass = TIniFile::Edit(bytes, changes, problem);
    std::optional<QByteArray> each = bytes;
    QString eachProblem;
    for (const TIniFile::Change &change : changes) {
        each = TIniFile::Edit(*each, {change}, eachProblem);
        if (!each)
            break;
    }
    QStringList keys;
    for (const TIniFile::Change &change : changes)
        keys.append(change.key);
    const QString names = keys.join('/');
    if (onePass.has_value() != each.has_value())
        Fail(onePass ? "edits made in one pass are refused one by one"
                     : "edits refused in one pass are made one by one",
             (onePass ? eachProblem : problem) + " " + names);
    if (onePass && *onePass != *each)
        Fail("edits made in one pass differ from the edits one by one", names);
    if (!onePass && problem != eachProblem)
        Fail("edits refused in one pass are refused for another reason one by one", problem + " != " + eachProblem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const QString section = TakeText(provider);
    const QString key = TakeText(provider);
    const QString value = TakeText(provider);
    const QString otherValue = TakeText(provider);
    static const QString path = ScratchPath("inifile");
    const QByteArray before = WriteRest(provider, path);

    TIniFile ini(path);
    const QSet<QString> sections = SectionCandidates(before) + QSet<QString>{section};
    const Contents contentsBefore = ReadEverything(ini, sections);
    // Two keys the file has, in the first section that has any (random names seldom are),
    // and the key asked for, mostly one to add, set twice.
    QList<TIniFile::Change> changes{{section, key, otherValue}, {section, key.toUpper(), value}};
    for (auto found = contentsBefore.begin(); found != contentsBefore.end(); ++found) {
        if (found->isEmpty())
            continue;
        changes = {{found.key(), found->lastKey(), value},
                   {section, key, otherValue},
                   {found.key(), found->firstKey(), otherValue},
                   {section, key.toUpper(), value}};
        break;
    }
    RequireOnePassEditsAsEach(before, changes);

    try {
        ini.WriteString(section, key, value);
    } catch (const EIniFileException &) {
        if (ReadFile(path) != before)
            Fail("a refused write changed the file", section + '/' + key);
        return 0;
    }

    const QString readBack = ini.ReadString(section, key, QStringLiteral("<missing>"));
    if (readBack != value)
        Fail("the value does not read back", value + " != " + readBack);
    RequireOthersUnchanged(contentsBefore, ReadEverything(ini, sections), section, {key});
    return 0;
}
