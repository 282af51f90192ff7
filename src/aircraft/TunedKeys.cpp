/*
 * Holds the table of tuned keys with their defaults and ranges, and reads and writes them in
 * batches. Reading goes from text to number in StoredValue and then, for display, through
 * ShownValue; writing turns numbers straight into text and applies no range, so callers pass
 * values that are already acceptable.
 */
#include "aircraft/TunedKeys.h"

#include "settings/IniFile.h"
#include "settings/IntegerText.h"
#include "settings/ProfileRules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TunedKeys)
};

}  // namespace

namespace TunedKeys {

// The numbers are, in order, default, minimum, maximum, increment and initial value: here 19, from
// 10 to 50, in steps of 1, showing 19 at first.
const TunedKey kVertexLevel{QStringLiteral("TERRAIN"), QStringLiteral("TERRAIN_MAX_VERTEX_LEVEL"), 19, 10, 50, 1, 19};
const TunedKey kPanRate{QStringLiteral("CONTROLS"), QStringLiteral("PAN_RATE"), 400, 0, 999, 50, 400};

const std::array<TunedKey, 5> kDialogKeys{{
    {QStringLiteral("DISPLAY"), QStringLiteral("TEXTURE_BANDWIDTH_MULT"), 280, 0, 999, 10, 280},
    {QStringLiteral("DISPLAY"), QStringLiteral("UPPER_FRAMERATE_LIMIT"), 35, 0, 999, 1, 35},
    {QStringLiteral("DISPLAY"), QStringLiteral("TextureMaxLoad"), 8, 0, 999, 1, 0},
    {QStringLiteral("TERRAIN"), QStringLiteral("TERRAIN_DEFAULT_RADIUS"), 4, 0, 999, 1, 0},
    {QStringLiteral("TERRAIN"), QStringLiteral("TERRAIN_EXTENDED_RADIUS"), 8, 0, 999, 1, 0},
}};

QList<int> ReadStored(const QList<TunedKey> &keys, const TIniFile &file)
{
    QList<std::pair<QString, QString>> names;
    for (const TunedKey &key : keys)
        names.append({key.section, key.key});
    // The texts are matched to the keys by position, so names must keep the order of keys.
    const QList<std::optional<QString>> texts = file.ReadStrings(names);
    QList<int> values;
    for (qsizetype i = 0; i < keys.size(); ++i)
        values.append(StoredValue(keys[i], texts[i]));
    return values;
}

QList<int> ReadAll(const QList<TunedKey> &keys, const TIniFile &file)
{
    QList<int> values = ReadStored(keys, file);
    for (qsizetype i = 0; i < keys.size(); ++i)
        values[i] = ShownValue(keys[i], values[i]);
    return values;
}

int StoredValue(const TunedKey &key, const std::optional<QString> &text)
{
    // For PAN_RATE a missing key or the text "abc" gives 400, while "1200" stays 1200 here and
    // becomes 999 only in ShownValue.
    return text ? IntegerFromText(*text).value_or(key.defaultValue) : key.defaultValue;
}

int ShownValue(const TunedKey &key, int stored) { return std::clamp(stored, key.minValue, key.maxValue); }

std::optional<TunedKey> FindTunedKey(const QString &section, const QString &key)
{
    // Seven is the two main keys plus the five dialog keys; a longer kDialogKeys needs a larger
    // size here, or the copy runs past the end.
    std::array<TunedKey, 7> all{kVertexLevel, kPanRate};
    std::copy(kDialogKeys.begin(), kDialogKeys.end(), all.begin() + 2);
    for (const TunedKey &tuned : all) {
        if (IniNamesMatch(section, tuned.section) && IniNamesMatch(key, tuned.key))
            return tuned;
    }
    return std::nullopt;
}

QByteArray WriteAll(const QList<std::pair<TunedKey, int>> &values, TIniFile &file)
{
    // Checked before the write, so a missing configuration is reported and not created.
    if (!QFileInfo(file.FileName()).isFile()) {
        throw EAircraftFileMissing(
            Texts::tr("Значения не записаны: файла конфигурации ЛА \"%1\" нет").arg(file.FileName()));
    }
    QList<TIniFile::Change> changes;
    for (const auto &[key, value] : values)
        changes.append({key.section, key.key, QString::number(value)});
    return file.WriteStrings(changes);
}

}  // namespace TunedKeys
