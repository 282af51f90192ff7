// Feeds arbitrary bytes as a settings file to every read of TIniFile, then writes one key
// and checks that nothing else was lost: the write is either refused and the file is byte
// for byte unchanged, or the key reads back exactly and every other section, key and value
// reads as before. Two values set in one pass over the bytes are what the two edits make
// one after the other.
#include "IniFuzzing.h"
#include "settings/IniText.h"

using namespace fuzzing;

namespace {

void RequireOnePassEditsAsEach(const QByteArray &bytes, const QList<IniEntry> &changes)
{
    QList<IniEntry> stored;
    for (const IniEntry &change : changes) {
        if (HasLineBreakOrNul(change.value))
            return;  // refused before any edit
        stored.append(
            {TrimBlanks(change.section).toString(), TrimBlanks(change.key).toString(), StoredValue(change.value)});
    }
    const std::optional<QByteArray> onePass = IniText(bytes).WithValuesInPlace(stored);
    if (!onePass)
        return;
    std::optional<QByteArray> each = bytes;
    for (const IniEntry &change : std::as_const(stored)) {
        QString problem;
        each = IniText(*each).WithValue(change.section, change.key, change.value, problem);
        if (!each)
            Fail("an edit made in one pass is refused alone", problem);
    }
    if (*each != *onePass)
        Fail("edits made in one pass differ from the edits one by one", stored[0].key + '/' + stored[1].key);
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
    // Two keys the file has, in the first section that has any (random names seldom are).
    for (auto found = contentsBefore.begin(); found != contentsBefore.end(); ++found) {
        if (found->isEmpty())
            continue;
        RequireOnePassEditsAsEach(
            before, {{found.key(), found->lastKey(), value}, {found.key(), found->firstKey(), otherValue}});
        break;
    }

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
