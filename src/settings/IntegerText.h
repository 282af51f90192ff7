#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

// Integer text as the settings files and the spin fields store numbers: optional leading
// spaces, at most one sign, then decimal digits or a hexadecimal prefix ("$", "x", "X",
// "0x", "0X") with hexadecimal digits, and nothing after the digits.
// Decimal values must fit a signed 32-bit integer; hexadecimal values (up to eight
// significant digits) are a 32-bit two's-complement pattern, negated after a "-".
std::optional<std::int32_t> IntegerFromText(QStringView text);
