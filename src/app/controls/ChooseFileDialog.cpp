#include "app/controls/ChooseFileDialog.h"

#include "platform/Exception.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shobjidl.h>
#endif

namespace {

// Qt's file model writes sizes and dates with QLocale::system(); these columns are written
// again with the default locale, which the program sets to Russian. A folder's type is a
// word Qt's Russian translation lacks.
class DefaultLocaleFileDetails : public QIdentityProxyModel {
    Q_DECLARE_TR_FUNCTIONS(DefaultLocaleFileDetails)

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex file = mapToSource(index);
            if (index.column() == kSizeColumn && !files->isDir(file))
                return QLocale().formattedDataSize(files->size(file));
            if (index.column() == kTypeColumn && files->isDir(file))
                return tr("Папка");
            if (index.column() == kDateColumn)
                return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }

    // The columns of QFileSystemModel: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kTypeColumn = 2;
    static constexpr int kDateColumn = 3;
};

// Widens the dialog as it is first shown, before it reaches the screen, until the name column
// of its list has a given width: the dialog's layout is made by then. The list alone gets
// what the dialog gains; the user may narrow it after. Where the screen has no room for
// that, the type column, the detail least needed, gives the rest as far as it has more than
// its heading needs.
class NameColumnWidth : public QObject {
public:
    NameColumnWidth(QFileDialog &dialog, QTreeView *list, int width, int typeColumn, int typeMinimum)
        : QObject(&dialog), list_(list), width_(width), typeColumn_(typeColumn), typeMinimum_(typeMinimum)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            Widen(static_cast<QWidget *>(watched));
            deleteLater();
        }
        return false;
    }

private:
    void Widen(QWidget *dialog) const
    {
        auto *splitter = dialog->findChild<QSplitter *>(QStringLiteral("splitter"));
        if (!list_ || !list_->isVisible() || !splitter || splitter->count() != 2)
            return;  // the list view, or a layout of another Qt
        QHeaderView *header = list_->header();
        const int lack = width_ - header->sectionSize(0);
        if (lack <= 0)
            return;
        const QScreen *screen = dialog->screen();
        const int room = screen ? screen->availableGeometry().width() - dialog->frameGeometry().width() : 0;
        const int added = std::clamp(room, 0, lack);
        if (added > 0) {
            QList<int> sizes = splitter->sizes();
            dialog->resize(dialog->width() + added, dialog->height());
            sizes[1] += added;
            splitter->setSizes(sizes);
        }
        const int type = header->sectionSize(typeColumn_);
        if (added < lack && type > typeMinimum_)
            header->resizeSection(typeColumn_, std::max(typeMinimum_, type - (lack - added)));
    }

    QPointer<QTreeView> list_;
    int width_;
    int typeColumn_;
    int typeMinimum_;
};

// The dialog sizes its detail columns for English samples ("128.88 GB", "10/29/81 02:02PM");
// the Russian texts are longer. The name column takes what the window gains when widened,
// and the dialog opens wide enough for it to show a name of twenty letters whole.
void FitDetailColumns(QFileDialog &dialog)
{
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!details)
        return;
    const QFontMetrics metrics = details->fontMetrics();
    const QLocale locale;
    const int padding = 3 * metrics.horizontalAdvance(u'M');
    const auto fit = [&](int column, const QString &sample) {
        details->header()->resizeSection(column, metrics.horizontalAdvance(sample) + padding);
    };
    fit(DefaultLocaleFileDetails::kSizeColumn, locale.formattedDataSize(qint64(999) * 1024 * 1024 * 1024));
    fit(DefaultLocaleFileDetails::kTypeColumn, QStringLiteral("Текстовый документ"));  // as the desktop names a type
    fit(DefaultLocaleFileDetails::kDateColumn,
        locale.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58)), QLocale::ShortFormat));
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    // Twenty letters "н" are as wide as most names of twenty characters or wider; beside the
    // name, its icon.
    const int icon = details->iconSize().isValid()
                         ? details->iconSize().width()
                         : details->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, details);
    const QString typeHeading =
        details->model()
            ? details->model()->headerData(DefaultLocaleFileDetails::kTypeColumn, Qt::Horizontal).toString()
            : QString();
    new NameColumnWidth(dialog, details, icon + metrics.horizontalAdvance(QString(20, u'н')) + padding,
                        DefaultLocaleFileDetails::kTypeColumn, metrics.horizontalAdvance(typeHeading) + padding);
}

#ifdef Q_OS_WIN
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ChooseFileDialog)
};

