#include "app/TerminalProgress.h"

#include "platform/Console.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(TerminalProgress)
};

constexpr qint64 kQuietMilliseconds = 500;  // a command done sooner shows nothing
constexpr qint64 kEveryMilliseconds = 100;  // no more often: a terminal is slow to draw

}  // namespace

TerminalProgress::TerminalProgress() : terminal_(Console::ErrorIsTerminal()) { started_.start(); }

TerminalProgress::~TerminalProgress()
{
    if (shown_)
        Console::WriteStatus(QString());
}

ValuesProgress TerminalProgress::Callback()
{
    return [this](ValuesStep step, qsizetype done, qsizetype total) {
        Show(step, done, total);
        return true;
    };
}

void TerminalProgress::Show(ValuesStep step, qsizetype done, qsizetype total)
{
    if (!terminal_ || started_.elapsed() < kQuietMilliseconds ||
        (lastShown_.isValid() && lastShown_.elapsed() < kEveryMilliseconds))
        return;
    lastShown_.start();
    QString text;
    switch (step) {
    case ValuesStep::Reading:
        text = Texts::tr("Чтение конфигураций: %1 из %2");
        break;
    case ValuesStep::Writing:
        text = Texts::tr("Запись новых файлов: %1 из %2");
        break;
    case ValuesStep::Placing:
        text = Texts::tr("Замена файлов: %1 из %2");
        break;
    }
    Console::WriteStatus(text.arg(done).arg(total));
    shown_ = true;
}
