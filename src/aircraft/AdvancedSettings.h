#pragma once

#include <array>

class TIniFile;

// The five values of "Доп. настройки", in the order of TunedKeys::kDialogKeys.
using AdvancedValues = std::array<int, 5>;

AdvancedValues ReadAdvancedValues(const TIniFile &aircraftFile);

// Writes the five values in one write: the file holds all five or none of them.
void WriteAdvancedValues(TIniFile &aircraftFile, const AdvancedValues &values);
