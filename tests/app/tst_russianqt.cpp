#include "app/MainWindow.h"
#include "app/controls/ChooseFileDialog.h"
#include "app/controls/SpinEdit.h"
#include "settings/IniFile.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

// An action's text as the user reads it: no accelerator mark, no shortcut after the tab.
QString Shown(const QString &text) { return text.section(u'\t', 0, 0).remove(u'&'); }

QStringList ActionTexts(const QMenu *menu, int count)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator() && texts.size() < count)
            texts.append(Shown(action->text()));
    }
    return texts;
}

QString Text(const QWidget *dialog, const char *objectName)
{
    const auto *label = dialog->findChild<QLabel *>(objectName);
    return label ? Shown(label->text()) : QStringLiteral("<no %1>").arg(objectName);
}

// The texts of the dialog's buttons as the user reads them, in alphabetical order.
QStringList ButtonTexts(const QWidget *dialog)
{
    QStringList texts;
    if (const auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox")) {
        for (QAbstractButton *button : buttons->buttons())
            texts.append(Shown(button->text()));
    }
    texts.sort();
    return texts;
}

// The style option the view's delegate fills for an item: its text, icon and font.
class ItemOption : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::initStyleOption;
};

}  // namespace

// Qt's own parts of the windows speak Russian whatever the system's language: the test
// runners start these tests in an English (C) locale.
class TestRussianQt : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kWindowWait); }

    // The name field's menu starts with Qt's editing commands.
    void nameFieldMenu()
    {
        MainWindowFixture fixture;
        fixture.WriteMgr({"Yak"}, {"yak.cfg"});
        fixture.WriteAircraft("yak.cfg", "20", "100");
        auto form = fixture.Open();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get(), kWindowWait));
        QLineEdit *name = form->ComboBox1->lineEdit();
        QMenu *menu = OpenContextMenu(name);
        QVERIFY(menu);
        QCOMPARE(ActionTexts(menu, 7),
                 QStringList({U8("Отменить действие"), U8("Повторить действие"), U8("Вырезать"), U8("Копировать"),
                              U8("Вставить"), U8("Удалить"), U8("Выделить всё")}));
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    // The dialog of the path fields, as the program makes it, with a file in its folder.
    void fileDialog()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows shows its own file dialog, in the system's language");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("cessna.cfg");
        WriteBytes(path, QByteArray(1500, ';'));
        const QDateTime modified(QDate(2024, 12, 15), QTime(10, 30));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        QVERIFY(QDir(dir.path()).mkdir(U8("Ливреи")));
        QFileDialog dialog;
        PrepareChooseFileDialog(dialog, dir.filePath("new.cfg"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWindowWait));

        QCOMPARE(Text(&dialog, "lookInLabel"), U8("Перейти к:"));
        QCOMPARE(Text(&dialog, "fileNameLabel"), U8("Имя файла:"));
        QCOMPARE(Text(&dialog, "fileTypeLabel"), U8("Типы файлов:"));
        auto *types = dialog.findChild<QComboBox *>("fileTypeCombo");
        QVERIFY(types);
        QCOMPARE(types->currentText(), U8("Все файлы (*)"));
        QCOMPARE(ButtonTexts(&dialog), QStringList({U8("Открыть"), U8("Отмена")}));

        auto *files = dialog.findChild<QTreeView *>("treeView");
        QVERIFY(files && files->isVisible());
        const QAbstractItemModel *model = files->model();
        QStringList headers;
        for (int column = 0; column < model->columnCount(files->rootIndex()); ++column)
            headers.append(model->headerData(column, Qt::Horizontal).toString());
        QCOMPARE(headers, QStringList({U8("Имя"), U8("Размер"), U8("Тип"), U8("Дата изменения")}));
        // The folder is read in the background.
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(files->rootIndex()), 2, kWindowWait);
        const auto rowOf = [&](const QString &name) {
            return model->match(model->index(0, 0, files->rootIndex()), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                .value(0);
        };
        const QModelIndex folder = rowOf(U8("Ливреи"));
        QVERIFY(folder.isValid());
        QCOMPARE(folder.siblingAtColumn(2).data().toString(), U8("Папка"));
        const QModelIndex row = rowOf("cessna.cfg");
        QVERIFY(row.isValid());
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        QCOMPARE(row.siblingAtColumn(1).data().toString(), russian.formattedDataSize(1500));
        QCOMPARE(row.siblingAtColumn(3).data().toString(), russian.toString(modified, QLocale::ShortFormat));

        // Each detail is shown whole, and a wider window widens the names.
        for (int column = 1; column < 4; ++column) {
            const QString text = row.siblingAtColumn(column).data().toString();
            QVERIFY2(files->header()->sectionSize(column) > files->fontMetrics().horizontalAdvance(text),
                     qPrintable(text));
        }
        const int nameWidth = files->header()->sectionSize(0);
        dialog.resize(dialog.width() + 300, dialog.height());
        QTRY_VERIFY_WITH_TIMEOUT(files->header()->sectionSize(0) >= nameWidth + 200, kWindowWait);

        // The rewritten columns leave choosing as it was: the row clicked is the file chosen.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, Qt::NoModifier, files->visualRect(row).center());
        auto *buttons = dialog.findChild<QDialogButtonBox *>("buttonBox");
        QVERIFY(buttons);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{path});
    }

    // The dialog opens wide enough for its name column to show a name of twenty characters
    // whole, as the style draws it (no "…"), also in a larger font.
    void nameColumnShowsTwentyCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("fontScale");
        QTest::newRow("Cyrillic") << U8("Як-52 пилотажный.cfg") << 1.0;
        QTest::newRow("Latin and Cyrillic") << U8("Cessna 172 ночь1.cfg") << 1.0;
        QTest::newRow("capitals") << U8("МиГ-29 УТИ учебн.cfg") << 1.0;
        QTest::newRow("a font a quarter larger") << U8("Як-52 пилотажный.cfg") << 1.25;
    }

    void nameColumnShowsTwentyCharacters()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows shows its own file dialog");
