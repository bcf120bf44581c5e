#include "app/output_folder_picker.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace kestrin::app {
namespace {

QString DriveText(const QStorageInfo& volume) {
    const QString root = QDir::toNativeSeparators(volume.rootPath());
    const QString name = volume.displayName();
    if (name.isEmpty() || name == volume.rootPath()) return root;
    return root + QStringLiteral("  [") + name + QStringLiteral("]");
}

}  // namespace

OutputFolderPicker::OutputFolderPicker(QWidget* parent) : QWidget(parent) {
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("Drive1"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady()) drive_->addItem(DriveText(volume), volume.rootPath());
    }

    // Read-only and scrollable, so that a long path can be read in full.
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("Dir1Path"));
    path_->setReadOnly(true);

    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);

    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("Dir1"));
    tree_->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column) tree_->hideColumn(column);
    tree_->setHeaderHidden(true);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(drive_);
    layout->addWidget(path_);
    layout->addWidget(tree_, 1);

    connect(drive_, &QComboBox::activated, this, &OutputFolderPicker::driveChosen);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { folderChosen(current); });
    // The model fills its folders in the background; keep the output folder in view as its
    // parents arrive.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (QDir::fromNativeSeparators(folder_).startsWith(loaded)) tree_->scrollTo(tree_->currentIndex());
    });
}

bool OutputFolderPicker::setFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) return false;
    folder_ = QDir::toNativeSeparators(QDir(folder).absolutePath());
    showPath();
    selectDriveOf(folder_);
    showCurrentFolder();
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

void OutputFolderPicker::folderChosen(const QModelIndex& index) {
    if (moving_ || !index.isValid()) return;
    folder_ = QDir::toNativeSeparators(model_->filePath(index));
    showPath();
}

void OutputFolderPicker::showPath() {
    path_->setText(folder_);
    path_->setCursorPosition(static_cast<int>(folder_.size()));  // the folder's own name in view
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

void OutputFolderPicker::showCurrentFolder() {
    moving_ = true;
    const QString root = drive_->currentData().toString();
    const QString folder = QDir::fromNativeSeparators(folder_);
    model_->setRootPath(root);
    tree_->setRootIndex(model_->index(root));
    const QModelIndex current = model_->index(folder);
    tree_->setCurrentIndex(current);
    tree_->scrollTo(current);
    moving_ = false;
}

}  // namespace kestrin::app
