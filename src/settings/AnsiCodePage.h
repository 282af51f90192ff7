#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The legacy 8-bit code page of settings files written without Unicode: the system's ANSI
// code page on Windows, Windows-1251 elsewhere. Every byte decodes to one character, so
// decoding and encoding an unchanged text gives back the same bytes.
namespace AnsiCodePage {

QString Decode(const char *data, qsizetype size);

// Nothing when a character cannot be represented: a settings file never gets a "?" in
// place of a character.
std::optional<QByteArray> Encode(QStringView text);

} // namespace AnsiCodePage
