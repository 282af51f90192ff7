// Checks the integer text parser against a plain model written from the rules.
#include "settings/IntegerText.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

bool IsHex(char16_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Consumes the text from the left: spaces, at most one sign, at most one hex prefix, then digits
// to the end. Thus " -$10" gives -16, while "5 " and "--5" give nothing.
std::optional<std::int32_t> Model(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    QString rest = text.mid(i);
    int base = 10;
    // Stopping at the first match drops one prefix only, so "0x$1" still fails the digit check.
    for (const QString prefix :
         {QStringLiteral("0x"), QStringLiteral("0X"), QStringLiteral("$"), QStringLiteral("x"), QStringLiteral("X")}) {
        if (rest.startsWith(prefix)) {
            rest = rest.mid(prefix.size());
            base = 16;
            break;
        }
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is no number.
    if (rest.isEmpty())
        return std::nullopt;
    for (QChar c : rest) {
        if (base == 16 ? !IsHex(c.unicode()) : (c < u'0' || c > u'9'))
            return std::nullopt;
    }
    // Leading zeros must not count towards the length limits below; one digit stays so that "000"
    // is still 0.
    while (rest.size() > 1 && rest.front() == u'0')
        rest.remove(0, 1);
    if (base == 16) {
        if (rest.size() > 8)
            return std::nullopt;
        // Eight digits fill 32 bits, and unsigned negation wraps without overflow: "$FFFFFFFF" is
        // -1 and "-$FFFFFFFF" is 1.
        const std::uint32_t bits = std::uint32_t(std::strtoull(rest.toLatin1().constData(), nullptr, 16));
        return std::int32_t(negative ? 0u - bits : bits);
    }
    if (rest.size() > 10)
        return std::nullopt;
    // The sign is applied before the range check, so "-2147483648" passes and "2147483648" does
    // not.
    const long long magnitude = std::strtoll(rest.toLatin1().constData(), nullptr, 10);
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return std::int32_t(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *chars = reinterpret_cast<const char *>(data);
    // Latin-1 turns each byte into one character, while UTF-8 can also yield characters beyond
    // that range.
    for (const QString &text :
         {QString::fromLatin1(chars, qsizetype(size)), QString::fromUtf8(chars, qsizetype(size))}) {
        const auto parsed = IntegerFromText(text);
        const auto expected = Model(text);
        if (parsed != expected) {
            std::fprintf(stderr, "\"%s\": parsed %s%d, model %s%d\n", qPrintable(text), parsed ? "" : "none ",
                         parsed.value_or(0), expected ? "" : "none ", expected.value_or(0));
            std::abort();
        }
    }
    return 0;
}
