#include "app/output_folder_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

#include "app/qt_text.h"
#include "desk/output_folder.h"

namespace kestrin::app {
namespace {

constexpr int kPathRole = Qt::UserRole;

QString DriveText(const QStorageInfo& volume) {
    const QString root = QDir::toNativeSeparators(volume.rootPath());
    const QString name = volume.displayName();
    if (name.isEmpty() || name == volume.rootPath()) return root;
    return root + QStringLiteral("  [") + name + QStringLiteral("]");
}

}  // namespace

OutputFolderPicker::OutputFolderPicker(QWidget* parent) : QObject(parent) {
    drive_ = new QComboBox(parent);
    drive_->setObjectName(QStringLiteral("Drive1"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Files mounted over others (as containers do) are volumes too, but hold no folders.
        if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
            drive_->addItem(DriveText(volume), volume.rootPath());
        }
    }

    // Scrollable, so that a long path can be read in full, and editable: a path typed or pasted
    // (from Explorer's address bar, say) becomes the output folder on Enter.
    path_ = new QLineEdit(parent);
    path_->setObjectName(QStringLiteral("Dir1Path"));
    path_->installEventFilter(this);

    tree_ = new QTreeWidget(parent);
    tree_->setObjectName(QStringLiteral("Dir1"));
    tree_->setColumnCount(1);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setIndentation(12);
    // The chain is always open: no expand or collapse arrows.
    tree_->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);

    connect(drive_, &QComboBox::activated, this, &OutputFolderPicker::driveChosen);
    connect(tree_, &QTreeWidget::itemActivated, this, &OutputFolderPicker::folderActivated);
    connect(path_, &QLineEdit::returnPressed, this, &OutputFolderPicker::typedFolderEntered);
}

void OutputFolderPicker::typedFolderEntered() {
    const desk::TypedFolderEntered entered = desk::EnterTypedFolder(ToUtf8(path_->text()), ToPath(folder_));
    if (!entered.folder.empty() && setFolder(ToQString(entered.folder))) return;
    showCurrentFolder();
    emit folderNotFound(ToQString(entered.note));
}

void OutputFolderPicker::showCurrentFolder() {
    path_->setText(folder_);
    path_->setCursorPosition(static_cast<int>(folder_.size()));  // a long path shows its end
}

bool OutputFolderPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == path_) {
        // Escape, or leaving the field for another control, takes back what was typed: the field
        // never shows a folder the run would not write into. Switching to another window (to
        // copy a path) keeps it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            showCurrentFolder();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) showCurrentFolder();
        }
    }
    return QObject::eventFilter(watched, event);
}

bool OutputFolderPicker::setFolder(const QString& folder) {
    const std::filesystem::path normalised = desk::NormalisedFolder(ToPath(folder));
    if (normalised.empty()) return false;
    folder_ = ToQString(normalised);
    showCurrentFolder();
    path_->setToolTip(folder_);
    selectDriveOf(folder_);
    showFolder();
    emit folderChanged(folder_);
    return true;
}

void OutputFolderPicker::driveChosen(int index) {
    // A volume that cannot be read leaves the folder where it was, while the list shows the new
    // volume.
    const QString root = drive_->itemData(index).toString();
    const QStorageInfo volume(root);
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isReadable()) return;
    setFolder(root);
}

void OutputFolderPicker::folderActivated(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    const QString path = item->data(0, kPathRole).toString();
    // The list is rebuilt around the new folder once the activation has been handled; a folder
    // that has gone meanwhile leaves everything as it is.
    QMetaObject::invokeMethod(this, [this, path] { setFolder(path); }, Qt::QueuedConnection);
}

void OutputFolderPicker::selectDriveOf(const QString& folder) {
    const QString root = QStorageInfo(folder).rootPath();
    int index = drive_->findData(root);
    if (index < 0) {
        drive_->addItem(DriveText(QStorageInfo(root)), root);
        index = drive_->count() - 1;
    }
    drive_->setCurrentIndex(index);
}

void OutputFolderPicker::showFolder() {
    const QIcon open = tree_->style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = tree_->style()->standardIcon(QStyle::SP_DirClosedIcon);
    tree_->clear();

    // The chain open, each folder under the one before; the subfolders under the last.
    QTreeWidgetItem* current = nullptr;
    QTreeWidgetItem* outputFolder = nullptr;
    for (const desk::FolderRow& row : desk::FolderRows(ToPath(folder_))) {
        QTreeWidgetItem* parent = row.open ? current : outputFolder;
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
        const QString path = ToQString(row.folder);
        item->setText(0, ToQString(row.name));
        item->setIcon(0, row.open ? open : closed);
        item->setData(0, kPathRole, path);
        item->setToolTip(0, path);
        if (row.open) current = outputFolder = item;
    }
    tree_->expandAll();
    tree_->setCurrentItem(current);
    tree_->scrollToItem(current, QAbstractItemView::PositionAtCenter);
}

}  // namespace kestrin::app
