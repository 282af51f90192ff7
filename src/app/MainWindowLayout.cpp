#include "aircraft/TunedKeys.h"
#include "app/MainWindow.h"
#include "app/TunedFields.h"
#include "app/controls/SpinEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton *MakeButton(QWidget *parent, const QString &caption, QRect geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    return button;
}

// An edit field with its cue text (shown while empty) and its hint. Its design text is
// given after start-up's loading, and only if the loading did not fill it (see TForm1's
// constructor).
QLineEdit *MakeEdit(QWidget *parent, const QString &cue, const QString &hint, QRect geometry)
{
    auto *edit = new QLineEdit(parent);
    edit->setPlaceholderText(cue);
    edit->setToolTip(hint);
    edit->setGeometry(geometry);
    return edit;
}

QLabel *MakeLabel(QWidget *parent, const QString &caption, QRect geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(geometry);
    return label;
}

TCSpinEdit *MakeSpinEdit(QWidget *parent, const TunedKey &key, QRect geometry)
{
    auto *field = new TCSpinEdit(parent);
    SetUpTunedField(*field, key);
    field->setGeometry(geometry);
    return field;
}

}  // namespace

void TForm1::CreateControls()
{
    setWindowTitle(QStringLiteral("Hangarset "));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);  // laid out for 8-point Tahoma at 96 pixels per inch
    // The font's own widths, not widths rounded up pixel by pixel by full hinting: they keep
    // the captions within the widths they were laid out for, on every system.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    setFont(font);
    resize(kWidth, kExpandedHeight);

    const QString configurationPrompt = QStringLiteral("Введите название конфигурации");

    // Created in tab order; the first stop is Button1 in the settings part.
    Button1 = MakeButton(this, QStringLiteral("Путь к cfg MFS"), {8, 272, 89, 22});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    // When editing finishes (Enter, the focus leaving), an editable QComboBox selects the
    // entry that matches the typed text in any letter case, rewrites the text and reports
    // the pick as the user's: that would reload the values the user has just set. The name
    // changes only when the user changes it.
    QObject::disconnect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, ComboBox1, nullptr);
    ComboBox1->setEditText(configurationPrompt);
    ComboBox1->lineEdit()->setPlaceholderText(configurationPrompt);
    ComboBox1->setToolTip(QStringLiteral("Название конфигурации"));
    ComboBox1->setGeometry(8, 6, 295, 21);
    Edit1 = MakeEdit(this, QStringLiteral("Путь к CFG MFS"), QStringLiteral("Путь к CFG MFS"), {8, 245, 295, 21});
    designTexts_.append({Edit1, QStringLiteral("Введите путь к CFG MFS")});
    Button2 = MakeButton(this, QStringLiteral("Путь к cfg ЛА"), {8, 217, 89, 22});
    Edit2 = MakeEdit(this, QStringLiteral("Путь к CFG ЛА"), QStringLiteral("Путь к CFG ЛА"), {8, 189, 295, 21});
    designTexts_.append({Edit2, QStringLiteral("Введите Путь к CFG ЛА")});
    Button3 = MakeButton(this, QStringLiteral("Старт MFS"), {160, 33, 143, 40});
    Edit3 = MakeEdit(this, QStringLiteral("Имя файла конфигурации ЛА"), QStringLiteral("Имя файла конфигурации"),
                     {8, 131, 295, 21});
    designTexts_.append({Edit3, QStringLiteral("Введите имя файла конфигурации ЛА")});
    Button4 = MakeButton(this, QStringLiteral("Путь к исполняемому файлу MFS"), {48, 326, 209, 22});
    Button5 = MakeButton(this, QStringLiteral("Показать настройки"), {8, 79, 137, 26});
    Edit4 = MakeEdit(this, QStringLiteral("Путь к exe файлу MFS"), QStringLiteral("Путь к exe файлу MFS"),
                     {8, 299, 295, 21});
    designTexts_.append({Edit4, QStringLiteral("Введите путь к exe файлу MFS")});
    Button6 = MakeButton(this, QStringLiteral("Сохранить настройки манагера 8)"), {8, 410, 294, 22});
    Button7 = MakeButton(this, QStringLiteral("Создать конфиг ЛА"), {133, 217, 169, 22});
    CSpinEdit1 = MakeSpinEdit(this, TunedKeys::kVertexLevel, {254, 78, 49, 22});
    StaticText1 = MakeLabel(this, QStringLiteral("MaxVertexLevel"), {160, 83, 81, 17});
    CSpinEdit2 = MakeSpinEdit(this, TunedKeys::kPanRate, {256, 104, 46, 22});
    StaticText2 = MakeLabel(this, QStringLiteral("PAN_RATE"), {160, 109, 56, 17});
    Button8 = MakeButton(this, QStringLiteral("Редактировать файл конфигурации ЛА"), {8, 158, 294, 25});
    Button9 = MakeButton(this, QStringLiteral("Редактировать файл cfg MFS"), {133, 272, 169, 22});
    Button10 = MakeButton(this, QStringLiteral("Дополнительно"), {8, 108, 137, 17});
    Button11 = MakeButton(this, QStringLiteral("Путь к исполняемому файлу Active Sky"), {48, 382, 209, 22});
    Edit5 = MakeEdit(this, QStringLiteral("Путь к exe файлу Active Sky"), QStringLiteral("Путь к exe файлу Active Sky"),
                     {6, 355, 295, 21});
    designTexts_.append({Edit5, QStringLiteral("Введите путь к exe файлу Active Sky")});
    Button12 = MakeButton(this, QStringLiteral("Старт Active Sky"), {8, 33, 137, 40});

    const QList<QWidget *> tabOrder{Button1, ComboBox1, Edit1,    Button2,  Edit2,   Button3,    Edit3,
                                    Button4, Button5,   Edit4,    Button6,  Button7, CSpinEdit1, CSpinEdit2,
                                    Button8, Button9,   Button10, Button11, Edit5,   Button12};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    for (QWidget *control : tabOrder) {
        // A spin field hands its focus to its editor: the policy that counts is the editor's.
        while (control->focusProxy())
            control = control->focusProxy();
        focusPolicies_.append({control, control->focusPolicy()});
    }
}
