#pragma once

#include <QString>
#include <array>

class TCSpinEdit;
class TIniFile;

// One tuned value of an aircraft configuration file and the spin field that shows it.
struct TunedKey {
    QString section;
    QString key;
    int defaultValue;  // read when the key is missing or holds no integer
    int minValue;
    int maxValue;
    int increment;
    int initialValue;  // what the field shows before the first read
};

namespace TunedKeys {

// The two values of the main window.
extern const TunedKey kVertexLevel;
extern const TunedKey kPanRate;

// The five values of the advanced settings dialog, in the order they are read and written.
extern const std::array<TunedKey, 5> kDialogKeys;

// Gives the field the key's range, step and initial value.
void SetUp(TCSpinEdit &field, const TunedKey &key);

// The field shows the file's value, or the key's default.
void Load(TCSpinEdit &field, const TunedKey &key, const TIniFile &file);

// Writes the field's value into the file.
void Store(TCSpinEdit &field, const TunedKey &key, TIniFile &file);

} // namespace TunedKeys
