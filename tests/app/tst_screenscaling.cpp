#include "app/AdvancedSettingsDialog.h"
#include "app/MainWindow.h"
#include "app/controls/SpinEdit.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// Both windows on a screen of the density that the runner gives in HANGARSET_TEST_DPI (under
// Wine, scripts/windows/at-dpi.sh sets it in Wine's registry), 96 pixels per inch without it.

namespace {

int ScreenDpi()
{
    bool given = false;
    const int dpi = qEnvironmentVariableIntValue("HANGARSET_TEST_DPI", &given);
    return given ? dpi : 96;
}

qreal Factor() { return ScreenDpi() / 96.0; }

// The window's client area in the screen's own pixels, as the system has it: a program that
// the system stretches to the screen (and blurs) is told the 96 DPI size here.
QSize ScreenClientSize(QWidget *window)
{
#ifdef Q_OS_WIN
    RECT client{};
    GetClientRect(reinterpret_cast<HWND>(window->winId()), &client);
    return QSize(client.right - client.left, client.bottom - client.top);
#else
    return window->size() * window->devicePixelRatio();
#endif
}

// "width x height in pixels of the screen" when size, scaled by the screen's factor, is what
// the system gives window (Qt rounds a fraction of a pixel either way); the difference when not.
QString ScaledAs(QWidget *window, QSize designed)
{
    const QSize screen = ScreenClientSize(window);
    const QSizeF expected = QSizeF(designed) * Factor();
    if (qAbs(screen.width() - expected.width()) < 1 && qAbs(screen.height() - expected.height()) < 1)
        return QStringLiteral("scaled");
    return QStringLiteral("%1x%2 on the screen, %3x%4 expected")
        .arg(screen.width())
        .arg(screen.height())
        .arg(expected.width())
        .arg(expected.height());
}

// Dark pixels (text) of control as the screen shows it, inside the frame it draws around
// its text.
int Ink(QWidget *control, int frame)
{
    const QImage image = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int margin = qCeil(frame * image.devicePixelRatio());
    int ink = 0;
    for (int y = margin; y < image.height() - margin; ++y) {
        for (int x = margin; x < image.width() - margin; ++x)
            ink += qGray(image.pixel(x, y)) < 160;
    }
    return ink;
}

// Which controls of window show less of their text than they would with room to spare: each
// is drawn as the screen shows it, then again 160 pixels wider (the text moves by whole pixels
// of the screen at every factor used here, and each row of the background stays as it was),
// and the dark pixels are counted.
QStringList CutOnScreen(QWidget *window)
{
    QStringList cut;
    QList<std::pair<QWidget *, int>> controls;  // with the frame around the text
    for (auto *button : window->findChildren<QPushButton *>()) {
        if (!button->text().isEmpty())
            controls.append({button, 2});
    }
    for (auto *label : window->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            controls.append({label, 0});
    }
    for (auto *edit : window->findChildren<QLineEdit *>()) {
        if (!edit->text().isEmpty() || !edit->placeholderText().isEmpty())
            controls.append({edit, edit->hasFrame() ? 2 : 0});
    }
    for (const auto &[control, frame] : controls) {
        const QRect geometry = control->geometry();
        const int shown = Ink(control, frame);
        control->setGeometry(geometry.adjusted(0, 0, 160, 0));
        const int whole = Ink(control, frame);
        control->setGeometry(geometry);
        if (shown != whole || whole == 0) {
            cut.append(QStringLiteral("%1 \"%2\": %3 of %4 dark pixels")
                           .arg(control->metaObject()->className(),
                                control->property("text").toString() + control->property("placeholderText").toString())
                           .arg(shown)
                           .arg(whole));
        }
    }
    return cut;
}

struct ShownWindows : MainWindowFixture {
    FailureRecorder failures;  // the dialog reports that it has no file to write to
    std::unique_ptr<TForm1> form = Open();
    std::unique_ptr<TForm2> dialog;

    ShownWindows()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
        dialog = std::make_unique<TForm2>(*form);
        for (TCSpinEdit *field :
             {dialog->CSpinEdit1, dialog->CSpinEdit2, dialog->CSpinEdit3, dialog->CSpinEdit4, dialog->CSpinEdit5})
            field->SetValue(999);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get(), kWindowWait));
    }
};

}  // namespace

class TestScreenScaling : public QObject {
    Q_OBJECT
private slots:
    // At 96 pixels per inch the windows have the sizes they were designed with; at any other
    // density the system draws them at that many pixels times the screen's factor (1.25 at
    // 120), by the program itself and not stretched afterwards.
    void windowsScaleAsAWhole()
    {
        ShownWindows shown;
        QCOMPARE(shown.form->devicePixelRatio(), Factor());
        QCOMPARE(shown.form->size(), QSize(TForm1::kWidth, TForm1::kCollapsedHeight));
        QCOMPARE(ScaledAs(shown.form.get(), {311, 126}), QString("scaled"));
        QCOMPARE(shown.dialog->size(), QSize(225, 167));
        QCOMPARE(ScaledAs(shown.dialog.get(), {225, 167}), QString("scaled"));

        shown.dialog->hide();
        QTest::mouseClick(shown.form->Button5, Qt::LeftButton);
        QCOMPARE(shown.form->size(), QSize(TForm1::kWidth, TForm1::kExpandedHeight));
        QTRY_COMPARE_WITH_TIMEOUT(ScaledAs(shown.form.get(), {311, 439}), QString("scaled"), kWindowWait);
    }

    // Every caption, cue and value of both windows shows whole, as the screen draws it.
    void noTextIsCut()
    {
        ShownWindows shown;
        QTest::mouseClick(shown.form->Button5, Qt::LeftButton);  // the settings part in sight
        shown.form->CSpinEdit1->SetValue(50);
        shown.form->CSpinEdit2->SetValue(999);
        // No text cursor blinks in a field while it is drawn.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        const QStringList drawn = CutOnScreen(shown.form.get()) + CutOnScreen(shown.dialog.get());
        QVERIFY2(drawn.isEmpty(), qPrintable(drawn.join("; ")));
    }
};

HANGARSET_TEST_MAIN(TestScreenScaling)
#include "tst_screenscaling.moc"
