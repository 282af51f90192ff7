#include "aircraft/TunedKeys.h"

#include "settings/IniFile.h"
#include "settings/IntegerText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TunedKeys)
};

} // namespace

namespace TunedKeys {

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
    const QList<std::optional<QString>> texts = file.ReadStrings(names);
    QList<int> values;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const TunedKey &key = keys[i];
        values.append(texts[i] ? IntegerFromText(*texts[i]).value_or(key.defaultValue) : key.defaultValue);
    }
    return values;
}

QList<int> ReadAll(const QList<TunedKey> &keys, const TIniFile &file)
{
    QList<int> values = ReadStored(keys, file);
    for (qsizetype i = 0; i < keys.size(); ++i)
        values[i] = std::clamp(values[i], keys[i].minValue, keys[i].maxValue);
    return values;
}

void WriteAll(const QList<std::pair<TunedKey, int>> &values, TIniFile &file)
{
    if (!QFileInfo(file.FileName()).isFile()) {
        throw EAircraftFileMissing(
            Texts::tr("Значения не записаны: файла конфигурации ЛА \"%1\" нет").arg(file.FileName()));
    }
    QList<TIniFile::Change> changes;
    for (const auto &[key, value] : values)
        changes.append({key.section, key.key, QString::number(value)});
    file.WriteStrings(changes);
}

} // namespace TunedKeys
