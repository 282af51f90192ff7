// Feeds arbitrary bytes as a settings file to every read of TIniFile, then writes one key
// and checks that nothing else was lost: the write is either refused and the file is byte
// for byte unchanged, or the key reads back exactly and every other section, key and value
// reads as before.
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "settings/IniText.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "invariant broken: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

QString Path()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz_inifile_%1.ini").arg(getpid()));
    return path;
}

void WriteFile(const QByteArray &bytes)
{
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("setup", Path());
}

QByteArray ReadFile()
{
    QFile file(Path());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Names that may be sections of the file, found under every encoding it could be read in.
QSet<QString> SectionCandidates(const QByteArray &bytes)
{
    const QString texts[] = {
        QString::fromUtf8(bytes),
        AnsiCodePage::Decode(bytes.constData(), bytes.size()),
        QStringDecoder(QStringConverter::Utf16LE)(bytes),
        QStringDecoder(QStringConverter::Utf16BE)(bytes),
    };
    QSet<QString> names;
    for (const QString &text : texts) {
        for (QString line : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
            line = line.trimmed();
            if (!line.startsWith(u'['))
                continue;
            const qsizetype close = line.lastIndexOf(u']');
            names.insert(line.mid(1, close > 0 ? close - 1 : -1).trimmed());
        }
    }
    return names;
}

using Contents = QMap<QString, QMap<QString, QString>>;  // section -> key -> value

Contents ReadEverything(const TIniFile &ini, const QSet<QString> &sections)
{
    Contents contents;
    for (const QString &section : sections) {
        QStringList keys;
        ini.ReadSection(section, keys);
        for (const QString &key : keys) {
            contents[section][key] = ini.ReadString(section, key, QStringLiteral("<missing>"));
            ini.ReadInteger(section, key, 0);
        }
    }
    return contents;
}

QString TakeText(FuzzedDataProvider &provider)
{
    const std::string raw = provider.ConsumeRandomLengthString(64);
    return provider.ConsumeBool() ? QString::fromUtf8(raw.data(), qsizetype(raw.size()))
                                  : QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider provider(data, size);
    const QString section = TakeText(provider);
    const QString key = TakeText(provider);
    const QString value = TakeText(provider);
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray before(rest.data(), qsizetype(rest.size()));
    WriteFile(before);

    TIniFile ini(Path());
    const QSet<QString> sections = SectionCandidates(before) + QSet<QString>{section};
    const Contents contentsBefore = ReadEverything(ini, sections);

    try {
        ini.WriteString(section, key, value);
    } catch (const EIniFileException &) {
        if (ReadFile() != before)
            Fail("a refused write changed the file", section + '/' + key);
        return 0;
    }

    const QString readBack = ini.ReadString(section, key, QStringLiteral("<missing>"));
    if (readBack != value)
        Fail("the value does not read back", value + " != " + readBack);
    const Contents contentsAfter = ReadEverything(ini, sections);
    for (auto s = contentsBefore.begin(); s != contentsBefore.end(); ++s) {
        for (auto k = s->begin(); k != s->end(); ++k) {
            if (IniNamesMatch(s.key(), section) && IniNamesMatch(k.key(), key))
                continue;
            if (contentsAfter.value(s.key()).value(k.key(), QStringLiteral("<gone>")) != k.value())
                Fail("another key changed", s.key() + '/' + k.key());
        }
    }
    return 0;
}
