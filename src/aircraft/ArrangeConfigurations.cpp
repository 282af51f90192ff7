/*
 * Moves a registered configuration by swapping two entries of the register, and keeps the stored
 * selection on the configuration it named. Both writes run inside one UndoSteps.
 */
#include "aircraft/ArrangeConfigurations.h"

#include "aircraft/Register.h"
#include "aircraft/UndoSteps.h"
#include "settings/IniFile.h"

#include <QCoreApplication>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ArrangeConfigurations)
};

}  // namespace

int MoveConfiguration(TIniFile &mgrIni, Platform &platform, const QString &name, int position, int step)
{
    const QString what = Texts::tr("Нельзя переместить конфигурацию \"%1\"").arg(name);
    const QStringList names = RegisteredNames(mgrIni);
    // The range is tested first because names[position] must not be reached with a bad index.
    if (position < 0 || position >= names.size() || !SameConfigurationName(names[position], name))
        position = PositionOf(names, name);
    if (position < 0)
        throw Exception(Texts::tr("%1: конфигурации \"%2\" нет в списке").arg(what, name));
    const int target = position + step;
    if (target < 0 || target >= names.size())
        return position;

    // "Номер ini" follows the line it names; when it is missing, start-up takes 0.
    const int selected = StoredPosition(mgrIni);
    // With position 2 and step 1, a selection of 2 becomes 3, 3 becomes 2, and 0 stays 0.
    const int followed = selected == position ? target : selected == target ? position : selected;
    UndoSteps undo(platform);
    undo.Run([&] {
        // Registered before the swap, so that a failure in StorePosition also undoes the swapped
        // lines.
        undo.RewriteWhenUndone(mgrIni.FileName());
        SwapRegistered(mgrIni, position, step);
        if (followed != selected)
            StorePosition(mgrIni, followed);
    });
    return target;
}
