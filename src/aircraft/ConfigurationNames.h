#pragma once

#include <QString>

// What keeps a configuration name from being a key of MgrConfig.ini that reads back as
// typed; empty when it fits.
QString ConfigurationNameProblem(const QString &name);

// What keeps an aircraft file name from being stored as a value that reads back as typed;
// empty when it fits.
QString AircraftFileNameProblem(const QString &fileName);
