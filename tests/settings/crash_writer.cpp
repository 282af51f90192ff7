// The child of the crash-safety test: writes a key and replaces a file in a loop, with the
// same code the program uses, until it is killed.
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// The value of round n; its length varies so that a torn file shows.
QString CrashWriterValue(int n) { return QStringLiteral("v%1-").arg(n) + QString(n % 300, u'x'); }

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QDir dir(app.arguments().value(1));
    TIniFile settings(dir.filePath("settings.ini"));
    QtPlatform platform;
    for (int n = 1;; ++n) {
        settings.WriteString("S", "k", CrashWriterValue(n));
        platform.CopyFileAtomically(dir.filePath(n % 2 ? "a.cfg" : "b.cfg"), dir.filePath("sim.cfg"));
        if (n == 1) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
