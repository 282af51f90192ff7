// The windows of commands over the main window (comparisons, backups, taking back the
// simulator's changes): how they are shown, what guards the simulator's file from them, and
// how the main window hears of each file they rewrite.
#include "app/Application.h"
#include "app/BackupsWindow.h"
#include "app/ComparisonWindow.h"
#include "app/MainWindow.h"
#include "app/SimulatorGuard.h"
#include "app/controls/SpinEdit.h"
#include "platform/PathRules.h"

#include <QLineEdit>
#include <utility>

template <typename Window>
void TForm1::ShowCommandWindow(Window *window)
{
    connect(window, &Window::FileChanging, this, &TForm1::RememberStoredValues);
    connect(window, &Window::FileChanged, this, &TForm1::ShowChangedValues);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
}

// The windows the commands show; the commands' files see the declaration only.
template void TForm1::ShowCommandWindow(ComparisonWindow *window);
template void TForm1::ShowCommandWindow(BackupsWindow *window);

// The paths as the window shows them, as "Старт MFS" uses them.
SimulatorFile TForm1::Guard() const
{
    return SimulatorFile(*MgrIni, platform_, Edit1->text(), Edit4->text(), AskWhileSimulatorRuns);
}

// Before a command rewrites path: the values the current configuration's file holds. A
// failure to read them stops the command before it writes anything. A command that rewrites
// many files names each: another file leaves what was noted of the current one.
void TForm1::RememberStoredValues(const QString &path)
{
    if (!SameFilePath(path, CfgIni->FileName()))
        return;
    storedBeforeCommand_.reset();
    storedBeforeCommand_ = ReadStoredMainValues(*CfgIni);
}

// After it: a field is shown again only when the command changed its key's value, so a
// value the user set and the command left alone stays.
void TForm1::ShowChangedValues(const QString &path)
{
    if (!storedBeforeCommand_ || !SameFilePath(path, CfgIni->FileName()))
        return;
    const MainValues before = *std::exchange(storedBeforeCommand_, std::nullopt);
    Reporting([this, before] {
        const MainValues after = ReadStoredMainValues(*CfgIni);
        if (after.vertexLevel != before.vertexLevel)
            CSpinEdit1->SetValue(after.vertexLevel);
        if (after.panRate != before.panRate)
            CSpinEdit2->SetValue(after.panRate);
    })();
}
