#pragma once

#include <QDialog>
#include <array>

class QLabel;
class TCSpinEdit;
class TForm1;

// "Доп. настройки": five more values of the current aircraft configuration file. It shows
// them as the file holds them when it is made, and every way of closing it writes all five
// back. When the file cannot be written the dialog stays open, and each further close
// writes again; when that fails too, the report asks whether to close without saving, so
// the user is never trapped. When there is no file, the close reports it and closes: the
// dialog never makes an aircraft configuration out of five keys.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1 &form1, QWidget *parent = nullptr);

    TCSpinEdit *CSpinEdit1, *CSpinEdit2, *CSpinEdit3, *CSpinEdit4, *CSpinEdit5;
    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5;

    void FormCreate();
    // Writes the five values; false when the file is the simulator's, the simulator runs and
    // the user said not to write it.
    bool FormClose();

    // Escape closes like the title bar's close button: through the close path.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    // The fields in the order of the keys they show.
    std::array<TCSpinEdit *, 5> Fields() const;

    TForm1 &form1_;
    bool closeFailed_ = false;  // a close before this one could not write
};
