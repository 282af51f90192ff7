// The child of the crash-safety test: writes a key and, as a start does, keeps a backup of a
// file and replaces it, in a loop, with the same code the program uses, until it is killed.
#include "backup/Backups.h"
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"
#include "support/KilledWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    EndWithTheTest();
    const QDir dir(app.arguments().value(1));
    TIniFile settings(dir.filePath("settings.ini"));
    QtPlatform platform;
    Backups backups(dir.filePath("backups"), 3, platform);
    bool ready = false;
    for (int n = 1;; ++n) {
        // A write that fails is refused whole, as the program reports it; the next round
        // tries again. Only a round that went through makes the writer ready.
        try {
            settings.WriteString("S", "k", KilledWriterValue(n));
            const QString source = dir.filePath(n % 2 ? "a.cfg" : "b.cfg");
            const Backups::StartCopy kept = backups.KeepBeforeStart(dir.filePath("sim.cfg"), "X", source);
            platform.CopyReadFileAtomically(source, kept.Placed(), dir.filePath("sim.cfg"));
            backups.RecordStart(kept, true);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "round %d: %s\n", n, e.what());
            continue;
        }
        if (!ready) {
            std::puts("ready");
            std::fflush(stdout);
            ready = true;
        }
    }
}
