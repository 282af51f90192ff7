// The main window's commands that move the selected configuration up and down the list.
#include "aircraft/ArrangeConfigurations.h"
#include "aircraft/Register.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

void TForm1::CreateArrangeCommands()
{
    MoveUpAction = AddCommand(tr("Выше"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveSelected(-1); });
    MoveDownAction = AddCommand(tr("Ниже"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveSelected(1); });
}

void TForm1::AddArrangeCommands(QMenu *menu) { menu->addActions({MoveUpAction, MoveDownAction}); }

// The entry picked from the list moves, even when another entry has the same name; the list
// follows it, and the values the user has set stay.
void TForm1::MoveSelected(int step)
{
    const int picked = ComboBox1->currentIndex();
    const QString name = ComboBox1->currentText();
    const int position = picked >= 0 && ComboBox1->itemText(picked) == name ? picked : -1;
    const int moved = MoveConfiguration(*MgrIni, platform_, name, position, step);
    const MainValues values = ShownMainValues();
    ShowList(RegisteredNames(*MgrIni), moved, name);
    ShowSelectedConfiguration();
    ShowMainValues(values);
}
