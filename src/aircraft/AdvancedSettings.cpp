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
    for (std::size_t i = 0; i < values.size(); ++i)
        TunedKeys::Write(TunedKeys::kDialogKeys[i], values[i], aircraftFile);
}
