#include "platform/FileIdentity.h"

#include "platform/PathRules.h"

#include <algorithm>

// What differs between the systems (IdentityOf, the listing of a folder and the names it
// gives) is in FileIdentityWindows.cpp and FileIdentityLinux.cpp.

bool SameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const auto identityA = IdentityOf(a);
    const auto identityB = identityA ? IdentityOf(b) : std::nullopt;
    if (identityA && identityB)
        return *identityA == *identityB;
    return SameFilePath(a, b);
}

bool FilesOfOneIdentity::Leads(const QString &fileName) const
{
    if (!target_ || fileName.isEmpty())
        return false;
    if (listed_ && ListedAsItIs(fileName))
        return std::any_of(leading_.cbegin(), leading_.cend(),
                           [&](const QString &entry) { return SameFileName(entry, fileName); });
    return IdentityOf(NativePaths::Join(folder_, fileName)) == target_;
}
