#include "app/MainWindow.h"

#include "app/Application.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TForm1::TForm1(const QString &executablePath, Platform &platform, QWidget *parent)
    : QWidget(parent), FileOpenDialog1(platform, this), executablePath_(executablePath), platform_(platform)
{
    CreateControls();
    ConnectHandlers();
    // A failure while loading is reported and the window is still made, with what was
    // loaded so far.
    try {
        FormCreate();
    } catch (...) {
        ReportCurrentException();
    }
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    // Only the user's changes of the name run ComboBox1Change; the window's own changes
    // make the same lookups themselves.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox1Change);
    connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(Button12, &QPushButton::clicked, this, &TForm1::Button12Click);
}
