// The output folder: "Drive1", the mounted volumes; "Dir1", the folder list of the file managers
// users know: the chain of folders from the volume's root down to the output folder, open, and
// the output folder's own subfolders below it; and the output folder's path in full.
// A double-click (or Enter) on a folder of the list makes it the output folder, and so does Enter
// in the path field after a path has been typed or pasted there.
#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kestrin::app {

class OutputFolderPicker : public QObject {
    Q_OBJECT
public:
    // The three controls are made as children of `parent`, which lays them out.
    explicit OutputFolderPicker(QWidget* parent);

    QComboBox* driveList() const { return drive_; }
    QTreeWidget* folderList() const { return tree_; }
    QLineEdit* pathBox() const { return path_; }

    // The output folder, absolute and in the platform's notation ("/" or "C:\" at a root).
    QString folder() const { return folder_; }
    // Makes `folder` the output folder and shows its volume; false, and nothing changes, when it
    // is not a folder.
    bool setFolder(const QString& folder);

signals:
    void folderChanged(const QString& folder);
    // Enter in the path field on a folder that does not exist (or is not a folder): the note
    // that says so. The field shows the output folder again.
    void folderNotFound(const QString& note);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter in the path field: the typed folder, when it exists; otherwise folderNotFound.
    void typedFolderEntered();
    void showCurrentFolder();
    void driveChosen(int index);
    void folderActivated(QTreeWidgetItem* item);
    void selectDriveOf(const QString& folder);
    void showFolder();

    QComboBox* drive_;
    QLineEdit* path_;
    QTreeWidget* tree_;
    QString folder_;
};

}  // namespace kestrin::app
