/*
 * Moves the main window's two values between a configuration file and MainValues through
 * TunedKeys, and gathers what the window shows for a selected name.
 */
#include "aircraft/Selection.h"

#include "aircraft/Register.h"
#include "aircraft/TunedKeys.h"
#include "settings/IniFile.h"

MainValues ReadMainValues(const TIniFile &aircraftFile)
{
    // Results come back in the order of the keys asked for, so read[0] is the vertex level and
    // read[1] the pan rate.
    const QList<int> read = TunedKeys::ReadAll({TunedKeys::kVertexLevel, TunedKeys::kPanRate}, aircraftFile);
    return MainValues{read[0], read[1]};
}

MainValues ReadStoredMainValues(const TIniFile &aircraftFile)
{
    const QList<int> read = TunedKeys::ReadStored({TunedKeys::kVertexLevel, TunedKeys::kPanRate}, aircraftFile);
    return MainValues{read[0], read[1]};
}

QByteArray WriteMainValues(TIniFile &aircraftFile, MainValues values)
{
    return TunedKeys::WriteAll({{TunedKeys::kVertexLevel, values.vertexLevel}, {TunedKeys::kPanRate, values.panRate}},
                               aircraftFile);
}

Selection SelectConfiguration(const TIniFile &mgrIni, const QString &name)
{
    Selection selection;
    selection.fileName = RegisteredFileName(mgrIni, name);
    selection.aircraftPath = StoredAircraftPath(mgrIni, name);
    // These values are already brought into range, so they can differ from the file's.
    selection.values = ReadMainValues(TIniFile(selection.aircraftPath));
    return selection;
}
