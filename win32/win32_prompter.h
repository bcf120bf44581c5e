// Win32 front-end: the window core's prompter. The system's message boxes (MessageBoxW) with the
// icons and buttons of the Qt window's, a task dialog where a box offers a check box, the system's
// open dialog for several files and for a folder, and the program Windows associates with a file
// (ShellExecuteW "open").
#pragma once

#include <windows.h>

#include "desk/prompter.h"

namespace kestrin::win32 {

class Win32Prompter : public desk::Prompter {
public:
    // Boxes are owned by `owner`, or by the window of it that is active (the error report).
    explicit Win32Prompter(HWND owner) : owner_(owner) {}

    void warn(const std::string& title, const std::string& text) override;
    void inform(const std::string& title, const std::string& text) override;
    // A task dialog with its verification check box; the message box alone where the system's
    // common controls have no task dialog (they are older than version 6).
    bool informOfferingToStop(const std::string& title, const std::string& text,
                              const std::string& stopCaption) override;
    bool ask(const std::string& title, const std::string& text) override;
    std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) override;
    // The shell's item dialog picking folders (IFileOpenDialog, FOS_PICKFOLDERS).
    std::string chooseFolder(const std::string& title) override;
    std::string chooseFileToOpen(const std::string& title, const std::string& filter) override;
    std::string chooseFileToSave(const std::string& title, const std::string& filter,
                                 const std::string& extension) override;
    Result<void, std::string> openFile(const std::filesystem::path& file) override;

private:
    HWND boxOwner() const;

    HWND owner_;
};

// The open dialog's filter from "TEXT (PATTERN)": TEXT and its pattern, each closed by a NUL,
// and a NUL after the pair; the whole text as its pattern where there are no parentheses.
std::wstring OpenDialogFilter(const std::wstring& filter);

// The files an open dialog for several files returned in `buffer`: one full path, or the folder
// followed by the names in it, each closed by a NUL, the last by two.
std::vector<std::wstring> ChosenFiles(const wchar_t* buffer);

}  // namespace kestrin::win32