#endif
        QFETCH(QString, name);
        QFETCH(qreal, fontScale);
        QCOMPARE(name.size(), 20);
        const QFont font = QApplication::font();
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() * fontScale);
        QApplication::setFont(larger);
        const auto restoreFont = qScopeGuard([&] { QApplication::setFont(font); });
        QTemporaryDir dir;
        WriteBytes(dir.filePath(name), "[CONTROLS]\r\n");
        WriteBytes(dir.filePath("yak.cfg"), "[CONTROLS]\r\n");
        QFileDialog dialog;
        PrepareChooseFileDialog(dialog, dir.filePath("yak.cfg"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWindowWait));
        auto *files = dialog.findChild<QTreeView *>("treeView");
        QVERIFY(files && files->isVisible());
        const QAbstractItemModel *model = files->model();
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(files->rootIndex()), 2, kWindowWait);
        const QModelIndex row =
            model->match(model->index(0, 0, files->rootIndex()), Qt::DisplayRole, name, 1, Qt::MatchExactly).value(0);
        QVERIFY(row.isValid());

        // Where the style puts the name's text in its row, and the margins it keeps there
        // before it shortens the text.
        QStyleOptionViewItem option;
        option.initFrom(files->viewport());
        option.font = files->font();
        option.fontMetrics = files->fontMetrics();
        const int icon = files->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, files);
        option.decorationSize = files->iconSize().isValid() ? files->iconSize() : QSize(icon, icon);
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.rect = files->visualRect(row);
        ItemOption().initStyleOption(&option, row);
        QCOMPARE(option.text, name);
        const QRect text = files->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, files);
        const int margin = files->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, files) + 1;
        const int needed = option.fontMetrics.horizontalAdvance(name);
        QVERIFY2(text.width() - 2 * margin >= needed,
                 qPrintable(QString("the name needs %1 px, has %2 in a %3 px column")
                                .arg(needed)
                                .arg(text.width() - 2 * margin)
                                .arg(files->header()->sectionSize(0))));
        // The size and the date are still shown whole beside it; so is the type, unless the
        // dialog takes the screen's whole width (the larger font on a small screen).
        const int screenWidth = dialog.screen()->availableGeometry().width();
        QVERIFY(dialog.frameGeometry().width() <= screenWidth);
        const bool room = dialog.frameGeometry().width() < screenWidth;
        for (int column = 1; column < 4; ++column) {
            const QString detail = row.siblingAtColumn(column).data().toString();
            const int width = files->header()->sectionSize(column);
            if (column != 2 || room)
                QVERIFY2(width > files->fontMetrics().horizontalAdvance(detail), qPrintable(detail));
            else
                QVERIFY2(width > files->fontMetrics().horizontalAdvance(U8("Тип")), qPrintable(detail));
        }
    }

    // The save dialog of "Экспорт…" speaks Russian too, and asks before it replaces a file:
    // "Нет" keeps the dialog open, "Да" accepts the file.
    void saveDialogAsksBeforeReplacing()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows shows its own file dialog, in the system's language");
