#pragma once

#include "aircraft/Selection.h"
#include "app/controls/FileOpenDialog.h"
#include "launch/SimulatorFile.h"
#include "settings/IniFile.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class FileDialogs;
class Platform;
class StoredSettings;
class QAction;
class QComboBox;
class QKeySequence;
class QMenu;
class QLabel;
class QLineEdit;
class QPushButton;
class TCSpinEdit;

// The main window. Its handlers read the controls, call the operation of a subsystem
// (settings/, aircraft/, launch/) and show what it returns.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // The collapsed window shows the upper part only; the expanded one everything.
    static constexpr int kWidth = 311;
    static constexpr int kCollapsedHeight = 126;
    static constexpr int kExpandedHeight = 439;

    // MgrConfig.ini is looked for beside executablePath; the path choosers, the import and the
    // export ask fileDialogs for their files.
    TForm1(const QString &executablePath, Platform &platform, FileDialogs &fileDialogs, QWidget *parent = nullptr);
    ~TForm1() override;

    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;
    QPushButton *Button7, *Button8, *Button9, *Button10, *Button11, *Button12;
    QComboBox *ComboBox1;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    TCSpinEdit *CSpinEdit1, *CSpinEdit2;
    QLabel *StaticText1, *StaticText2;
    TFileOpenDialog FileOpenDialog1;

    // Always bound: until start-up binds them, to the empty path, where reads give the
    // defaults and writes fail.
    std::unique_ptr<TIniFile> MgrIni = std::make_unique<TIniFile>(QString());  // MgrConfig.ini
    std::unique_ptr<TIniFile> CfgIni = std::make_unique<TIniFile>(QString());  // the current aircraft file

    // Commands beyond the window's buttons, in the context menus of the window and of the
    // name field, with shortcuts that work anywhere in the window. Each group of them, as the
    // menu shows it, is made, handled and placed in the menu by its own file;
    // MainWindowMenu.cpp orders the groups.
    QAction *CompareWithSimulatorAction;  // Compare: MainWindowCompareCommands.cpp
    // TakeBack: MainWindowTakeBackCommands.cpp. Enabled while the simulator's file holds
    // settings saved since the last start.
    QAction *TakeBackAction;
    QAction *BackupsAction;  // Backups: MainWindowCompareCommands.cpp
    // Manage: MainWindowManageCommands.cpp
    QAction *RenameAction, *DuplicateAction, *DeleteAction, *DesktopShortcutAction;
    QAction *MoveUpAction, *MoveDownAction;  // Arrange: MainWindowArrangeCommands.cpp
    QAction *ExportAction, *ImportAction;    // Share: MainWindowShareCommands.cpp
    // Folders: MainWindowFolderCommands.cpp
    QAction *OpenAircraftFolderAction, *OpenBackupFolderAction, *OpenSimulatorFolderAction;
    QAction *AboutAction;  // About: MainWindowFolderCommands.cpp

    void FormCreate();
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();

    // The simulator's file as the window's commands write it: its paths as the window shows
    // them, and the question while the simulator runs.
    SimulatorFile Guard() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateControls();
    // Tab and the start-up focus reach only the controls in sight: those that the collapsed
    // window (or a frame dragged up) cuts off take no focus until they are in sight again.
    void KeepFocusInSight();
    void ConnectHandlers();
    // Each group's commands are made once, with the window, and placed anew in each menu.
    void CreateMenuCommands();
    void PopUpMenu(QMenu *menu, const QPoint &globalPosition);
    QMenu *CommandsMenu(QWidget *parent);
    // A command of the menus: its shortcut works wherever the focus is in the window and the
    // menus show it; a failure of its handler is reported.
    QAction *AddCommand(const QString &caption, const QKeySequence &shortcut, const std::function<void()> &handler);

    void CreateCompareCommands();
    void AddCompareCommands(QMenu *menu);
    void CompareWithSimulator();
    void CompareWithConfiguration(const QString &name);
    void ChooseConfigurationToCompare(const QStringList &others);

    void CreateTakeBackCommands();
    void AddTakeBackCommands(QMenu *menu);
    void UpdateTakeBackCommand();
    void TakeBackSimulatorChanges();

    void CreateBackupCommands();
    void AddBackupCommands(QMenu *menu);
    void ShowBackups();

    void CreateManageCommands();
    void AddManageCommands(QMenu *menu);
    void RenameSelected();
    void DuplicateSelected();
    void DeleteSelected();
    void CreateDesktopShortcut();

    void CreateArrangeCommands();
    void AddArrangeCommands(QMenu *menu);
    void MoveSelected(int step);

    void CreateShareCommands();
    void AddShareCommands(QMenu *menu);
    void ExportSelected();
    void ImportConfigurationFile();

    void CreateFolderCommands();
    void AddFolderCommands(QMenu *menu);

    void CreateAboutCommand();
    void AddAboutCommand(QMenu *menu);
    void ShowAbout();
    // Fills the list again with the registered names in file order and selects the entry at
    // position; when position names no entry, none is selected and the box shows text. It
    // shows nothing more: the caller shows the selection.
    void ShowList(const QStringList &names, int position, const QString &text);
    // Fills the list again and shows name with its file name and values.
    void ShowConfiguration(const QString &name);
    // The same for the configuration already shown, under its current or a new name: the
    // values the user has set stay.
    void ShowConfigurationKeepingValues(const QString &name);
    // Shows a window of commands over this one and hears of each file that it rewrites.
    template <typename Window>
    void ShowCommandWindow(Window *window);
    // Around a command that rewrites path: when it is the current configuration's file, the
    // fields of the values that the command changed are shown again.
    void RememberStoredValues(const QString &path);
    void ShowChangedValues(const QString &path);

    // The list, the selection, Edit1 to Edit4 and the current configuration, as
    // MgrConfig.ini stores them: read anew, or as start-up read it.
    void ReloadFromSettings();
    void ShowStoredSettings(const StoredSettings &stored);
    // The edit fields are made empty and get their design texts only where start-up's
    // loading does not fill them: laying out a text that is replaced at once costs more than
    // loading an empty MgrConfig.ini.
    void ShowLoaded(QLineEdit *edit, const QString &text);
    void ShowDesignTextsNotLoaded();
    // Shows a configuration's file name and values and binds CfgIni to its file.
    void ShowSelection(const Selection &selection);
    // The same for the name in the box, looked up in MgrConfig.ini.
    void ShowSelectedConfiguration();
    void ShowMainValues(MainValues values);
    MainValues ShownMainValues() const;
    void ComboBox1Activated();

    QString executablePath_;
    Platform &platform_;
    FileDialogs &fileDialogs_;
    // Each control that takes the focus, with its own policy, in tab order.
    QList<std::pair<QWidget *, Qt::FocusPolicy>> focusPolicies_;
    QList<std::pair<QLineEdit *, QString>> designTexts_;  // of the fields start-up has not filled
    QString boundName_;                                   // the name CfgIni was last bound for
    std::optional<MainValues> storedBeforeCommand_;       // the current file's values as a command began
};
