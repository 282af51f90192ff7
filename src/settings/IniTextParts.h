#pragma once

// What the reads and the edits of IniText (IniText.cpp, IniTextEdits.cpp) share: not for
// other code.
#include "settings/IniText.h"
#include "settings/ProfileRules.h"

#include <algorithm>
#include <cstring>

inline bool IsAsciiText(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The three below run for every byte or line that a read passes, and are inline for it.
inline char16_t IniText::Unit(qsizetype pos) const
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes_.constData()) + pos;
    if (unitSize_ == 1)
        return p[0];
    return bigEndian_ ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
}

inline bool IniText::IsBlank(qsizetype pos) const { return IsBlankChar(Unit(pos)); }

inline qsizetype IniText::FindUnit(char16_t unit, qsizetype from, qsizetype to) const
{
    if (unitSize_ == 1) {
        const void *hit = std::memchr(bytes_.constData() + from, unit, size_t(to - from));
        return hit ? static_cast<const char *>(hit) - bytes_.constData() : -1;
    }
    for (qsizetype pos = from; pos < to; pos += unitSize_) {
        if (Unit(pos) == unit)
            return pos;
    }
    return -1;
}
