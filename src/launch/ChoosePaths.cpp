#include "app/MainWindow.h"
#include "platform/PathRules.h"
#include "platform/Platform.h"
#include "settings/MgrSettings.h"

#include <QLineEdit>

using namespace MgrSettings;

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

// Opens the simulator's configuration file for editing, in the directory shown in Edit2
// (an empty one too, never none).
void TForm1::Button9Click()
{
    const QString directory = Edit2->text();
    platform_.OpenDocument(Edit1->text(), directory.isNull() ? QStringLiteral("") : directory);
}

// Opens the current aircraft configuration file for editing: the stored directory and the
// file name shown in Edit3.
void TForm1::Button8Click()
{
    const QString directory = MgrIni->ReadString(kPathsSection, kAircraftDirectoryKey, QString());
    platform_.OpenDocument(NativePaths::Join(directory, Edit3->text()), QString());
}
