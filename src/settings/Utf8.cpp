#include "settings/Utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Whether 8 bytes are four valid two-byte characters: each even byte from C2 to DF, each
// odd byte from 80 to BF.
bool IsFourTwoByteCharacters(const unsigned char *p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);  // byte 0 in the low bits, as on x86 and ARM
    constexpr std::uint64_t leadMask = 0x00E000E000E000E0ull, leadBits = 0x00C000C000C000C0ull;
    constexpr std::uint64_t continuationMask = 0xC000C000C000C000ull, continuationBits = 0x8000800080008000ull;
    if ((word & leadMask) != leadBits || (word & continuationMask) != continuationBits)
        return false;
    // C0 and C1 are overlong: bits 1 to 4 of each lead must not all be 0. Each lane's value is
    // even and at most 1E, so adding 7E sets its bit 7 exactly when it is not 0, with no carry.
    const std::uint64_t payload = word & 0x001E001E001E001Eull;
    return ((payload + 0x007E007E007E007Eull) & 0x0080008000800080ull) == 0x0080008000800080ull;
}

}  // namespace

bool IsValidUtf8(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    while (i < size) {
        // Most settings text is ASCII: pass 16 such bytes at a time.
        if (i + 16 <= size) {
            std::uint64_t chunk[2];
            std::memcpy(chunk, p + i, 16);
            if (((chunk[0] | chunk[1]) & 0x8080808080808080ull) == 0) {
                i += 16;
                continue;
            }
        }
        // Then character by character to the end of that chunk, before the next try.
        for (const qsizetype stop = std::min(i + 16, size); i < stop;) {
            const unsigned char lead = p[i];
            if (lead < 0x80) {
                ++i;
                continue;
            }
            // Two-byte characters (Cyrillic among them) first, a whole word of them at once:
            // four at a time while eight bytes hold four such characters.
            if (lead >= 0xC2 && lead <= 0xDF) {
                while (i + 8 <= size && IsFourTwoByteCharacters(p + i))
                    i += 8;
                if (i >= size || p[i] < 0xC2 || p[i] > 0xDF)
                    continue;
                do {
                    if (i + 1 >= size || (p[i + 1] & 0xC0) != 0x80)
                        return false;
                    i += 2;
                } while (i < size && p[i] >= 0xC2 && p[i] <= 0xDF);
                continue;
            }
            int length;
            unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
            if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3;
                if (lead == 0xE0)
                    low = 0xA0;  // no overlong forms
                if (lead == 0xED)
                    high = 0x9F;  // no surrogates
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                length = 4;
                if (lead == 0xF0)
                    low = 0x90;
                if (lead == 0xF4)
                    high = 0x8F;  // nothing above U+10FFFF
            } else {
                return false;
            }
            if (i + length > size || p[i + 1] < low || p[i + 1] > high)
                return false;
            for (int k = 2; k < length; ++k) {
                if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                    return false;
            }
            i += length;
        }
    }
    return true;
}
