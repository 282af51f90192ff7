#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QLabel>

void LoadTahomaWhereMissing()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}

void WidenLabelsToTheirText(QWidget &window)
{
    for (QLabel *label : window.findChildren<QLabel *>()) {
        const int needed = label->sizeHint().width();
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}
