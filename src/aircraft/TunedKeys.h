#pragma once

#include "settings/IniFile.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// One tuned value of an aircraft configuration file and the range of the field that shows it.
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

// For each key the file's value, or the key's default, as the file holds it: not brought
// into the key's range. All from one read of the file.
QList<int> ReadStored(const QList<TunedKey> &keys, const TIniFile &file);

// The same values brought into each key's range, as its field shows them.
QList<int> ReadAll(const QList<TunedKey> &keys, const TIniFile &file);

// What a read makes of a key's text in a file (nothing: the key is missing): its number, or
// the key's default for text that holds no integer; not brought into the key's range.
int StoredValue(const TunedKey &key, const std::optional<QString> &text);

// A stored value brought into the key's range, as its field shows it.
int ShownValue(const TunedKey &key, int stored);

// The one of the seven keys that a section and key name of a file mean, matched as the
// files match names (any letter case, outer blanks); nothing for any other key.
std::optional<TunedKey> FindTunedKey(const QString &section, const QString &key);

// The keys and values as one write: the file then holds all of them or none. Refused with
// EAircraftFileMissing when there is no file: an aircraft configuration is made only as a
// whole copy, never from a few keys. Returns the file's bytes with the values in.
QByteArray WriteAll(const QList<std::pair<TunedKey, int>> &values, TIniFile &file);

}  // namespace TunedKeys

// A write of tuned values refused because the aircraft configuration file does not exist;
// nothing was written and no file was made.
class EAircraftFileMissing : public EIniFileException {
public:
    using EIniFileException::EIniFileException;
};
