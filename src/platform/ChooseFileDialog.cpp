#include "platform/ChooseFileDialog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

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

// The dialog sizes its detail columns for English samples ("128.88 GB", "10/29/81 02:02PM");
// the Russian texts are longer. The name column takes what the window gains when widened.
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
}

}  // namespace

void PrepareChooseFileDialog(QFileDialog &dialog, const QString &preset)
{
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
