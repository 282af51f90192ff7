#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The 8-bit code page of settings files written without Unicode: Windows-1251 on every
// system, whatever the system's own code page, because the files' section and key names are
// Russian and must read the same everywhere. Every byte decodes to one character, so
// decoding and encoding an unchanged text gives back the same bytes.
namespace AnsiCodePage {

QString Decode(const char *data, qsizetype size);

// Nothing when a character cannot be represented: a settings file never gets a "?" in
// place of a character.
std::optional<QByteArray> Encode(QStringView text);

}  // namespace AnsiCodePage
