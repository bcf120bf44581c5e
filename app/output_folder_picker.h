// The output folder: "Drive1", the mounted volumes, and "Dir1", the folders of the chosen volume
// with the output folder as its current one, its path shown above it.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QModelIndex;
class QTreeView;

namespace kestrin::app {

class OutputFolderPicker : public QWidget {
    Q_OBJECT
public:
    explicit OutputFolderPicker(QWidget* parent = nullptr);

    // The output folder, absolute and in the platform's notation ("/" or "C:\" at a root).
    QString folder() const { return folder_; }
    // Makes `folder` the output folder and shows its volume; false, and nothing changes, when it
    // is not a folder.
    bool setFolder(const QString& folder);

private:
    void driveChosen(int index);
    void folderChosen(const QModelIndex& index);
    void selectDriveOf(const QString& folder);
    void showCurrentFolder();
    void showPath();

    QComboBox* drive_;
    QLineEdit* path_;
    QTreeView* tree_;
    QFileSystemModel* model_;
    QString folder_;
    bool moving_ = false;  // the tree's current folder is being set from folder_
};

}  // namespace kestrin::app
