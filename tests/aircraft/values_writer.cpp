// The child of the values kill test: sets one key in every configuration of the register in
// the folder it is given, a new value each round, with the code --set --to-all runs, until it
// is killed. Its rounds are numbered from the number it is given, so that no value repeats.
#include "aircraft/ConfigurationValues.h"
#include "aircraft/Register.h"
#include "backup/Backups.h"
#include "platform/QtPlatform.h"
#include "support/KilledWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    EndWithTheTest();
    const QDir dir(app.arguments().value(1));
    const int first = app.arguments().value(2).toInt();
    const TIniFile mgrIni(dir.filePath("MgrConfig.ini"));
    QtPlatform platform;
    bool ready = false;
    for (int n = first;; ++n) {
        const ConfigurationList list(mgrIni);
        const ValuesPlan plan(list, list.Names(), {{"S", "k", KilledWriterValue(n)}});
        Backups backups(dir.filePath("backups"), 3, platform);
        const ValuesReport report = WriteValues(plan, backups, {.reason = "test"});
        if (!report.AllWritten()) {
            std::fprintf(stderr, "round %d: %s\n", n, qPrintable(report.failure));
            continue;
        }
        if (!ready) {
            std::puts("ready");
            std::fflush(stdout);
            ready = true;
        }
    }
}
