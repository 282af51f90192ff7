#include "backup/Fingerprint.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kMultiplier = 0x517CC1B727220A95ull;

// One step of a fingerprint: for a given word a bijection of the running value, and for a
// given running value an injection of the word.
std::uint64_t Step(std::uint64_t hash, const char *bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return (std::rotl(hash, 5) ^ word) * kMultiplier;
}

// A bijection that spreads every bit of a lane over the whole value.
std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    return x ^ (x >> 29);
}

}  // namespace

// Four lanes take every fourth word, so their multiplications overlap. Each output half is a
// bijection of each lane's final value for the others fixed, so two files of one size that
// differ in a single 8-byte word always differ here.
QByteArray Fingerprint(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull ^ std::uint64_t(size), 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                              0x27D4EB2F165667C5ull};
    qsizetype i = 0;
    for (; i + 32 <= size; i += 32) {
        lanes[0] = Step(lanes[0], data + i);
        lanes[1] = Step(lanes[1], data + i + 8);
        lanes[2] = Step(lanes[2], data + i + 16);
        lanes[3] = Step(lanes[3], data + i + 24);
    }
    int lane = 0;
    for (; i + 8 <= size; i += 8, ++lane)
        lanes[lane] = Step(lanes[lane], data + i);
    char tail[8] = {};
    std::memcpy(tail, data + i, std::size_t(size - i));
    lanes[lane] = Step(lanes[lane], tail);

    const std::uint64_t m0 = Mix(lanes[0]), m1 = Mix(lanes[1]), m2 = Mix(lanes[2]), m3 = Mix(lanes[3]);
    const std::uint64_t high = m0 ^ std::rotl(m1, 17) ^ std::rotl(m2, 31) ^ std::rotl(m3, 47);
    const std::uint64_t low = std::rotl(m0, 7) ^ m1 ^ std::rotl(m2, 23) ^ std::rotl(m3, 41);
    return QByteArray::number(quint64(high), 16).rightJustified(16, '0') +
           QByteArray::number(quint64(low), 16).rightJustified(16, '0');
}

namespace {

// The 64-bit fingerprint (16 hex digits) that lists of earlier versions hold.
QByteArray EarlierFingerprint(const QByteArray &bytes)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ std::uint64_t(bytes.size());
    const char *data = bytes.constData();
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        hash = Step(hash, data + i);
    char tail[8] = {};
    std::memcpy(tail, data + i, std::size_t(bytes.size() - i));
    hash = Step(hash, tail);
    hash ^= hash >> 33;
    return QByteArray::number(quint64(hash), 16).rightJustified(16, '0');
}

}  // namespace

FingerprintedBytes::FingerprintedBytes(const QByteArray &bytes) : bytes_(bytes), fingerprint_(Fingerprint(bytes)) {}

bool FingerprintedBytes::MayBe(const QByteArray &recorded) const
{
    if (recorded.isEmpty())
        return true;
    if (recorded.size() == fingerprint_.size())
        return recorded == fingerprint_;
    if (!earlier_)
        earlier_ = EarlierFingerprint(bytes_);
    return recorded == *earlier_;
}
