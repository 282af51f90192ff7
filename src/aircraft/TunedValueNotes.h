#pragma once

#include <QString>
#include <optional>

// A value of one of the seven tuned keys that the program will not pass on as the file holds
// it: a number outside the key's range, or text that holds no integer. Its field shows
// `written` instead, and writes it: a start for the main window's two keys, closing
// "Доп. настройки" for the other five (a start copies those as they are).
struct TunedValueNote {
    int written = 0;
    bool writtenAtStart = false;
    QString text;  // what the comparison shows beside the value: "вне диапазона 0–999: при старте будет 999"

    bool operator==(const TunedValueNote &) const = default;
};

// The note on a value of an aircraft configuration (nothing: the key is missing), or nothing
// when the key is no tuned key or its value is passed on as it is.
std::optional<TunedValueNote> NoteOnTunedValue(const QString &section, const QString &key,
                                               const std::optional<QString> &value);
