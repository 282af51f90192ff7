// One command of the menus, made the one way every group of commands makes its own.
#include "app/Application.h"
#include "app/MainWindow.h"

#include <QAction>

QAction *TForm1::AddCommand(const QString &caption, const QKeySequence &shortcut, const std::function<void()> &handler)
{
    auto *action = new QAction(caption, this);
    action->setShortcut(shortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    connect(action, &QAction::triggered, this, Reporting(handler));
    return action;
}
