// The child of the crash-safety test: writes a key and, as a start does, keeps a backup of a
// file and replaces it, in a loop, with the same code the program uses, until it is killed.
#include "backup/Backups.h"
#include "platform/QtPlatform.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <thread>

// The value of round n; its length varies so that a torn file shows.
QString CrashWriterValue(int n) { return QStringLiteral("v%1-").arg(n) + QString(n % 300, u'x'); }

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Ends with the test: when the test itself ends early (Qt Test's limit, a crash) its end of
    // the input pipe closes. Windows leaves a child running when its parent ends, and a writer
    // left over would keep writing into the test's folder and hold the test's output open.
    std::thread([] {
        while (std::getchar() != EOF) {
        }
        std::_Exit(3);
    }).detach();
    const QDir dir(app.arguments().value(1));
    TIniFile settings(dir.filePath("settings.ini"));
    QtPlatform platform;
    Backups backups(dir.filePath("backups"), 3, platform);
    bool ready = false;
    for (int n = 1;; ++n) {
        // A write that fails is refused whole, as the program reports it; the next round
        // tries again. Only a round that went through makes the writer ready.
        try {
            settings.WriteString("S", "k", CrashWriterValue(n));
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
