#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

// The list of installed families is enough to know: asking for "Tahoma" by name would also
// resolve fontconfig's aliases for it, which costs more than the rest of start-up.
void LoadTahomaWhereMissing()
{
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}
