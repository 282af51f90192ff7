#pragma once

#include "app/controls/FileDialogs.h"
#include "support/RecordingPlatform.h"

#include <QList>
#include <deque>
#include <optional>

// The file dialogs of handler tests: each opening answers from a script and is noted as a
// "choose" or "choose to save" call, with the preset as its path, in the log it is given: the
// platform's, so that a test sees the dialogs and the file operations in their order.
class RecordingFileDialogs : public FileDialogs {
public:
    explicit RecordingFileDialogs(QList<RecordingPlatform::Call> &calls) : calls_(calls) {}

    std::deque<std::optional<QString>> nextChosenFiles;  // empty: the user cancels

    std::optional<QString> ChooseFile(QWidget *, const QString &preset) override
    {
        calls_.append({QStringLiteral("choose"), preset, QString()});
        return Answer();
    }

    std::optional<QString> ChooseFileToSave(QWidget *, const QString &preset) override
    {
        calls_.append({QStringLiteral("choose to save"), preset, QString()});
        return Answer();
    }

private:
    std::optional<QString> Answer()
    {
        if (nextChosenFiles.empty())
            return std::nullopt;
        auto answer = nextChosenFiles.front();
        nextChosenFiles.pop_front();
        return answer;
    }

    QList<RecordingPlatform::Call> &calls_;
};
