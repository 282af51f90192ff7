/*
 * A message box that fills itself in its constructor, with HANGARSET_VERSION fixed when the
 * program is built and qVersion() asked at run time.
 */
#include "app/AboutWindow.h"

AboutWindow::AboutWindow(QWidget *parent) : QMessageBox(parent)
{
    setWindowTitle(tr("О программе Hangarset"));
    setIcon(QMessageBox::Information);
    setText(tr("Hangarset %1\n"
               "Конфигурации ЛА для MFS.\n"
               "\n"
               "© 2026 разработчики Hangarset. Лицензия MIT.\n"
               "\n"
               "Qt %2, лицензия GNU LGPL версии 3.")
                .arg(QStringLiteral(HANGARSET_VERSION), QString::fromLatin1(qVersion())));
    setStandardButtons(QMessageBox::Ok);
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
}