// Releases a COM object when the pointer goes.
struct ComRelease {
    void operator()(IUnknown *object) const { object->Release(); }
};
template <typename Interface>
using ComPointer = std::unique_ptr<Interface, ComRelease>;

LPCWSTR Wide(const QString &text) { return reinterpret_cast<LPCWSTR>(text.utf16()); }

[[noreturn]] void FailDialog(HRESULT result)
{
    throw Exception(Texts::tr("Не удалось показать окно выбора файла: ошибка оболочки 0x%1")
                        .arg(quint32(result), 8, 16, QLatin1Char('0')));
}

// The system's dialog, as Qt's native one sets it up (every file, the folder must exist,
// confirmation before a file is replaced), in the folder of preset with its name typed in.
// The chosen file is not added to the system's recent documents.
std::optional<QString> ChooseInSystemDialog(QWidget *parent, const QString &preset, FileChoice choice)
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const auto uninitialise = qScopeGuard([initialised] {
        if (SUCCEEDED(initialised))
            CoUninitialize();
    });
    const bool save = choice == FileChoice::Save;
    IFileDialog *created = nullptr;
    const HRESULT made = save ? CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IFileSaveDialog, reinterpret_cast<void **>(&created))
                              : CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                                 IID_IFileOpenDialog, reinterpret_cast<void **>(&created));
    if (FAILED(made))
        FailDialog(made);
    const ComPointer<IFileDialog> dialog(created);

    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    options |= FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR | FOS_DONTADDTORECENT;
    if (save)
        options |= FOS_OVERWRITEPROMPT | FOS_NOREADONLYRETURN;
    dialog->SetOptions(options);
    const QString allFiles = Texts::tr("Все файлы (*.*)");
    const COMDLG_FILTERSPEC types[] = {{Wide(allFiles), L"*.*"}};
    dialog->SetFileTypes(1, types);
    if (!preset.isEmpty()) {
        const QFileInfo file(QDir::fromNativeSeparators(preset));
        const QString folder = QDir::toNativeSeparators(file.absolutePath());
        IShellItem *folderItem = nullptr;
        if (file.dir().exists() && SUCCEEDED(SHCreateItemFromParsingName(Wide(folder), nullptr, IID_IShellItem,
                                                                         reinterpret_cast<void **>(&folderItem)))) {
            dialog->SetFolder(folderItem);
            folderItem->Release();
        }
        dialog->SetFileName(Wide(file.fileName()));
    }

    const HWND owner = parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
    const HRESULT shown = dialog->Show(owner);
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED))
        return std::nullopt;
    if (FAILED(shown))
        FailDialog(shown);
    IShellItem *chosen = nullptr;
    const HRESULT answered = dialog->GetResult(&chosen);
    if (FAILED(answered))
        FailDialog(answered);
    const ComPointer<IShellItem> item(chosen);
    PWSTR path = nullptr;
    const HRESULT named = item->GetDisplayName(SIGDN_FILESYSPATH, &path);
    if (FAILED(named))
        FailDialog(named);
    const QString result = QString::fromWCharArray(path);
    CoTaskMemFree(path);
    return QDir::toNativeSeparators(result);
}
#endif

}  // namespace

std::optional<QString> ChooseFileInDialog(QWidget *parent, const QString &preset, FileChoice choice)
{
#ifdef Q_OS_WIN
    return ChooseInSystemDialog(parent, preset, choice);
#else
    KeepQtDialogStateUnwritten();
    QFileDialog dialog(parent);
    if (choice == FileChoice::Save)
        PrepareSaveFileDialog(dialog, preset);
    else
        PrepareChooseFileDialog(dialog, preset);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
#endif
}

void KeepQtDialogStateUnwritten()
{
#ifndef Q_OS_WIN
    // Qt's dialogs use the native format of the user scope (QSettings(UserScope, "QtProject")),
    // which on Linux is a file in this folder. /dev/null is no folder and cannot become one.
    static const bool kept = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
        return true;
    }();
    Q_UNUSED(kept);
#endif
}

void PrepareChooseFileDialog(QFileDialog &dialog, const QString &preset)
{
    KeepQtDialogStateUnwritten();  // for a dialog made before: it writes when it closes
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setProxyModel(new DefaultLocaleFileDetails(&dialog));  // the dialog owns it
    FitDetailColumns(dialog);
    if (!preset.isEmpty())
        dialog.selectFile(preset);
}

void PrepareSaveFileDialog(QFileDialog &dialog, const QString &preset)
{
    PrepareChooseFileDialog(dialog, preset);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
}
