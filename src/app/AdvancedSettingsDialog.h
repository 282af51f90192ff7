#pragma once

#include <QDialog>
#include <array>

class QLabel;
class TCSpinEdit;
class TForm1;

// "Доп. настройки": five more values of the current aircraft configuration file. It shows
// them as the file holds them when it is made, and every way of closing it writes all five
// back. When the file cannot be written the dialog stays open; closing it once more then
// leaves it without writing, so the user is never trapped.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(TForm1 &form1, QWidget *parent = nullptr);

    TCSpinEdit *CSpinEdit1, *CSpinEdit2, *CSpinEdit3, *CSpinEdit4, *CSpinEdit5;
    QLabel *StaticText1, *StaticText2, *StaticText3, *StaticText4, *StaticText5;

    void FormCreate();
    void FormClose();

    // Escape closes like the title bar's close button: through the close path.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateControls();
    // The fields in the order of the keys they show.
    std::array<TCSpinEdit *, 5> Fields() const;

    TForm1 &form1_;
    bool lastCloseFailed_ = false;
};
