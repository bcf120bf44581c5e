// Window core (no toolkit): what the controller reads from the main window and shows in it. Each
// front-end implements it over its own widgets; the controller owns none. Texts and entries are
// UTF-8, as the list shows them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "batch/output_path.h"
#include "desk/target_list_model.h"
#include "model/layer_selection.h"

namespace kestrin::desk {

// One line of the error report window: the file, and why it is there (its tooltip).
struct ReportedFile {
    std::string path;    // the entry that could not be read, or the output that could not be written
    std::string reason;  // the reader's message, or the system's error and the input it came from
    bool operator==(const ReportedFile&) const = default;
};

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // The target list shows the rows the core lists (desk/target_list_model.h) in their order;
    // it never sorts of its own. Each entry goes in at its row, in the order given.
    virtual void insertTargetEntries(const std::vector<ListedEntry>& entries) = 0;
    virtual void removeTargetEntry(std::size_t row) = 0;
    virtual void clearTargetEntries() = 0;
    // Highlights a row (none: no row), scrolled into view; the window does not report it back.
    virtual void highlightTargetEntry(std::optional<std::size_t> row) = 0;
    virtual void focusFileButton() = 0;
    // Raises the main window above the desktop's others and gives it the focus, as far as the
    // window system lets a program that the user is not working in; a minimized window is
    // restored.
    virtual void bringToFront() = 0;
    // Shows the "名前で指定" window (made the first time) in front of the main window.
    virtual void showNameView() = 0;

    // The layer grid and option boxes, and the save settings with the output folder.
    virtual SelectionBoxes selectionBoxes() const = 0;
    virtual batch::SaveSettings saveSettings() const = 0;
    // What the output folder's path field shows now: the output folder, or a path typed or
    // pasted there and not yet taken with Enter.
    virtual std::string outputFolderField() const = 0;
    // Moves the output folder; false, and nothing changes, when `folder` is not a folder.
    virtual bool setOutputFolder(const std::filesystem::path& folder) = 0;
    // Shows these boxes as they are given: a group box's row is not marked or cleared by it.
    virtual void setSelectionBoxes(const SelectionBoxes& boxes) = 0;
    // Shows the save mode and the text (the output folder goes by setOutputFolder), the boxes
    // linked as clicks link them.
    virtual void setSaveSettings(const batch::SaveSettings& save) = 0;

    virtual void setProgressMaximum(int maximum) = 0;
    virtual void setProgressValue(int value) = 0;
    // What the last run did, on the progress bar: `forms` are one text, longest first (the window
    // shows the first that fits), `toolTip` every count; both empty while a run works.
    virtual void showRunSummary(const std::vector<std::string>& forms, const std::string& toolTip) = 0;

    // While a run works the user can change nothing, start nothing and close nothing.
    virtual void setRunning(bool running) = 0;

    // The error report window: entries are appended to the window while it is open.
    virtual void addReadError(const ReportedFile& entry) = 0;
    virtual void addWriteError(const ReportedFile& output) = 0;
    // Shows the window when it lists anything; false when there is nothing to show.
    virtual bool showErrorReport() = 0;
    // Closes the window and discards its lists.
    virtual void discardErrorReport() = 0;
};

}  // namespace kestrin::desk
