#include "common/QtTexts.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>

using namespace Qt::Literals::StringLiterals;

bool InstallItalianQtTexts()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(u"qtbase_it"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

namespace {

// The file dialog's list with sizes and dates as the default locale writes
// them; everything else as the file system model gives it.
class DefaultLocaleFileList final : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files && index.isValid()) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == 1 && !files->isDir(source))
                return QLocale().formattedDataSize(files->size(source));
            if (index.column() == 3)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

void ShowFileListInDefaultLocale(QFileDialog& dialog)
{
    dialog.setProxyModel(new DefaultLocaleFileList(&dialog));
    auto* details = dialog.findChild<QTreeView*>(u"treeView"_s);
    if (!details || !details->model())
        return;
    QHeaderView* header = details->header();
    const QFontMetrics metrics(header->font());
    // The title, the margins on both sides and the sort arrow.
    const int room = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header)
                     + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 8;
    for (int column = 0; column < header->count(); ++column) {
        const QString title = details->model()->headerData(column, Qt::Horizontal).toString();
        const int needed = metrics.horizontalAdvance(title) + room;
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
    // Wide enough to show every column beside the side bar, on the screen.
    int width = header->length() + 2 * details->frameWidth() + details->verticalScrollBar()->sizeHint().width();
    if (const QWidget* places = dialog.findChild<QWidget*>(u"sidebar"_s))
        width += places->sizeHint().width();
    width += 64; // the dialog's margins and the splitter between list and side bar
    if (const QScreen* screen = dialog.screen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    if (dialog.width() < width)
        dialog.resize(width, dialog.height());
}
