#pragma once

// What the settings-file fuzz targets share: a scratch file per process, the names a file
// may hold under every encoding it could be read in, and everything a reader can reach.
#include "settings/AnsiCodePage.h"
#include "settings/IniFile.h"
#include "settings/ProfileRules.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <unistd.h>

namespace fuzzing {

[[noreturn]] inline void Fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "invariant broken: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

inline QString ScratchPath(const char *name)
{
    return QDir::temp().filePath(QStringLiteral("fuzz_%1_%2.ini").arg(QLatin1StringView(name)).arg(getpid()));
}

inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail("setup", path);
}

inline QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The rest of the input: the bytes of a settings file, written to path.
inline QByteArray WriteRest(FuzzedDataProvider &provider, const QString &path)
{
    const std::string rest = provider.ConsumeRemainingBytesAsString();
    const QByteArray bytes(rest.data(), qsizetype(rest.size()));
    WriteFile(path, bytes);
    return bytes;
}

// Names that may be sections of the file, found under every encoding it could be read in:
// on each line (ended by CR, LF or both), from a '[' after blanks to the last ']' (or the
// line's end), without the blanks around, as the reader takes them. Split by hand: a regular
// expression matches nothing in a text that holds half of a surrogate pair.
inline QSet<QString> SectionCandidates(const QByteArray &bytes)
{
    const QString texts[] = {
        QString::fromUtf8(bytes),
        AnsiCodePage::Decode(bytes.constData(), bytes.size()),
        QStringDecoder(QStringConverter::Utf16LE)(bytes),
        QStringDecoder(QStringConverter::Utf16BE)(bytes),
    };
    QSet<QString> names;
    for (const QString &text : texts) {
        for (qsizetype begin = 0; begin < text.size();) {
            qsizetype end = begin;
            while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
                ++end;
            const QStringView line = QStringView(text).mid(begin, end - begin);
            begin = end + 1;
            qsizetype first = 0;
            while (first < line.size() && IsBlankChar(line[first].unicode()))
                ++first;
            if (first == line.size() || line[first] != u'[')
                continue;
            const qsizetype close = line.lastIndexOf(u']');
            names.insert(TrimBlanks(line.mid(first + 1, close > first ? close - first - 1 : -1)).toString());
        }
    }
    return names;
}

// What ReadString reads for a key: nothing where it would give its default. No value read
// can hold a line break.
inline std::optional<QString> Read(const TIniFile &ini, const QString &section, const QString &key)
{
    static const QString missing = QStringLiteral("\n");
    const QString value = ini.ReadString(section, key, missing);
    return value == missing ? std::nullopt : std::optional<QString>(value);
}

inline QString Describe(const QString &section, const QString &key)
{
    return QStringLiteral("[%1] %2").arg(section, key);
}

using Contents = QMap<QString, QMap<QString, QString>>;  // section -> key -> value

// Reading several keys at once gives what ReadString gives for each: every key name found
// asked of every section (most of them missing there), in one call.
inline void RequireOnePassReadsAsEach(const TIniFile &ini, const QSet<QString> &sections, const Contents &contents)
{
    QSet<QString> keyNames{QStringLiteral("no such key")};
    for (const auto &keys : contents)
        keyNames += QSet<QString>(keys.keyBegin(), keys.keyEnd());
    QStringList sectionList(sections.begin(), sections.end()), keyList(keyNames.begin(), keyNames.end());
    sectionList.sort();  // the same input asks the same keys in every run
    keyList.sort();
    QList<std::pair<QString, QString>> asked;
    for (const QString &section : sectionList) {
        for (const QString &key : keyList) {
            if (asked.size() < 200)
                asked.append({section, key});
        }
    }
    const QList<std::optional<QString>> values = ini.ReadStrings(asked);
    for (qsizetype i = 0; i < asked.size(); ++i) {
        const QString one = ini.ReadString(asked[i].first, asked[i].second, QStringLiteral("<missing>"));
        if (values[i].value_or(QStringLiteral("<missing>")) != one)
            Fail("several keys read at once differ from each read alone", asked[i].first + '/' + asked[i].second);
    }
}

// Every key of the given sections that ReadSection lists, with what ReadString gives for it.
inline Contents ReadEverything(const TIniFile &ini, const QSet<QString> &sections)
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
    RequireOnePassReadsAsEach(ini, sections, contents);
    return contents;
}

// Fails when a key of before that is not one of the changed names reads differently after.
inline void RequireOthersUnchanged(const Contents &before, const Contents &after, const QString &section,
                                   const QStringList &changedKeys)
{
    for (auto s = before.begin(); s != before.end(); ++s) {
        for (auto k = s->begin(); k != s->end(); ++k) {
            const bool changed = IniNamesMatch(s.key(), section) &&
                                 std::any_of(changedKeys.begin(), changedKeys.end(),
                                             [&](const QString &key) { return IniNamesMatch(k.key(), key); });
            if (!changed && after.value(s.key()).value(k.key(), QStringLiteral("<gone>")) != k.value())
                Fail("another key changed", s.key() + '/' + k.key());
        }
    }
}

// A name or value: the fuzzer's bytes as UTF-8 or as Latin-1.
inline QString TakeText(FuzzedDataProvider &provider)
{
    const std::string raw = provider.ConsumeRandomLengthString(64);
    return provider.ConsumeBool() ? QString::fromUtf8(raw.data(), qsizetype(raw.size()))
                                  : QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

}  // namespace fuzzing
