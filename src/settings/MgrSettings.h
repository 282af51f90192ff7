#pragma once

#include <QString>

// Sections and keys of MgrConfig.ini. The files exist on users' machines: these names never
// change. In kAircraftDirectoryKey the lone "c" is the Latin letter; the Cyrillic one makes
// a different key.
namespace MgrSettings {

inline const QString kFileName = QStringLiteral("MgrConfig.ini");

inline const QString kConfigurationsSection = QStringLiteral("Конфиги ЛА");

inline const QString kManagerSection = QStringLiteral("Настройки Манегера");
inline const QString kSelectedIndexKey = QStringLiteral("Номер ini");
inline const QString kBackupLimitKey = QStringLiteral("Резервных копий каждого файла");

inline const QString kPathsSection = QStringLiteral("Пути к папкам и файлам");
inline const QString kSimulatorConfigKey = QStringLiteral("Конфиг MFS");
inline const QString kAircraftDirectoryKey = QStringLiteral("Дирректория c конфигами ЛА");
inline const QString kSimulatorExeKey = QStringLiteral("Exe файл MFS");
inline const QString kWeatherExeKey = QStringLiteral("Exe файл Active Sky");

// Beside MgrConfig.ini.
inline const QString kBackupFolderName = QStringLiteral("Резервные копии");

}  // namespace MgrSettings
