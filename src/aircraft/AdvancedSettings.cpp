#include "aircraft/AdvancedSettings.h"

#include "aircraft/TunedKeys.h"

AdvancedValues ReadAdvancedValues(const TIniFile &aircraftFile)
{
    AdvancedValues values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = TunedKeys::Read(TunedKeys::kDialogKeys[i], aircraftFile);
    return values;
}

void WriteAdvancedValues(TIniFile &aircraftFile, const AdvancedValues &values)
{
    QList<std::pair<TunedKey, int>> all;
    for (std::size_t i = 0; i < values.size(); ++i)
        all.append({TunedKeys::kDialogKeys[i], values[i]});
    TunedKeys::WriteAll(all, aircraftFile);
}
