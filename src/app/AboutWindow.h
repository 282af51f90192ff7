#pragma once

#include <QMessageBox>

// "О программе": the program's version and licence, and the version and licence of the Qt
// it runs on (which may be another build than it was compiled against: the DLLs beside it
// may be replaced).
class AboutWindow : public QMessageBox {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);
};
