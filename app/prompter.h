// The dialogs and message boxes the window asks the user through, behind one interface so that
// tests answer them without a screen.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrin::app {

class Prompter {
public:
    virtual ~Prompter() = default;
    // A refusal or a failure: exclamation icon, OK.
    virtual void warn(const QString& title, const QString& text) = 0;
    // A message without icon, OK.
    virtual void inform(const QString& title, const QString& text) = 0;
    // A question without icon, Yes and No; true for Yes.
    virtual bool ask(const QString& title, const QString& text) = 0;
    // The existing files chosen in an open dialog that allows several, each by its full path;
    // empty when the dialog was cancelled.
    virtual QStringList chooseFiles(const QString& title, const QString& filter) = 0;
    // Asks the desktop to open the file with its default application. Empty when the request was
    // made (whether the application then opens the file is not known here), otherwise what kept
    // the request from being made.
    virtual QString openFile(const QString& path) = 0;
};

}  // namespace kestrin::app
