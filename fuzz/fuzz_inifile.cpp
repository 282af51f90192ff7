// Feeds arbitrary bytes as a settings file to every read of TIniFile, then writes one key
// and checks that nothing else was lost: the write is either refused and the file is byte
// for byte unchanged, or the key reads back exactly and every other section, key and value
// reads as before.
#include "IniFuzzing.h"

using namespace fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const QString section = TakeText(provider);
    const QString key = TakeText(provider);
    const QString value = TakeText(provider);
    static const QString path = ScratchPath("inifile");
    const QByteArray before = WriteRest(provider, path);

    TIniFile ini(path);
    const QSet<QString> sections = SectionCandidates(before) + QSet<QString>{section};
    const Contents contentsBefore = ReadEverything(ini, sections);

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
