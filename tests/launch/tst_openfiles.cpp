#include "launch/OpenFiles.h"
#include "settings/IniFile.h"
#include "support/ConfigurationsFixture.h"
#include "support/GuilessTestMain.h"

#include <QTest>

class TestOpenFiles : public QObject {
    Q_OBJECT
private slots:
    // The files open in the editor the system gives them: the simulator's in the folder
    // asked for (an empty one, never none), an aircraft file from the stored directory.
    void files()
    {
        ConfigurationsFixture f;
        f.WriteMgr({"Yak"}, {"yak.cfg"});
        OpenSimulatorConfig(f.platform, f.Path("mfs.cfg"), QString());
        OpenSimulatorConfig(f.platform, f.Path("mfs.cfg"), f.dir.path());
        OpenAircraftFile(TIniFile(f.MgrPath()), f.platform, "yak.cfg");
        QCOMPARE(f.platform.calls, (QList<RecordingPlatform::Call>{{"open", f.Path("mfs.cfg"), ""},
                                                                   {"open", f.Path("mfs.cfg"), f.dir.path()},
                                                                   {"open", f.AircraftPath("yak.cfg"), QString()}}));
        QVERIFY(!f.platform.calls[0].other.isNull());
    }
};

HANGARSET_GUILESS_TEST_MAIN(TestOpenFiles)
#include "tst_openfiles.moc"
