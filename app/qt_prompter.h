// The window core's prompter in the real program: Qt's message boxes, its open dialogs for files
// and for a folder, and the desktop's way of opening a file.
#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QWidget>

#include "desk/prompter.h"

namespace kestrin::app {

// Sets up an open dialog for drawings: several existing files at once, the given title and
// filter, no initial folder. The filter's pattern matches names ending in jww in any case on
// every platform, as it does in the Windows dialog.
void ConfigureOpenDialog(QFileDialog& dialog, const QString& title, const QString& filter);

class QtPrompter final : public desk::Prompter {
public:
    // `parent` is the main window.
    explicit QtPrompter(QWidget* parent) : parent_(parent) {}

    void warn(const std::string& title, const std::string& text) override;
    void inform(const std::string& title, const std::string& text) override;
    bool informOfferingToStop(const std::string& title, const std::string& text,
                              const std::string& stopCaption) override;
    bool ask(const std::string& title, const std::string& text) override;
    std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) override;
    std::string chooseFolder(const std::string& title) override;
    std::string chooseFileToOpen(const std::string& title, const std::string& filter) override;
    std::string chooseFileToSave(const std::string& title, const std::string& filter,
                                 const std::string& extension) override;
    Result<void, std::string> openFile(const std::filesystem::path& file) override;

private:
    // A box belongs to the window it answers: the one the user works in when that is the main
    // window or one of its own windows (the error report after a double-click), the main window
    // otherwise. Closing the box brings back that window, not the main window in front of it.
    QWidget* boxParent() const;

    QPointer<QWidget> parent_;
};

}  // namespace kestrin::app
