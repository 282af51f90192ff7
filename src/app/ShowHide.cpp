#include "app/MainWindow.h"

#include <QPushButton>

// The caption of Button5 alone says whether the window is collapsed.
void TForm1::Button5Click()
{
    const QString show = QStringLiteral("Показать настройки");
    if (Button5->text() == show) {
        resize(width(), kExpandedHeight);
        Button5->setText(QStringLiteral("Скрыть настройки"));
    } else {
        resize(width(), kCollapsedHeight);
        Button5->setText(show);
    }
}
