#include "app/ComparisonWindow.h"
#include "app/ConfigurationChooser.h"
#include "app/ConfigurationPicker.h"
#include "app/MainWindow.h"
#include "support/FailureRecorder.h"
#include "support/MainWindowFixture.h"
#include "support/PickerSteps.h"
#include "support/Question.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// "Ил-2" selected among the given number of registered names: two Yaks, two Cessnas
// (their names differing in letter case) and Pipers. Each file has its own PAN_RATE, so a
// comparison shows which configuration it was made with.
struct ChooserFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;
    QStringList names{U8("Як-52"), U8("Як-18Т"), U8("Ил-2"), "Cessna 172", "cessna 182"};

    // more: names registered after the others.
    explicit ChooserFixture(int registered, const QStringList &more = {})
    {
        names += more;
        for (int piper = 1; names.size() < registered; ++piper)
            names.append(QString("Piper %1").arg(piper, 2, 10, QChar('0')));
        QStringList files;
        for (int i = 0; i < names.size(); ++i) {
            files.append(QString("f%1.cfg").arg(i));
            WriteAircraft(files.last(), "20", PanRate(names[i]));
        }
        WriteMgr(names, files, "2");
        form = Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    QString PanRate(const QString &name) const { return QString::number(100 + names.indexOf(name)); }

    // The context menu's entry that compares with another configuration.
    QAction *CompareEntry() const
    {
        QMenu *menu = OpenContextMenu(form->StaticText1);
        if (!menu)
            return nullptr;
        return menu->actions().value(1);  // after "Сравнить с cfg MFS"
    }

    // Opens the chooser from the context menu with the mouse.
    ConfigurationChooser *OpenChooser() const
    {
        QAction *entry = CompareEntry();
        if (!entry || entry->menu())
            return nullptr;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        auto *chooser = OpenedWindow<ConfigurationChooser>(form.get());
        return chooser && QTest::qWaitForWindowActive(chooser, kWindowWait) ? chooser : nullptr;
    }

    // The comparison that was opened, as the row of PAN_RATE: "left|right".
    QString ComparedPanRates() const
    {
        auto *window = OpenedWindow<ComparisonWindow>(form.get());
        if (!window)
            return "(no comparison)";
        const QTableWidget *table = window->Table();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 1)->text() == "PAN_RATE")
                return table->item(row, 2)->text() + '|' + table->item(row, 3)->text();
        }
        return "(no PAN_RATE row)";
    }
};

QStringList Shown(const QListView *list)
{
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown.append(list->model()->index(row, 0).data().toString());
    return shown;
}

QString Current(const QListView *list) { return list->currentIndex().data().toString(); }

// Configurations to set PAN_RATE=650 of the simulator's file in, "Cessna 172" selected and
// compared with that file: "Ил-2" holds the value already, "cessna 182"'s file is read-only,
// "Cessna 172 (копия)" is registered with Cessna 172's file; Pipers up to the given number.
struct PickerFixture : MainWindowFixture {
    std::unique_ptr<TForm1> form;
    FailureRecorder failures;
    QStringList names{U8("Як-52"), U8("Як-18Т"), U8("Ил-2"), "Cessna 172", "cessna 182", U8("Cessna 172 (копия)")};

