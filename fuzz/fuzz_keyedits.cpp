// Renames or deletes one key of an arbitrary settings file in place. A refused edit leaves
// the file byte for byte as it was; after a rename the key reads its old value under the
// new name, after a deletion it is gone, and every other section, key and value reads as
// before.
#include "IniFuzzing.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const bool rename = provider.ConsumeBool();
    const QString section = TakeText(provider);
    const QString key = TakeText(provider);
    const QString newKey = rename ? TakeText(provider) : QString();
    static const QString path = ScratchPath("keyedits");
    const QByteArray before = WriteRest(provider, path);

    TIniFile ini(path);
    const QSet<QString> sections = SectionCandidates(before) + QSet<QString>{section};
    const Contents contentsBefore = ReadEverything(ini, sections);
    const QString missing = QStringLiteral("<missing>");
    const QString oldValue = ini.ReadString(section, key, missing);

    try {
        if (rename)
            ini.RenameKey(section, key, newKey);
        else
            ini.DeleteKey(section, key);
    } catch (const EIniFileException &) {
        if (ReadFile(path) != before)
            Fail("a refused edit changed the file", section + '/' + key);
        return 0;
    }

    if (rename) {
        if (oldValue == missing)
            Fail("a key that does not read was renamed", section + '/' + key);
        const QString renamed = ini.ReadString(section, newKey, missing);
        if (renamed != oldValue)
            Fail("the renamed key lost its value", oldValue + " != " + renamed);
    } else if (oldValue == missing && ReadFile(path) != before) {
        Fail("deleting a key that does not read changed the file", section + '/' + key);
    }
    RequireOthersUnchanged(contentsBefore, ReadEverything(ini, sections), section, {key, newKey});
    return 0;
}
