#include "platform/Fonts.h"

#include <QFontDatabase>

void LoadTahomaWhereMissing()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}
