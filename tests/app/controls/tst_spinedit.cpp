/*
 * Drives a TCSpinEdit through its editor, its two buttons and SetValue, and checks the text and
 * value that result. A table covers single actions on a prepared field; two more tests cover a
 * held button, calling the timer's tick directly in place of waiting. Typed text may stand outside
 * the range until the field is left or stepped, and text that is no integer counts as the minimum.
 * Equal bounds mean that there is no range at all.
 */
#include "app/controls/SpinEdit.h"
#include "app/controls/TimerSpeedButton.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

namespace {

// Sends the event straight to the editor, so the test picks the exact focus reason. The field acts
// on that reason: Tab corrects the text, a switch to another window leaves it alone.
void LeaveField(TCSpinEdit &field, Qt::FocusReason reason)
{
    QFocusEvent focusOut(QEvent::FocusOut, reason);
    QApplication::sendEvent(field.Editor(), &focusOut);
}

}  // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT
private slots:
    void newFieldShowsZero()
    {
        TCSpinEdit field;
        QCOMPARE(field.Editor()->text(), QString("0"));
        QCOMPARE(field.Increment(), 1);
    }

    // Each row: the field's range and step, the text it holds, what happens, and then the
    // text it shows and (for a read) the value read.
    void rules_data()
    {
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<int>("increment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown");
        // Compared only in the "read" rows; the 0 elsewhere is filler.
        QTest::addColumn<int>("read");  // value returned by a "read"

        // Reading: the text as it is, without bringing it into the range.
        // clang-format off
        QTest::newRow("read in range") << 10 << 50 << 1 << "19" << "read" << "19" << 19;
        QTest::newRow("read above range unchanged") << 10 << 50 << 1 << "75" << "read" << "75" << 75;
        // 0x14 is 20; the read returns the number and leaves the hexadecimal spelling in the
        // editor.
        QTest::newRow("read hex") << 0 << 999 << 50 << "0x14" << "read" << "0x14" << 20;
        // Reading can change the field: with the range 10–50 "abc" returns 10 and the editor then
        // shows 10 too. A number out of range, such as 75 above, is returned and left as it is.
        QTest::newRow("read letters gives min") << 10 << 50 << 1 << "abc" << "read" << "10" << 10;
        QTest::newRow("read empty gives min") << 0 << 999 << 50 << "" << "read" << "0" << 0;
        QTest::newRow("read sign alone gives min") << 0 << 999 << 50 << "-" << "read" << "0" << 0;
        QTest::newRow("read decimal separator gives min") << 10 << 50 << 1 << "19.5" << "read" << "10" << 10;
        // Setting: brought into the range, shown as decimal.
        QTest::newRow("set above") << 10 << 50 << 1 << "19" << "set 60" << "50" << 0;
        QTest::newRow("set below") << 10 << 50 << 1 << "19" << "set 5" << "10" << 0;
        QTest::newRow("set negative") << -100 << 100 << 1 << "0" << "set -7" << "-7" << 0;
        // Minimum and maximum are equal here, so 123456 is not brought down to 0. The row "leave
        // without range" shows the same with both bounds at 5.
        QTest::newRow("set without range") << 0 << 0 << 1 << "0" << "set 123456" << "123456" << 0;
        // Leaving the field.
        QTest::newRow("leave above range") << 10 << 50 << 1 << "75" << "leave" << "50" << 0;
        QTest::newRow("leave below range") << 10 << 50 << 1 << "5" << "leave" << "10" << 0;
        QTest::newRow("leave with letters") << 0 << 999 << 50 << "abc" << "leave" << "0" << 0;
        // Leaving rewrites only text that needs correcting; 0x14 is within 0–999 and is not turned
        // into 20.
        QTest::newRow("leave in range keeps text") << 0 << 999 << 50 << "0x14" << "leave" << "0x14" << 0;
        QTest::newRow("leave without range") << 5 << 5 << 1 << "75" << "leave" << "75" << 0;
        QTest::newRow("window switch is no leave") << 10 << 50 << 1 << "75" << "switch window" << "75" << 0;
        // Stepping with the keys and the buttons.
        QTest::newRow("up key") << 0 << 999 << 50 << "400" << "up key" << "450" << 0;
        QTest::newRow("down key") << 0 << 999 << 50 << "400" << "down key" << "350" << 0;
        // 980 + 50 is 1030, which stops at 999. The next step down counts from there, so it gives
        // 949 and does not return to 980.
        QTest::newRow("up stops at max") << 0 << 999 << 50 << "980" << "up key" << "999" << 0;
        QTest::newRow("down from max") << 0 << 999 << 50 << "999" << "down key" << "949" << 0;
        QTest::newRow("down stops at min") << 0 << 999 << 50 << "20" << "down key" << "0" << 0;
        QTest::newRow("up at max stays") << 10 << 50 << 1 << "50" << "up key" << "50" << 0;
        // Letters count as the minimum before the step is added: 0 + 50 gives 50.
        QTest::newRow("up from letters") << 0 << 999 << 50 << "abc" << "up key" << "50" << 0;
        QTest::newRow("up from out of range") << 10 << 50 << 1 << "75" << "up key" << "50" << 0;
        QTest::newRow("up button click") << 10 << 50 << 1 << "19" << "up click" << "20" << 0;
        QTest::newRow("down button click") << 0 << 999 << 10 << "280" << "down click" << "270" << 0;
        // With no range there is no maximum to stop at, and 2147483647 + 50 does not fit in an
        // int, so the step must leave the value where it is and not wrap to a negative one.
        QTest::newRow("no overflow without range") << 0 << 0 << 50 << "2147483647" << "up key" << "2147483647" << 0;
        // clang-format on
    }

    void rules()
    {
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(int, increment);
        QFETCH(QString, text);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        QFETCH(int, read);

        TCSpinEdit field;
        field.resize(60, 22);
        field.SetMinValue(minValue);
        field.SetMaxValue(maxValue);
        field.SetIncrement(increment);
        // Set directly in the editor and after the range, because SetValue would correct the text
        // and the field could never hold "abc" or 75 to begin with.
        field.Editor()->setText(text);

        // Only this action calls Value(): it may rewrite the text, and in the other rows that
        // would hide what the action itself left in the editor.
        if (action == "read")
            QCOMPARE(field.Value(), read);
        else if (action.startsWith("set "))
            field.SetValue(action.mid(4).toInt());
        else if (action == "leave")
            LeaveField(field, Qt::TabFocusReason);
        else if (action == "switch window")
            LeaveField(field, Qt::ActiveWindowFocusReason);
        else if (action == "up key")
            QTest::keyClick(field.Editor(), Qt::Key_Up);
        else if (action == "down key")
            QTest::keyClick(field.Editor(), Qt::Key_Down);
        else if (action == "up click")
            QTest::mouseClick(field.UpButton(), Qt::LeftButton);
        else if (action == "down click")
            QTest::mouseClick(field.DownButton(), Qt::LeftButton);
        else
            QFAIL("unknown action");
        QCOMPARE(field.Editor()->text(), shown);
    }

    // The value counts the steps of one long press: 100 after the press, 101 and 102 by two ticks,
    // 103 by a tick after the pointer comes back, 104 by the release.
    void holdingAButtonRepeats()
    {
        TCSpinEdit field;
        field.resize(60, 22);
        field.SetMinValue(0);
        field.SetMaxValue(999);
        field.SetIncrement(1);
        field.SetValue(100);
        TTimerSpeedButton *up = field.UpButton();
        const QPoint inside = up->rect().center();

        QTest::mousePress(up, Qt::LeftButton, {}, inside);
        QCOMPARE(field.Value(), 100);  // a press alone does not step
        QVERIFY(up->RepeatTimer().isActive());
        QCOMPARE(up->RepeatTimer().interval(), TTimerSpeedButton::kFirstRepeatMs);

        up->RepeatTick();  // 400 ms after the press
        QCOMPARE(field.Value(), 101);
        // The first tick switches the timer from the initial delay to the repeat interval.
        QCOMPARE(up->RepeatTimer().interval(), TTimerSpeedButton::kRepeatMs);
        up->RepeatTick();
        QCOMPARE(field.Value(), 102);

        // Leaving the button only pauses the repeat. The press goes on, so the ticks count again
        // once the pointer is back inside.
        QTest::mouseMove(up, QPoint(-20, -20));  // the pointer leaves the button
        up->RepeatTick();
        QCOMPARE(field.Value(), 102);
        QTest::mouseMove(up, inside);
        up->RepeatTick();
        QCOMPARE(field.Value(), 103);

        // A release inside steps once more even after repeats, which is also how a short click
        // without a tick gets its single step.
        QTest::mouseRelease(up, Qt::LeftButton, {}, inside);  // the release step
        QCOMPARE(field.Value(), 104);
        QVERIFY(!up->RepeatTimer().isActive());
        up->RepeatTick();  // a late tick after the release does nothing
        QCOMPARE(field.Value(), 104);
    }

    // The press alone does not step and a release outside is no click, so the value must stay at
    // 5.
    void releasingOutsideOnlyStops()
    {
        TCSpinEdit field;
        field.resize(60, 22);
        field.SetMaxValue(999);
        field.SetValue(5);
        TTimerSpeedButton *down = field.DownButton();
        QTest::mousePress(down, Qt::LeftButton, {}, down->rect().center());
        QTest::mouseRelease(down, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(field.Value(), 5);
        QVERIFY(!down->RepeatTimer().isActive());
    }
};

HANGARSET_TEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"