    explicit PickerFixture(int registered = 8)
    {
        QStringList files{"f0.cfg", "f1.cfg", "f2.cfg", "f3.cfg", "f4.cfg", "f3.cfg"};
        for (int piper = 1; names.size() < registered; ++piper) {
            names.append(QString("Piper %1").arg(piper, 2, 10, QChar('0')));
            files.append(QString("p%1.cfg").arg(piper));
        }
        for (int i = 0; i < names.size(); ++i)
            WriteAircraft(files[i], "20", names[i] == U8("Ил-2") ? "650" : QString::number(100 + i));
        WriteAircraft("f3.cfg", "20", "103");
        WriteBytes(Path("mfs.cfg"),
                   "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=20\r\n"
                   "[CONTROLS]\r\nPAN_RATE=650\r\n");
        QVERIFY(QFile::setPermissions(AircraftPath("f4.cfg"), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        WriteMgr(names, files, "3", U8("Конфиг MFS=") + Path("mfs.cfg") + "\r\n");
        form = Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
    }

    ~PickerFixture()
    {
        QFile::setPermissions(AircraftPath("f4.cfg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Ctrl+M, the row of PAN_RATE chosen, "Применить к конфигурациям…".
    ConfigurationPicker *OpenPicker() const
    {
        QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
        auto *comparison = OpenedWindow<ComparisonWindow>(form.get());
        if (!comparison)
            return nullptr;
        ChooseKeys(comparison, {"PAN_RATE"});
        return ::OpenPicker(comparison);
    }
};

}  // namespace

class TestConfigurationChooser : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWindowWait); }

    // The entry leaves out every line that reads as the name in the box, however it is
    // typed: such a line names the same file, which would be compared with itself.
    void leavesOutTheNameInTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("more");
        QTest::newRow("as registered") << U8("Ил-2") << QStringList();
        QTest::newRow("another letter case") << U8("ил-2") << QStringList();
        QTest::newRow("blanks around") << U8(" Ил-2 ") << QStringList();
        QTest::newRow("a later line of the name") << U8("Ил-2") << QStringList{U8("ИЛ-2")};
    }

