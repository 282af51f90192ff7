#include "app/MainWindow.h"

#include "app/Application.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TForm1::TForm1(const QString &executablePath, Platform &platform, FileDialogs &fileDialogs, QWidget *parent)
    : QWidget(parent), FileOpenDialog1(fileDialogs, this), executablePath_(executablePath), platform_(platform),
      fileDialogs_(fileDialogs)
{
    CreateControls();
    ConnectHandlers();
    CreateMenuCommands();
    // A failure while loading is reported and the window is still made, with what was
    // loaded so far and the design texts of the fields it did not reach.
    try {
        FormCreate();
    } catch (...) {
        ReportCurrentException();
    }
    ShowDesignTextsNotLoaded();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    // Only the user's changes of the name run ComboBox1Change: each edit of the text and each
    // pick of another list entry. The window's own changes make the same lookups themselves.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, Reporting([this] { ComboBox1Change(); }));
    connect(ComboBox1, &QComboBox::activated, this, Reporting([this] { ComboBox1Activated(); }));
    const std::pair<QPushButton *, void (TForm1::*)()> buttons[] = {
        {Button1, &TForm1::Button1Click},   {Button2, &TForm1::Button2Click},   {Button3, &TForm1::Button3Click},
        {Button4, &TForm1::Button4Click},   {Button5, &TForm1::Button5Click},   {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},   {Button8, &TForm1::Button8Click},   {Button9, &TForm1::Button9Click},
        {Button10, &TForm1::Button10Click}, {Button11, &TForm1::Button11Click}, {Button12, &TForm1::Button12Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, Reporting([this, handler = handler] { (this->*handler)(); }));
}
