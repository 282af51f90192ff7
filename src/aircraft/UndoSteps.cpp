/*
 * Keeps a list of undo closures for a command and plays it backwards when the command throws. The
 * command runs inside Run and adds its steps as it goes; on a failure UndoAll walks the list from
 * its end, gathers a line from each step that has one, and empties the list. A step that itself
 * fails with an Exception becomes a line of that report and does not stop the older steps.
 */
#include "aircraft/UndoSteps.h"

#include "platform/AtomicFile.h"
#include "platform/Exception.h"
#include "platform/FileBytes.h"
#include "platform/Platform.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(UndoSteps)
};

// The failure as a sentence, then a line for each undone step.
QString WithUndone(QString failure, const QString &undone)
{
    if (!failure.isEmpty() && failure.back() > u'.')
        failure += u'.';
    return failure + undone;
}

}  // namespace

void UndoSteps::RemoveWhenUndone(const QString &madeFile)
{
    // The closure reaches platform_ through this, so the object has to stay in place while steps
    // wait; the path is copied in.
    steps_.push_back([this, madeFile] {
        platform_.RemoveFile(madeFile);
        return Texts::tr("Созданный файл \"%1\" удалён.").arg(madeFile);
    });
}

void UndoSteps::RestoreWhenUndone(const QString &file, const QString &keptCopy)
{
    steps_.push_back([this, file, keptCopy] {
        platform_.CopyFileAtomically(keptCopy, file);
        return Texts::tr("Файл \"%1\" восстановлен из резервной копии \"%2\".").arg(file, keptCopy);
    });
}

void UndoSteps::RenameBackWhenUndone(const QString &renamed, const QString &oldPath)
{
    steps_.push_back([this, renamed, oldPath] {
        platform_.RenameFile(renamed, oldPath);
        return Texts::tr("Файлу \"%1\" возвращено имя \"%2\".").arg(renamed, oldPath);
    });
}

void UndoSteps::RewriteWhenUndone(const QString &file)
{
    QString reason;
    std::optional<QByteArray> before = ReadFileBytes(file, reason);
    // A missing file is no error: before stays empty, and undoing then removes the file. One that
    // exists but cannot be read stops the command here, while its bytes are still untouched.
    if (!before && QFileInfo::exists(file))
        throw Exception(Texts::tr("Не удалось прочитать \"%1\": %2").arg(file, reason));
    steps_.push_back([this, file, before] {
        QString ignored;
        // Optionals are compared, so a file that was missing and still is counts as unchanged and
        // reports nothing.
        if (ReadFileBytes(file, ignored) == before)
            return QString();
        if (!before) {
            platform_.RemoveFile(file);
        } else if (const auto error = WriteFileAtomically(file, *before)) {
            throw Exception(Texts::tr("Не удалось записать \"%1\": %2").arg(file, *error));
        }
        return Texts::tr("Изменения в \"%1\" отменены.").arg(file);
    });
}

void UndoSteps::WhenUndone(std::function<void()> step)
{
    steps_.push_back([step = std::move(step)] {
        step();
        return QString();
    });
}

void UndoSteps::Run(const std::function<void()> &command)
{
    try {
        command();
    } catch (...) {
        const QString undone = UndoAll();
        if (undone.isEmpty())
            throw;
        // The failure keeps its kind: a refused profile write stays one.
        try {
            // Thrown again inside this try only so that its type picks the handler below.
            throw;
        } catch (const EIniFileException &failure) {
            throw EIniFileException(WithUndone(failure.Message(), undone));
        } catch (const Exception &failure) {
            throw Exception(WithUndone(failure.Message(), undone));
        }
    }
}

QString UndoSteps::UndoAll()
{
    QString undone;
    // Later steps rest on earlier ones: after making A and renaming it to B, B must get the name A
    // back before A can be removed.
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        try {
            if (const QString done = (*step)(); !done.isEmpty())
                undone += u'\n' + done;
        } catch (const Exception &failure) {
            undone += u'\n' + Texts::tr("Не отменено: %1").arg(failure.Message());
        }
    }
    steps_.clear();
    return undone;
}