    void leavesOutTheNameInTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, more);
        ChooserFixture f(5, more);
        QLineEdit *box = f.form->ComboBox1->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, typed);
        QCOMPARE(box->text(), typed);

        QAction *entry = f.CompareEntry();
        QVERIFY(entry);
        QVERIFY(entry->menu());
        QStringList offered;
        for (const QAction *action : entry->menu()->actions())
            offered.append(action->text());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QCOMPARE(offered, (QStringList{U8("Як-52"), U8("Як-18Т"), "Cessna 172", "cessna 182"}));
    }

    // Up to twenty other names the entry is a submenu of them; above that a menu would cover
    // the screen, and the entry opens a window listing every other name, the first selected
    // and the focus in its filter field.
    void windowAboveTwentyOtherNames_data()
    {
        QTest::addColumn<int>("registered");
        QTest::addColumn<bool>("window");
        QTest::newRow("20 others") << 21 << false;
        QTest::newRow("21 others") << 22 << true;
    }

    void windowAboveTwentyOtherNames()
    {
        QFETCH(int, registered);
        QFETCH(bool, window);
        ChooserFixture f(registered);
        QStringList others = f.names;
        others.removeAll(U8("Ил-2"));
        QAction *entry = f.CompareEntry();
        QVERIFY(entry);
        if (!window) {
            QCOMPARE(entry->text(), U8("Сравнить с конфигом ЛА"));
            QVERIFY(entry->menu());
            QCOMPARE(entry->menu()->actions().size(), others.size());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            return;
        }
        QCOMPARE(entry->text(), U8("Сравнить с конфигом ЛА…"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);

        ConfigurationChooser *chooser = f.OpenChooser();
        QVERIFY(chooser);
        QVERIFY(chooser->isModal());
        QCOMPARE(chooser->windowTitle(), U8("Сравнить \"Ил-2\" с конфигом ЛА"));
        QCOMPARE(Shown(chooser->List()), others);
        QCOMPARE(Current(chooser->List()), U8("Як-52"));
        QCOMPARE(chooser->List()->selectionModel()->selectedIndexes().size(), 1);
        QCOMPARE(QApplication::focusWidget(), chooser->Filter());
        QCOMPARE(chooser->Found()->text(), U8("Найдено: 21 из 21"));
    }

    // Typing keeps the names that contain the text in any letter case, Cyrillic too, and
    // selects the first; with none, there is nothing to choose and Enter does nothing.
    void typingFindsNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Cyrillic, lower case") << U8("як") << QStringList{U8("Як-52"), U8("Як-18Т")};
        QTest::newRow("Cyrillic, upper case") << U8("ЯК-18т") << QStringList{U8("Як-18Т")};
        QTest::newRow("Latin, any case") << "CESSNA 1" << QStringList{"Cessna 172", "cessna 182"};
        QTest::newRow("middle of the name") << "er 21" << QStringList{"Piper 21"};
        QTest::newRow("only the selected one's") << U8("ил") << QStringList{};
    }

    void typingFindsNames()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        ChooserFixture f(30);
        ConfigurationChooser *chooser = f.OpenChooser();
        QVERIFY(chooser);
        Type(QApplication::focusWidget(), typed);
        QCOMPARE(chooser->Filter()->text(), typed);
        QCOMPARE(Shown(chooser->List()), shown);
        QCOMPARE(Current(chooser->List()), shown.value(0));
        QCOMPARE(chooser->ConfirmButton()->isEnabled(), !shown.isEmpty());
        if (shown.isEmpty()) {
            QCOMPARE(chooser->Found()->text(), U8("Ничего не найдено."));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(chooser->isVisible());
            QCOMPARE(f.ComparedPanRates(), "(no comparison)");
        } else {
            QCOMPARE(chooser->Found()->text(), U8("Найдено: %1 из 29").arg(shown.size()));
        }
    }

    // Up and Down in the filter field move in the list; Enter compares the selected
    // configuration with the chosen one and closes the chooser.
    void keysChooseFromTheFilterField_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Enter") << QList<int>{} << U8("Як-52");
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << U8("Як-18Т");
        QTest::newRow("Down past the last") << QList<int>{Qt::Key_Down, Qt::Key_Down} << U8("Як-18Т");
        QTest::newRow("Down, Up") << QList<int>{Qt::Key_Down, Qt::Key_Up} << U8("Як-52");
    }

    void keysChooseFromTheFilterField()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        ChooserFixture f(30);
        ConfigurationChooser *chooser = f.OpenChooser();
        QVERIFY(chooser);
        Type(QApplication::focusWidget(), U8("як"));
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), chooser->Filter());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.failures.reports, QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!OpenedWindow<ConfigurationChooser>(f.form.get()), kWindowWait);
        QCOMPARE(f.ComparedPanRates(), f.PanRate(U8("Ил-2")) + '|' + f.PanRate(chosen));
    }

    // A double click on a name compares with it.
    void doubleClickChooses()
    {
        ChooserFixture f(30);
        ConfigurationChooser *chooser = f.OpenChooser();
        QVERIFY(chooser);
        Type(QApplication::focusWidget(), "cessna");
        QListView *list = chooser->List();
        // Through the window, as the system delivers it: press, release, press, release.
        const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
        QTest::mouseDClick(chooser->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           list->viewport()->mapTo(chooser, second));
        QCOMPARE(f.failures.reports, QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!OpenedWindow<ConfigurationChooser>(f.form.get()), kWindowWait);
        QCOMPARE(f.ComparedPanRates(), f.PanRate(U8("Ил-2")) + '|' + f.PanRate("cessna 182"));
    }

    // Esc closes the chooser and compares nothing.
    void escapeCloses()
    {
        ChooserFixture f(30);
        ConfigurationChooser *chooser = f.OpenChooser();
        QVERIFY(chooser);
        Type(QApplication::focusWidget(), "pip");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!OpenedWindow<ConfigurationChooser>(f.form.get()), kWindowWait);
        QCOMPARE(f.ComparedPanRates(), "(no comparison)");
        QCOMPARE(f.failures.reports, QStringList());
    }

    // A configuration whose file is gone cannot be compared: the reason is reported and the
    // chooser stays open, so another can be chosen.
    void failedComparisonKeepsTheChooserOpen()
    {
        ChooserFixture f(30);
        QFile::remove(f.AircraftPath("f0.cfg"));
        ConfigurationChooser *chooser = f.OpenChooser();
        QVERIFY(chooser);
        Type(QApplication::focusWidget(), U8("як"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.failures.reports.size(), 1);
        QVERIFY2(f.failures.reports[0].contains(f.AircraftPath("f0.cfg")), qPrintable(f.failures.reports[0]));
        QVERIFY(chooser->isVisible());
        QCOMPARE(f.ComparedPanRates(), "(no comparison)");

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.failures.reports.size(), 1);
        QCOMPARE(f.ComparedPanRates(), f.PanRate(U8("Ил-2")) + '|' + f.PanRate(U8("Як-18Т")));
    }

    // The picker lists every registered name in list order, each with a check box, none
    // ticked: one that holds the values already, and one whose file cannot be written, are
    // greyed, say so, and tell why in their tooltips; a click on their boxes ticks nothing.
    void pickerListsEveryConfiguration()
    {
        PickerFixture f;
        ConfigurationPicker *picker = f.OpenPicker();
        QVERIFY(picker);
        QVERIFY(picker->isModal());
        QCOMPARE(picker->windowTitle(), U8("Применить к конфигурациям ЛА"));
        QListView *list = picker->List();
        const QStringList all{U8("[ ] Як-52"),
                              U8("[ ] Як-18Т"),
                              U8("Ил-2 (уже так)"),
                              "[ ] Cessna 172",
                              U8("cessna 182 (нельзя записать)"),
                              U8("[ ] Cessna 172 (копия)"),
                              "[ ] Piper 01",
                              "[ ] Piper 02"};
        QCOMPARE(PickerRows(list), all);
        QCOMPARE(PickerRow(list, "cessna 182").data(Qt::ToolTipRole).toString(), U8("файл только для чтения"));
        const QString holds = PickerRow(list, U8("Ил-2")).data(Qt::ToolTipRole).toString();
        QVERIFY2(holds.contains(f.AircraftPath("f2.cfg")), qPrintable(holds));
        QVERIFY(!(PickerRow(list, U8("Ил-2")).flags() & Qt::ItemIsEnabled));
        QVERIFY(!(PickerRow(list, "cessna 182").flags() & Qt::ItemIsEnabled));
        QCOMPARE(QApplication::focusWidget(), picker->Filter());
        QCOMPARE(Current(list), U8("Як-52"));
        QCOMPARE(picker->Found()->text(), U8("Найдено: 8 из 8"));
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 0"));
        QVERIFY(!picker->ConfirmButton()->isEnabled());

        ClickCheckBox(list, U8("Ил-2"));
        ClickCheckBox(list, "cessna 182");
        QCOMPARE(PickerRows(list), all);
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 0"));
        QVERIFY(!picker->ConfirmButton()->isEnabled());
    }

    // Typing keeps the names that contain the text in any letter case; the marks after a
    // name are not part of it.
    void pickerFilterFindsNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("found");
        // clang-format off
        QTest::newRow("Cyrillic, any case") << U8("ЯК") << QStringList{U8("[ ] Як-52"), U8("[ ] Як-18Т")} << U8("Найдено: 2 из 8");
        QTest::newRow("Latin, any case") << "CESSNA 172" << QStringList{"[ ] Cessna 172", U8("[ ] Cessna 172 (копия)")} << U8("Найдено: 2 из 8");
        QTest::newRow("a greyed name") << U8("ил") << QStringList{U8("Ил-2 (уже так)")} << U8("Найдено: 1 из 8");
        QTest::newRow("a mark is no name") << U8("уже") << QStringList{} << U8("Ничего не найдено.");
        // clang-format on
    }

    void pickerFilterFindsNames()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QString, found);
        PickerFixture f;
        ConfigurationPicker *picker = f.OpenPicker();
        QVERIFY(picker);
        Type(QApplication::focusWidget(), typed);
        QCOMPARE(picker->Filter()->text(), typed);
        QCOMPARE(PickerRows(picker->List()), shown);
        QCOMPARE(picker->Found()->text(), found);
    }

    // From the filter field Up and Down move over the names that can be ticked, Ctrl+Space
    // ticks or unticks the current one, and Space is typed (names have spaces). Names that
    // share a file are ticked together: the file is written for both.
    void pickerKeysFromTheFilterField()
    {
        PickerFixture f;
        ConfigurationPicker *picker = f.OpenPicker();
        QVERIFY(picker);
        QListView *list = picker->List();
        QLineEdit *filter = picker->Filter();
        QTest::keyClick(filter, Qt::Key_Down);
        QCOMPARE(Current(list), U8("Як-18Т"));
        QTest::keyClick(filter, Qt::Key_Down);  // past Ил-2, greyed
        QCOMPARE(Current(list), "Cessna 172");
        QTest::keyClick(filter, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(PickerRows(list).mid(3, 3),
                 (QStringList{"[x] Cessna 172", U8("cessna 182 (нельзя записать)"), U8("[x] Cessna 172 (копия)")}));
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 2"));
        QVERIFY(picker->ConfirmButton()->isEnabled());

        QTest::keyClick(filter, Qt::Key_Up);
        QTest::keyClick(filter, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(filter, Qt::Key_Down);
        QTest::keyClick(filter, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(PickerRows(list).mid(0, 6),
                 (QStringList{U8("[ ] Як-52"), U8("[x] Як-18Т"), U8("Ил-2 (уже так)"), "[ ] Cessna 172",
                              U8("cessna 182 (нельзя записать)"), U8("[ ] Cessna 172 (копия)")}));
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 1"));

        Type(filter, "piper");
        QTest::keyClick(filter, Qt::Key_Space);
        QCOMPARE(filter->text(), "piper ");
        QCOMPARE(PickerRows(list), (QStringList{"[ ] Piper 01", "[ ] Piper 02"}));
        QCOMPARE(QApplication::focusWidget(), filter);
    }

    // In the list a click on a box ticks or unticks it, a click on a name makes it current
    // and Space ticks or unticks it; "Применить" is enabled while a name is ticked.
    void pickerMouseAndSpaceInTheList()
    {
        PickerFixture f;
        ConfigurationPicker *picker = f.OpenPicker();
        QVERIFY(picker);
        QListView *list = picker->List();
        ClickCheckBox(list, U8("Як-52"));
        QCOMPARE(PickerRows(list).first(), U8("[x] Як-52"));
        QVERIFY(picker->ConfirmButton()->isEnabled());

        ClickName(list, "Piper 01");
        QCOMPARE(Current(list), "Piper 01");
        QCOMPARE(PickerRows(list).at(6), "[ ] Piper 01");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(PickerRows(list).at(6), "[x] Piper 01");
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(PickerRows(list).at(6), "[ ] Piper 01");

        ClickCheckBox(list, U8("Як-52"));
        QCOMPARE(PickerRows(list).first(), U8("[ ] Як-52"));
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 0"));
        QVERIFY(!picker->ConfirmButton()->isEnabled());
        QCOMPARE(picker->TickedNames(), QStringList());
    }

    // "Выбрать все" and "Снять все" act on the names the filter shows, the greyed ones left
    // as they are; what is ticked stays ticked while the filter hides it.
    void pickerTickAllActsOnTheShownNames()
    {
        PickerFixture f;
        ConfigurationPicker *picker = f.OpenPicker();
        QVERIFY(picker);
        QListView *list = picker->List();
        Type(picker->Filter(), U8("як"));
        QTest::mouseClick(picker->TickAllButton(), Qt::LeftButton);
        QCOMPARE(PickerRows(list), (QStringList{U8("[x] Як-52"), U8("[x] Як-18Т")}));
        ClearFilter(picker);
        Type(picker->Filter(), "172");
        QTest::mouseClick(picker->TickAllButton(), Qt::LeftButton);
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 4"));
        ClearFilter(picker);
        QCOMPARE(PickerRows(list), (QStringList{U8("[x] Як-52"), U8("[x] Як-18Т"), U8("Ил-2 (уже так)"),
                                                "[x] Cessna 172", U8("cessna 182 (нельзя записать)"),
                                                U8("[x] Cessna 172 (копия)"), "[ ] Piper 01", "[ ] Piper 02"}));

        Type(picker->Filter(), U8("як-5"));
        QTest::mouseClick(picker->UntickAllButton(), Qt::LeftButton);
        QCOMPARE(picker->TickedNames(), (QStringList{U8("Як-18Т"), "Cessna 172", U8("Cessna 172 (копия)")}));
        ClearFilter(picker);
        QTest::mouseClick(picker->TickAllButton(), Qt::LeftButton);
        QCOMPARE(picker->TickedNames(), (QStringList{U8("Як-52"), U8("Як-18Т"), "Cessna 172", U8("Cessna 172 (копия)"),
                                                     "Piper 01", "Piper 02"}));
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 6"));
        QTest::mouseClick(picker->UntickAllButton(), Qt::LeftButton);
        QCOMPARE(picker->TickedNames(), QStringList());
        QVERIFY(!picker->ConfirmButton()->isEnabled());
    }

    // The question lists twenty files' names with their key counts and counts the names of
    // the rest; the report after the write lists them all in its details.
    void longListsAreCut()
    {
        PickerFixture f(30);
        ConfigurationPicker *picker = f.OpenPicker();
        QVERIFY(picker);
        QTest::mouseClick(picker->TickAllButton(), Qt::LeftButton);
        QCOMPARE(picker->Ticked()->text(), U8("Отмечено: 28"));
        Question question;
        question.AnswerWhenShown(U8("Да"));
        QTest::mouseClick(picker->ConfirmButton(), Qt::LeftButton);
        QVERIFY(question.shown);
        QStringList lines = question.text.split(u'\n');
        QCOMPARE(lines.size(), 25);
        QCOMPARE(lines.mid(1, 5),
                 (QStringList{U8("Будут изменены конфигурации ЛА (28):"), U8("\"Як-52\" — ключей: 1"),
                              U8("\"Як-18Т\" — ключей: 1"), U8("\"Cessna 172\", \"Cessna 172 (копия)\" — ключей: 1"),
                              U8("\"Piper 01\" — ключей: 1")}));
        QCOMPARE(lines.mid(21), (QStringList{U8("\"Piper 17\" — ключей: 1"), U8("и ещё 7"),
                                             U8("Прежний файл каждой из них сохранится в резервных копиях."),
                                             U8("Записать значения?")}));

        auto *comparison = OpenedWindow<ComparisonWindow>(f.form.get());
        QVERIFY(comparison);
        QMessageBox *report = ValuesReportBox(comparison);
        QVERIFY(report);
        lines = report->text().split(u'\n');
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines.last(), U8("и ещё 7"));
        const QStringList details = report->detailedText().split(u'\n');
        QCOMPARE(details.size(), 28);
        QCOMPARE(details.last(), U8("\"Piper 24\" — ключей: 1"));
        QCOMPARE(ReadBytes(f.AircraftPath("p24.cfg")),
                 "[DISPLAY]\r\nTEXTURE_BANDWIDTH_MULT=40\r\n[TERRAIN]\r\nTERRAIN_MAX_VERTEX_LEVEL=20\r\n[CONTROLS]\r\n"
                 "PAN_RATE=650\r\n");
        QCOMPARE(f.failures.reports, QStringList());
    }
};

HANGARSET_TEST_MAIN(TestConfigurationChooser)
#include "tst_configurationchooser.moc"
