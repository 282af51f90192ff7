#pragma once

#include "app/MainWindow.h"
#include "platform/PathRules.h"
#include "support/Files.h"
#include "support/RecordingPlatform.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTemporaryDir>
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
            [&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }, kWindowWait);
        if (!opened)
            menu = nullptr;
    }
    return menu && QTest::qWaitForWindowExposed(menu, kWindowWait) ? menu : nullptr;
}

// Picks command from the window's context menu with the mouse, as a user does.
inline void ClickMenuCommand(TForm1 *form, QAction *command)
{
    QMenu *menu = OpenContextMenu(form->StaticText1);
    QVERIFY(menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(command).center());
}

// A temporary directory that stands for the executable's directory, with MgrConfig.ini and
// an aircraft configurations directory in it, and a main window opened on it. Every path is
// written as the system writes it (backslashes on Windows), as the program stores and shows
// paths.
struct MainWindowFixture {
    QTemporaryDir dir;
    RecordingPlatform platform;

    QString Path(const QString &name) const { return QDir::toNativeSeparators(dir.filePath(name)); }
    QString ExecutablePath() const { return Path("hangarset"); }
    QString MgrPath() const { return Path("MgrConfig.ini"); }
    QString AircraftDir() const { return Path("aircraft"); }
    QString AircraftPath(const QString &fileName) const { return NativePaths::Join(AircraftDir(), fileName); }
    // What the program binds to when the name is no registered one: the directory and an
    // empty file name.
    QString NoAircraftPath() const { return NativePaths::Join(AircraftDir(), QString()); }

    // MgrConfig.ini registering names[i] with files[i], the aircraft directory and the
    // given text of "Номер ini" (not written when empty).
    void WriteMgr(const QStringList &names, const QStringList &files, const QString &index = "0",
                  const QString &extraPaths = QString()) const
    {
        QString text = U8("[Конфиги ЛА]\r\n");
        for (qsizetype i = 0; i < names.size(); ++i)
            text += names[i] + '=' + files[i] + "\r\n";
        if (!index.isEmpty())
            text += U8("[Настройки Манегера]\r\nНомер ini=") + index + "\r\n";
        text += U8("[Пути к папкам и файлам]\r\nДирректория c конфигами ЛА=") + AircraftDir() + "\r\n" + extraPaths;
        WriteBytes(MgrPath(), text.toUtf8());
    }

    // An aircraft configuration file with the two main values (a value left empty is absent).
    void WriteAircraft(const QString &fileName, const QString &vertexLevel, const QString &panRate) const
    {
        QDir().mkpath(AircraftDir());
        QByteArray text = "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\n";
        if (!vertexLevel.isEmpty())
            text += "TERRAIN_MAX_VERTEX_LEVEL=" + vertexLevel.toUtf8() + "\r\n";
        text += "[CONTROLS]\r\n";
        if (!panRate.isEmpty())
            text += "PAN_RATE=" + panRate.toUtf8() + "\r\n";
        WriteBytes(AircraftPath(fileName), text);
    }

    std::unique_ptr<TForm1> Open() { return std::make_unique<TForm1>(ExecutablePath(), platform); }
};
