/*
 * Moves the advanced settings between an aircraft file and a fixed array through TunedKeys. Values
 * and keys are paired by index alone, so reading and writing both depend on the order of
 * kDialogKeys.
 */
#include "aircraft/AdvancedSettings.h"

#include "aircraft/TunedKeys.h"

AdvancedValues ReadAdvancedValues(const TIniFile &aircraftFile)
{
    const QList<int> read =
        TunedKeys::ReadAll(QList<TunedKey>(TunedKeys::kDialogKeys.begin(), TunedKeys::kDialogKeys.end()), aircraftFile);
    AdvancedValues values{};
    std::copy(read.begin(), read.end(), values.begin());
    return values;
}

void WriteAdvancedValues(TIniFile &aircraftFile, const AdvancedValues &values)
{
    QList<std::pair<TunedKey, int>> all;
    for (std::size_t i = 0; i < values.size(); ++i)
        all.append({TunedKeys::kDialogKeys[i], values[i]});
    TunedKeys::WriteAll(all, aircraftFile);
}
