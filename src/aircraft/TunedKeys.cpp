#include "aircraft/TunedKeys.h"

#include "platform/SpinEdit.h"
#include "settings/IniFile.h"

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

void SetUp(TCSpinEdit &field, const TunedKey &key)
{
    field.SetMinValue(key.minValue);
    field.SetMaxValue(key.maxValue);
    field.SetIncrement(key.increment);
    field.SetValue(key.initialValue);
}

void Load(TCSpinEdit &field, const TunedKey &key, const TIniFile &file)
{
    field.SetValue(file.ReadInteger(key.section, key.key, key.defaultValue));
}

void Store(TCSpinEdit &field, const TunedKey &key, TIniFile &file)
{
    file.WriteInteger(key.section, key.key, field.Value());
}

} // namespace TunedKeys
