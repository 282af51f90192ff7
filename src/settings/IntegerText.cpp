/*
 * Turns settings text into a signed 32-bit integer, or into nothing when a part of it breaks the
 * format. The entry point passes over leading spaces and one sign, then the prefix decides between
 * the hexadecimal and the decimal reader. Both readers give an unsigned number, and the sign is
 * applied to it last.
 */
#include "settings/IntegerText.h"

namespace {

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Length of a hexadecimal prefix at the start of text, 0 when there is none.
qsizetype HexPrefixLength(QStringView text)
{
    if (text.startsWith(u'$') || text.startsWith(u'x') || text.startsWith(u'X'))
        return 1;
    if (text.startsWith(u"0x") || text.startsWith(u"0X"))
        return 2;
    return 0;
}

// Leading zeros do not count towards the eight digits: "0000000001" gives 1, while "100000000" is
// refused before the shift could push its top digit out.
std::optional<std::uint32_t> HexPattern(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (QChar c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        pattern = (pattern << 4) | std::uint32_t(digit);
    }
    return pattern;
}

// Magnitude of a decimal number, or nothing when a digit is missing or it exceeds limit.
std::optional<std::uint32_t> DecimalMagnitude(QStringView digits, std::uint32_t limit)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (u - u'0');
        // Checked after each digit, so the 64-bit magnitude cannot overflow, however long the text
        // is.
        if (magnitude > limit)
            return std::nullopt;
    }
    return std::uint32_t(magnitude);
}

}  // namespace

std::optional<std::int32_t> IntegerFromText(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const QStringView rest = text.mid(pos);

    if (const qsizetype prefix = HexPrefixLength(rest)) {
        const auto pattern = HexPattern(rest.mid(prefix));
        if (!pattern)
            return std::nullopt;
        // Unsigned subtraction wraps instead of overflowing: "-$FFFFFFFF" gives 1, and
        // "-$80000000" stays -2147483648.
        const std::uint32_t bits = negative ? 0u - *pattern : *pattern;
        return std::int32_t(bits);
    }

    // The negative range reaches one further, so "-2147483648" is accepted and "2147483648" is
    // not.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    const auto magnitude = DecimalMagnitude(rest, limit);
    if (!magnitude)
        return std::nullopt;
    return negative ? std::int32_t(0u - *magnitude) : std::int32_t(*magnitude);
}
