#include "settings/SettingsLocation.h"

#include "platform/PathRules.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

const QString kFileName = QStringLiteral("MgrConfig.ini");

// Only a file made there tells: permission bits say nothing of access lists, of the
// superuser or of a file system mounted read-only.
bool CanMakeFilesIn(const QString &directory)
{
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral(".hangarset-probe-XXXXXX")));
    return probe.open();
}

}  // namespace

QString MgrConfigPath(const QString &executablePath)
{
    const QString directory = NativePaths::DirectoryPart(executablePath);
    const QString beside = NativePaths::Join(directory, kFileName);
    if (QFileInfo::exists(beside) || CanMakeFilesIn(directory.isEmpty() ? QStringLiteral(".") : directory))
        return beside;
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (userFolder.isEmpty() || !QDir().mkpath(userFolder))
        return beside;  // nowhere better: writes will say why they fail
    return QDir::toNativeSeparators(QDir(userFolder).filePath(kFileName));
}
