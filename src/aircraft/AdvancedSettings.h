#pragma once

#include <array>

class TIniFile;

// The five values of "Доп. настройки", in the order of TunedKeys::kDialogKeys.
using AdvancedValues = std::array<int, 5>;

AdvancedValues ReadAdvancedValues(const TIniFile &aircraftFile);

// Writes the five values in order; a failed write stops there and keeps the writes before it.
void WriteAdvancedValues(TIniFile &aircraftFile, const AdvancedValues &values);
