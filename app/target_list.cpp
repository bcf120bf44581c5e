#include "app/target_list.h"

#include "app/elided_text.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <algorithm>
#include <QUrl>

namespace kestrin::app {
namespace {

// Between an entry's text and the edges of its row, as the style draws it.
int TextMargin(const QWidget& list) { return list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1; }

// The whole path in the tooltip: in a deep folder the list shows only part of it.
QListWidgetItem* EntryItem(const QString& path) {
    auto* item = new QListWidgetItem(path);
    item->setToolTip(path);
    return item;
}

// Every row as wide as the list and its path shortened in the middle to fit, so that each row
// shows its file name however long the other entries are; the tooltip has the whole path.
class EntryDelegate final : public QStyledItemDelegate {
public:
    explicit EntryDelegate(TargetList& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(list_.viewport()->width());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shown(option);
        initStyleOption(&shown, index);
        shown.text = list_.shownText(shown.text, shown.fontMetrics, shown.rect.width());
        QStyle* style = shown.widget != nullptr ? shown.widget->style() : list_.style();
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, shown.widget);
    }

private:
    TargetList& list_;
};

// The local paths a drag carries: the counterpart of the file manager's file list.
QStringList DraggedPaths(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) paths.append(QDir::toNativeSeparators(url.toLocalFile()));
    }
    return paths;
}

}  // namespace

TargetList::TargetList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // Rows are shortened to the list's width, never scrolled sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    setWrapping(false);
    setUniformItemSizes(true);
    setItemDelegate(new EntryDelegate(*this));
}

TargetList::~TargetList() { disconnect(model(), nullptr, this, nullptr); }

QString TargetList::shownText(const QString& path, const QFontMetrics& metrics, int rowWidth) const {
    return ElidePath(path, metrics, rowWidth - 2 * TextMargin(*this));
}

QString TargetList::shownText(int row) const {
    const QListWidgetItem* entry = item(row);
    if (entry == nullptr) return {};
    return shownText(entry->text(), fontMetrics(), visualItemRect(entry).width());
}

QStringList TargetList::entries() const {
    QStringList result;
    result.reserve(count());
    for (int row = 0; row < count(); ++row) result.append(item(row)->text());
    return result;
}

void TargetList::insertEntries(const QList<QPair<int, QString>>& entries) {
    for (const auto& [row, path] : entries) insertItem(row, EntryItem(path));
}

void TargetList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deletePressed();
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TargetList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    doItemsLayout();  // the rows take the list's new width
}

void TargetList::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TargetList::dragMoveEvent(QDragMoveEvent* event) {
    if (DraggedPaths(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TargetList::dropEvent(QDropEvent* event) {
    const QStringList paths = DraggedPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit pathsDropped(paths);
}

}  // namespace kestrin::app
