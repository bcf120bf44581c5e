#include "app/target_list.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

namespace kestrin::app {
namespace {

// Sorts without regard to case, as the list boxes of Windows do; names that differ only in case
// keep a fixed order among themselves.
class EntryItem final : public QListWidgetItem {
public:
    // The whole path in the tooltip: in a deep folder the list shows only part of it.
    explicit EntryItem(const QString& path) : QListWidgetItem(path) { setToolTip(path); }
    bool operator<(const QListWidgetItem& other) const override {
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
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
    setSortingEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWrapping(false);
}

QStringList TargetList::entries() const {
    QStringList result;
    result.reserve(count());
    for (int row = 0; row < count(); ++row) result.append(item(row)->text());
    return result;
}

void TargetList::addEntries(const QStringList& paths) {
    for (const QString& path : paths) addItem(new EntryItem(path));
    if (paths.isEmpty()) return;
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
