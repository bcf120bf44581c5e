// Window core (no toolkit): the dialogs and message boxes the window asks the user through.
// Texts are UTF-8; each front-end shows them with its own boxes, and tests answer them with no
// screen at all.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.h"

namespace kestrin::desk {

class Prompter {
public:
    virtual ~Prompter() = default;
    // A refusal or a failure: exclamation icon, OK.
    virtual void warn(const std::string& title, const std::string& text) = 0;
    // A message without icon, OK.
    virtual void inform(const std::string& title, const std::string& text) = 0;
    // The same with a check box captioned `stopCaption` below the text; true when the user
    // ticked it. A prompter without such a box shows the message alone.
    virtual bool informOfferingToStop(const std::string& title, const std::string& text,
                                      const std::string& stopCaption) {
        (void)stopCaption;
        inform(title, text);
        return false;
    }
    // A question without icon, Yes and No; true for Yes.
    virtual bool ask(const std::string& title, const std::string& text) = 0;
    // The existing files chosen in an open dialog that allows several, each by its full path in
    // the system's notation; empty when the dialog was cancelled.
    virtual std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) = 0;
    // An existing folder chosen in a dialog, by its full path in the system's notation; empty when
    // the dialog was cancelled. A prompter without such a dialog answers cancelled.
    virtual std::string chooseFolder(const std::string& title) {
        (void)title;
        return {};
    }
    // One existing file chosen in an open dialog, by its full path; empty when cancelled. A
    // prompter without such a dialog answers cancelled.
    virtual std::string chooseFileToOpen(const std::string& title, const std::string& filter) {
        (void)title, (void)filter;
        return {};
    }
    // The file named in a save dialog, by its full path; the dialog adds `extension` (".kestrin")
    // to a name typed without one and asks before an existing file is replaced. Empty when
    // cancelled; a prompter without such a dialog answers cancelled.
    virtual std::string chooseFileToSave(const std::string& title, const std::string& filter,
                                         const std::string& extension) {
        (void)title, (void)filter, (void)extension;
        return {};
    }
    // Asks the desktop to open the file with its default application. Succeeds when the request
    // was made (whether the application then opens the file is not known here); otherwise the
    // message that says the request could not be made.
    virtual Result<void, std::string> openFile(const std::filesystem::path& file) = 0;
};

}  // namespace kestrin::desk
