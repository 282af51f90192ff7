/*
 * Builds names from a dot, the target name, a marker, six random characters and an extension, and
 * recognises them by the same constants, so a change to the form reaches both directions at once.
 */
#include "platform/TemporaryName.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

const QString kMarker = QStringLiteral(".hangarset-");
const QString kExtension = QStringLiteral(".tmp");
constexpr int kRandomLength = 6;
constexpr QStringView kRandomCharacters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool IsRandomCharacter(QChar c) { return kRandomCharacters.contains(c); }

}  // namespace

QString NewTemporaryName(const QString &targetName)
{
    QString random;
    for (int i = 0; i < kRandomLength; ++i)
        random += kRandomCharacters[QRandomGenerator::global()->bounded(int(kRandomCharacters.size()))];
    return u'.' + targetName + kMarker + random + kExtension;
}

bool IsTemporaryNameOf(QStringView name, const QString &targetName)
{
    const QString prefix = u'.' + targetName + kMarker;
    // The length test guarantees exactly six characters between prefix and extension, which keeps
    // the slice below in range: for "a.cfg", 17 + 6 + 4 = 27.
    if (name.size() != prefix.size() + kRandomLength + kExtension.size() || !name.startsWith(prefix) ||
        !name.endsWith(kExtension))
        return false;
    const QStringView random = name.sliced(prefix.size(), kRandomLength);
    return std::all_of(random.begin(), random.end(), IsRandomCharacter);
}
