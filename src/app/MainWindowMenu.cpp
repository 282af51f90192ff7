// The context menus of the window and of the name field: the groups of commands in their
// order. Each group's file makes its commands and places them in the menu.
#include "app/MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

void TForm1::CreateMenuCommands()
{
    CreateCompareCommands();
    CreateTakeBackCommands();
    CreateBackupCommands();
    CreateManageCommands();
    CreateArrangeCommands();
    CreateShareCommands();
    CreateFolderCommands();
    CreateAboutCommand();

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { PopUpMenu(CommandsMenu(this), mapToGlobal(position)); });
    // The name field keeps its editing commands, with these after them.
    QLineEdit *name = ComboBox1->lineEdit();
    name->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(name, &QWidget::customContextMenuRequested, this, [this, name](const QPoint &position) {
        QMenu *menu = name->createStandardContextMenu();
        menu->addSeparator();
        menu->addActions(CommandsMenu(menu)->actions());
        PopUpMenu(menu, name->mapToGlobal(position));
    });
}

QMenu *TForm1::CommandsMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    AddCompareCommands(menu);
    AddTakeBackCommands(menu);
    menu->addSeparator();
    AddBackupCommands(menu);
    menu->addSeparator();
    AddManageCommands(menu);
    menu->addSeparator();
    AddArrangeCommands(menu);
    menu->addSeparator();
    AddShareCommands(menu);
    menu->addSeparator();
    AddFolderCommands(menu);
    menu->addSeparator();
    AddAboutCommand(menu);
    return menu;
}

void TForm1::PopUpMenu(QMenu *menu, const QPoint &globalPosition)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}
