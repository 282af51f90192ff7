#pragma once

#include <QByteArray>
#include <QChar>
#include <algorithm>

// UTF-8 and ASCII at the level of bytes: what the settings file's reader needs to tell its
// encoding and to compare names without decoding them. The small helpers are inline, since
// a read calls them for every name and value it passes.

// Whether every byte is below 0x80: text that reads the same in UTF-8 and every 8-bit code page.
inline bool IsAscii(const char *data, qsizetype size)
{
    return std::all_of(data, data + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether the bytes are UTF-8 as Qt's decoder takes it without error: no overlong forms, no
// surrogates, nothing beyond U+10FFFF, no character cut short.
bool IsValidUtf8(const char *data, qsizetype size);

// The code point at i of valid UTF-8, and i moved past it.
inline char32_t NextCodePoint(const unsigned char *p, qsizetype &i)
{
    const char32_t lead = p[i];
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead < 0xE0) {
        i += 2;
        return (lead & 0x1F) << 6 | (p[i - 1] & 0x3F);
    }
    if (lead < 0xF0) {
        i += 3;
        return (lead & 0x0F) << 12 | (p[i - 2] & 0x3F) << 6 | (p[i - 1] & 0x3F);
    }
    i += 4;
    return (lead & 0x07) << 18 | (p[i - 3] & 0x3F) << 12 | (p[i - 2] & 0x3F) << 6 | (p[i - 1] & 0x3F);
}

// Whether a name in the file and a name asked for, both valid UTF-8 and trimmed, are the
// same name in any letter case (as QString's case-insensitive comparison decides), without
// decoding either into a string: equal bytes are skipped, and letters are folded only from
// the character where the two first differ. Always inline, as it was beside its one caller:
// a read runs it for each name it passes.
[[gnu::always_inline]] inline bool Utf8NamesMatch(const char *inFile, qsizetype inFileSize, const QByteArray &asked)
{
    const auto *a = reinterpret_cast<const unsigned char *>(inFile);
    const auto *b = reinterpret_cast<const unsigned char *>(asked.constData());
    const qsizetype n = inFileSize, m = asked.size();
    qsizetype i = 0;
    const qsizetype common = std::min(n, m);
    while (i < common && a[i] == b[i])
        ++i;
    if (i == n && i == m)
        return true;
    while (i > 0 && ((i < n && (a[i] & 0xC0) == 0x80) || (i < m && (b[i] & 0xC0) == 0x80)))
        --i;  // back to the start of the character in which they differ
    qsizetype j = i;
    while (i < n && j < m) {
        if (QChar::toCaseFolded(NextCodePoint(a, i)) != QChar::toCaseFolded(NextCodePoint(b, j)))
            return false;
    }
    return i == n && j == m;
}