#endif
        QTemporaryDir dir;
        const QString path = dir.filePath("shared.cfg");
        WriteBytes(path, "mine");
        QFileDialog dialog;
        PrepareSaveFileDialog(dialog, dir.filePath("new.cfg"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, kWindowWait));
        QCOMPARE(ButtonTexts(&dialog), QStringList({U8("Отмена"), U8("Сохранить")}));

        auto *name = dialog.findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name);
        QStringList questions;
        for (const QString answer : {U8("Нет"), U8("Да")}) {
            // The question runs a loop of its own: it is answered from a timer, as a user would.
            QTimer::singleShot(0, this, [&questions, answer] {
                QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()), kWindowWait);
                auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                questions.append(question->text());
                for (QAbstractButton *button : question->buttons()) {
                    if (Shown(button->text()) == answer)
                        QTest::mouseClick(button, Qt::LeftButton);
                }
            });
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, "shared.cfg");
            QTest::keyClick(name, Qt::Key_Return);
            QTRY_COMPARE_WITH_TIMEOUT(questions.size(), answer == U8("Нет") ? 1 : 2, kWindowWait);
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.selectedFiles(), QStringList{path});
        QVERIFY2(questions[0].contains("shared.cfg") && questions[0].contains(U8("уже существует")),
                 qPrintable(questions[0]));
        QCOMPARE(ReadBytes(path), QByteArray("mine"));  // the dialog only chooses
    }

    // Numbers are the program's own plain integer text, not the locale's: what is typed and
    // stepped in a tuned field is what the settings file gets.
    void numbersStayPlain_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("stepped up to the limit") << 999 << "950" << "999";
        QTest::newRow("negative, large, no range") << 0 << "-12340" << "-12290";
        // clang-format on
    }

    void numbersStayPlain()
    {
        QFETCH(int, maximum);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(QLocale().language(), QLocale::Russian);
        QWidget window;
        auto *field = new TCSpinEdit(&window);
        field->SetMaxValue(maximum);
        field->SetIncrement(50);
        auto *next = new QLineEdit(&window);
        next->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, kWindowWait));
        QTest::mouseClick(field->Editor(), Qt::LeftButton);
        QTest::keyClick(field->Editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field->Editor(), typed);
        QTest::keyClick(field->Editor(), Qt::Key_Up);
        QTest::keyClick(field->Editor(), Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(next->hasFocus(), kWindowWait);
        QCOMPARE(field->Editor()->text(), shown);

        QTemporaryDir dir;
        TIniFile ini(dir.filePath("a.cfg"));
        ini.WriteInteger("CONTROLS", "PAN_RATE", field->Value());
        QCOMPARE(ReadBytes(ini.FileName()), "[CONTROLS]\r\nPAN_RATE=" + shown.toLatin1() + "\r\n");
        QCOMPARE(ini.ReadInteger("CONTROLS", "PAN_RATE", 0), shown.toInt());
    }
};

HANGARSET_TEST_MAIN(TestRussianQt)

#include "tst_russianqt.moc"
