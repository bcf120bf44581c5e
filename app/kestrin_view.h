// What the controller reads from the main window and shows in it. The window implements it over
// its widgets; the controller owns none.
#pragma once

#include <QString>
#include <QStringList>

#include "batch/output_path.h"
#include "model/layer_selection.h"

namespace kestrin::app {

class KestrinView {
public:
    virtual ~KestrinView() = default;

    // The target list, in its sorted order.
    virtual QStringList targetEntries() const = 0;
    virtual void addTargetEntries(const QStringList& paths) = 0;
    virtual void removeSelectedTargetEntries() = 0;
    virtual void clearTargetEntries() = 0;
    virtual void selectTargetEntry(int row) = 0;
    virtual void focusFileButton() = 0;

    // The layer grid and option boxes, and the save settings with the output folder.
    virtual SelectionBoxes selectionBoxes() const = 0;
    virtual batch::SaveSettings saveSettings() const = 0;
    // Moves the output folder; false, and nothing changes, when `folder` is not a folder.
    virtual bool setOutputFolder(const QString& folder) = 0;

    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;

    // While a run works the user can change nothing, start nothing and close nothing.
    virtual void setRunning(bool running) = 0;

    // The error report window: entries are appended to the window while it is open.
    virtual void addReadError(const QString& entryPath) = 0;
    virtual void addWriteError(const QString& outputPath) = 0;
    // Shows the window when it lists anything; false when there is nothing to show.
    virtual bool showErrorReport() = 0;
    // Closes the window and discards its lists.
    virtual void discardErrorReport() = 0;
};

}  // namespace kestrin::app
