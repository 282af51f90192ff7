#include "app/MainWindow.h"
#include "platform/PathRules.h"

#include <QLineEdit>

// The path choosers put the accepted path into their field; nothing is saved until
// "Сохранить настройки манагера 8)". A cancelled dialog changes nothing.
void TForm1::Button1Click()
{
    if (FileOpenDialog1.Execute())
        Edit1->setText(FileOpenDialog1.FileName());
}

// The aircraft configurations directory is chosen by picking any file in it.
void TForm1::Button2Click()
{
    if (FileOpenDialog1.Execute())
        Edit2->setText(NativePaths::DirectoryPart(FileOpenDialog1.FileName()));
}

void TForm1::Button4Click()
{
    if (FileOpenDialog1.Execute())
        Edit4->setText(FileOpenDialog1.FileName());
}

void TForm1::Button11Click()
{
    if (FileOpenDialog1.Execute())
        Edit5->setText(FileOpenDialog1.FileName());
}
