#include "app/AdvancedSettingsDialog.h"

#include "aircraft/AdvancedSettings.h"
#include "aircraft/TunedKeys.h"
#include "app/FailureReport.h"
#include "app/MainWindow.h"
#include "app/TunedFields.h"
#include "app/controls/SpinEdit.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>

TForm2::TForm2(TForm1 &form1, QWidget *parent) : QDialog(parent), form1_(form1)
{
    CreateControls();
    FormCreate();
}

void TForm2::CreateControls()
{
    setWindowTitle(QStringLiteral("Доп. настройки"));
    // A sizeable window with system menu, minimize and maximize buttons, as any window.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFont(form1_.font());
    resize(225, 167);

    auto label = [this](const TunedKey &key, QRect geometry) {
        auto *text = new QLabel(key.key, this);
        text->setGeometry(geometry);
        return text;
    };
    auto field = [this](const TunedKey &key, QRect geometry) {
        auto *spin = new TCSpinEdit(this);
        SetUpTunedField(*spin, key);
        spin->setGeometry(geometry);
        return spin;
    };
    const auto &keys = TunedKeys::kDialogKeys;
    // Created in tab order: the frame rate field comes first.
    StaticText1 = label(keys[1], {15, 48, 135, 17});
    CSpinEdit2 = field(keys[1], {168, 43, 46, 22});
    StaticText2 = label(keys[0], {15, 20, 147, 17});
    CSpinEdit1 = field(keys[0], {168, 15, 46, 22});
    StaticText3 = label(keys[2], {15, 74, 85, 17});
    CSpinEdit3 = field(keys[2], {168, 69, 46, 22});
    StaticText4 = label(keys[3], {15, 113, 142, 17});
    CSpinEdit4 = field(keys[3], {168, 105, 46, 22});
    StaticText5 = label(keys[4], {15, 136, 149, 17});
    CSpinEdit5 = field(keys[4], {168, 131, 46, 22});
}

std::array<TCSpinEdit *, 5> TForm2::Fields() const
{
    return {CSpinEdit1, CSpinEdit2, CSpinEdit3, CSpinEdit4, CSpinEdit5};
}

void TForm2::FormCreate()
{
    const AdvancedValues values = ReadAdvancedValues(*form1_.CfgIni);
    const auto fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i]->SetValue(values[i]);
}

bool TForm2::FormClose()
{
    AdvancedValues values{};
    const auto fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = fields[i]->Value();
    TIniFile &file = *form1_.CfgIni;
    // A configuration whose file is the simulator's is written the simulator's way; values it
    // holds already need no question.
    SimulatorFile simulator = form1_.Guard();
    if (simulator.Is(file.FileName()) && QFileInfo(file.FileName()).isFile() && ReadAdvancedValues(file) == values)
        return true;
    return simulator.Write(file.FileName(), SimulatorFile::Command::Values,
                           tr("перед записью значений \"Доп. настройки\""), [&] { WriteAdvancedValues(file, values); });
}

void TForm2::reject() { close(); }

void TForm2::closeEvent(QCloseEvent *event)
{
    // Refused until all five are written: a failed write leaves the dialog open.
    event->ignore();
    try {
        if (FormClose())
            event->accept();
    } catch (const EAircraftFileMissing &e) {
        // No file to keep the values in; closing again would not make one.
        FailureReport::Show(e.Message());
        event->accept();
    } catch (const Exception &e) {
        if (!closeFailed_) {
            closeFailed_ = true;
            FailureReport::Show(tr("%1\nЗначения не сохранены. Закройте окно ещё раз, чтобы повторить запись")
                                    .arg(FailureReport::Text(e.Message())));
        } else if (FailureReport::Ask(e.Message(), tr("Закрыть окно без сохранения?"))) {
            event->accept();
        }
    }
}
