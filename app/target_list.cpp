#include "app/target_list.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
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

// Every entry as wide as the widest, so that each row is drawn wherever the list is scrolled;
// an entry scrolled so far that its file name is cut shows "…" and its file name at the list's
// left edge instead, so that no row looks empty while the list shows the end of a longer name.
class EntryDelegate final : public QStyledItemDelegate {
public:
    explicit EntryDelegate(TargetList& list) : QStyledItemDelegate(&list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), list_.widestEntry()));
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shown(option);
        initStyleOption(&shown, index);
        const QString path = shown.text;
        const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        const int nameStart =
            shown.rect.left() + TextMargin(list_) + shown.fontMetrics.horizontalAdvance(path.left(cut + 1));
        if (cut >= 0 && nameStart < 0) {
            shown.text = QStringLiteral(u"…") + path.mid(cut);
            shown.rect.setLeft(0);
        }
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
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWrapping(false);
    setItemDelegate(new EntryDelegate(*this));
    const auto measure = [this] {
        widest_ = 0;
        for (int row = 0; row < count(); ++row) measureEntry(item(row)->text());
    };
    connect(model(), &QAbstractItemModel::rowsRemoved, this, measure);
    connect(model(), &QAbstractItemModel::modelReset, this, measure);
}

TargetList::~TargetList() { disconnect(model(), nullptr, this, nullptr); }

void TargetList::measureEntry(const QString& path) {
    widest_ = std::max(widest_, fontMetrics().horizontalAdvance(path) + 2 * TextMargin(*this));
}

QStringList TargetList::entries() const {
    QStringList result;
    result.reserve(count());
    for (int row = 0; row < count(); ++row) result.append(item(row)->text());
    return result;
}

void TargetList::insertEntries(const QList<QPair<int, QString>>& entries) {
    for (const auto& [row, path] : entries) {
        measureEntry(path);
        insertItem(row, EntryItem(path));
    }
    if (entries.isEmpty()) return;
    showEndsOfNames_ = true;
    doItemsLayout();  // the scroll range takes in the new entries now, not at the next layout
}

void TargetList::updateGeometries() {
    QListWidget::updateGeometries();
    // Scrolled to the end of the longest name, so that its file name shows; kept so until the
    // list is on the screen with its final width.
    if (!showEndsOfNames_) return;
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    if (isVisible()) showEndsOfNames_ = false;
}

void TargetList::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Moving to an entry (the run highlights each in turn) changes the rows shown, not how far
    // the names are scrolled: the file names stay in view.
    const int horizontal = horizontalScrollBar()->value();
    QListWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(horizontal);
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
