#pragma once

#include "app/MainWindow.h"
#include "platform/PathRules.h"
#include "support/ConfigurationsFixture.h"
#include "support/Files.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingPlatform.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Types text key by key, as a user does; QTest::keyClicks knows only ASCII.
inline void Type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The visible window of type Window (and objectName, when given) that owner opened, once it is
// shown on the screen; nothing when there is none.
template <typename Window>
Window *OpenedWindow(const QWidget *owner, const QString &objectName = QString())
{
    for (Window *window : owner->findChildren<Window *>(objectName)) {
        if (window->isVisible() && QTest::qWaitForWindowExposed(window, kWindowWait))
            return window;
    }
    return nullptr;
}

// Right-clicks the middle of widget, as a user does, and gives the context menu once it is on
// the screen; nothing when none opens. Windows asks for the menu with a message of its own
// after the click, which may come a while later on a busy machine; under Wine the first click
// after a window opens is now and then lost, and a user would click again.
inline QMenu *OpenContextMenu(QWidget *widget)
{
    QMenu *menu = nullptr;
    for (int click = 0; click < 2 && !menu; ++click) {
        QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          widget->mapTo(widget->window(), widget->rect().center()));
        const bool opened = QTest::qWaitFor(
            [&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; },
            kWindowWait);
        if (!opened)
            menu = nullptr;
    }
    return menu && QTest::qWaitForWindowExposed(menu, kWindowWait) ? menu : nullptr;
}

// Picks the first other configuration in the context menu's "Сравнить с конфигом ЛА" with
// the keyboard, as a user does.
inline void CompareWithFirstOtherFromMenu(TForm1 *form)
{
    QMenu *menu = OpenContextMenu(form->StaticText1);
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);  // "Сравнить с cfg MFS"
    QTest::keyClick(menu, Qt::Key_Down);  // "Сравнить с конфигом ЛА"
    QTest::keyClick(menu, Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != menu, kWindowWait);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
}

// Picks command from the window's context menu with the mouse, as a user does.
inline void ClickMenuCommand(TForm1 *form, QAction *command)
{
    QMenu *menu = OpenContextMenu(form->StaticText1);
    QVERIFY(menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(command).center());
}

// The same directory with a main window opened on it, whose file dialogs answer from a script.
struct MainWindowFixture : ConfigurationsFixture {
    RecordingFileDialogs fileDialogs{platform.calls};

    std::unique_ptr<TForm1> Open() { return std::make_unique<TForm1>(ExecutablePath(), platform, fileDialogs); }
};
