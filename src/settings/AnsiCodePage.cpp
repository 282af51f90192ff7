/*
 * Converts between single-code-page bytes and UTF-16 text: on Windows through the system's active
 * ANSI code page, elsewhere through a fixed Windows-1251 table. Encoding is strict: one character
 * without a byte of its own makes the whole result empty rather than altered.
 */
#include "settings/AnsiCodePage.h"

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace AnsiCodePage {

#ifdef Q_OS_WIN

QString Decode(const char *data, qsizetype size)
{
    // The system call treats a size of zero as an error, so empty input is answered here.
    if (size == 0)
        return {};
    // Without a buffer the call only measures. The size is explicit, so no terminating null is
    // counted or needed.
    const int length = MultiByteToWideChar(CP_ACP, 0, data, int(size), nullptr, 0);
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, data, int(size), reinterpret_cast<wchar_t *>(text.data()), length);
    return text;
}

std::optional<QByteArray> Encode(QStringView text)
{
    if (text.isEmpty())
        return QByteArray();
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    BOOL usedDefault = FALSE;
    // Both guards are needed: the flag stops Windows from substituting a similar-looking
    // character, and usedDefault then reports any character that became the default one.
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), nullptr, 0,
                                           nullptr, &usedDefault);
    if (length <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, int(text.size()), bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

#else

namespace {

// Characters of the bytes 0x80 to 0xFF in Windows-1251. The one undefined byte, 0x98,
// stands for U+0098, as Windows itself maps it.
constexpr char16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,};

} // namespace

QString Decode(const char *data, qsizetype size)
{
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        // ASCII bytes keep their value; the rest index the table from 0x80, so 0xC0 reads entry
        // 64, U+0410.
        out[i] = QChar(byte < 0x80 ? char16_t(byte) : kHighHalf[byte - 0x80]);
    }
    return text;
}

std::optional<QByteArray> Encode(QStringView text)
{
    // Each UTF-16 unit gives exactly one byte, so the size is known beforehand.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            bytes[i] = char(c);
            continue;
        }
        // The table holds no character twice, so the position found gives back the byte Decode
        // started from: U+0451 is entry 56, hence 0xB8. Surrogates are not in it, so text with a
        // character beyond U+FFFF is refused.
        const char16_t *found = std::find(std::begin(kHighHalf), std::end(kHighHalf), c);
        if (found == std::end(kHighHalf))
            return std::nullopt;
        bytes[i] = char(0x80 + (found - std::begin(kHighHalf)));
    }
    return bytes;
}

#endif

} // namespace AnsiCodePage
