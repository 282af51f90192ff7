/*
 * Runs CreateStartShortcut on a manager file written by the fixture and checks either the shortcut
 * the fixture's platform recorded or the refusal and its message.
 */
#include "launch/StartShortcut.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"
#include "support/ThrownMessage.h"

#include <QTest>

class TestStartShortcut : public QObject {
    Q_OBJECT
private slots:
    // The shortcut starts the configuration by its registered name, however it was typed.
    void namesTheRegisteredConfiguration()
    {
        ConfigurationsFixture f;
        f.WriteMgr({"Yak", U8("Цессна 172")}, {"yak.cfg", "cessna.cfg"});
        // The typed name has a leading blank and a small first letter. The checks below pass only
        // if the lookup ignores both and the registered spelling then goes into the title, the
        // arguments and the description.
        const QString path =
            CreateStartShortcut(TIniFile(f.MgrPath()), f.platform, f.ExecutablePath(), U8(" цессна 172"));
        QCOMPARE(path, U8("MFS — Цессна 172"));
        QCOMPARE(f.platform.shortcuts.size(), 1);
        const Platform::Shortcut &shortcut = f.platform.shortcuts[0];
        QCOMPARE(shortcut.title, U8("MFS — Цессна 172"));
        QCOMPARE(shortcut.executable, f.ExecutablePath());
        QCOMPARE(shortcut.arguments, (QStringList{"--start", U8("Цессна 172")}));
        QCOMPARE(shortcut.description, U8("Запустить MFS с конфигурацией \"Цессна 172\""));
    }

    void unregisteredNameIsRefused()
    {
        ConfigurationsFixture f;
        f.WriteMgr({"Yak"}, {"yak.cfg"});
        const auto thrown = ThrownMessage(
            [&] { CreateStartShortcut(TIniFile(f.MgrPath()), f.platform, f.ExecutablePath(), "Boeing"); });
        QVERIFY2(thrown, "a shortcut was made");
        QCOMPARE(*thrown, U8("Нельзя создать ярлык: конфигурации \"Boeing\" нет в списке"));
        // The name has to be checked before the platform is used: no call of any kind may be
        // recorded, not merely no shortcut.
        QVERIFY(f.platform.calls.isEmpty());
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestStartShortcut)
#include "tst_startshortcut.moc"
