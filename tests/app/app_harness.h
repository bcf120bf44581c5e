// The main window with its controller and a prompter that answers without a screen, and the
// helpers the window tests share.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <ostream>
#include <vector>

#include "app/error_report_window.h"
#include "app/main_window.h"
#include "app/qt_text.h"
#include "desk/main_window_controller.h"
#include "desk/prompter.h"
#include "desk/startup.h"

QT_BEGIN_NAMESPACE
// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << "{ ";
    for (const QString& text : texts) *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}
QT_END_NAMESPACE

namespace kestrin::app::testing {

using desk::StartupState;

struct Prompt {
    enum class Kind { warn, inform, ask };
    Kind kind;
    QString title;
    QString text;
};

// What the window shows as the window core's start-up: the output folder and the names.
inline StartupState Startup(const QString& outputFolder, const QStringList& names) {
    return StartupState{ToPath(outputFolder), ToUtf8(names)};
}

// Records every message box and answers it at once; `whilePrompting` runs while the box would
// be on the screen, so a test sees what the user would see behind it.
class FakePrompter final : public desk::Prompter {
public:
    std::vector<Prompt> prompts;
    std::function<void(const Prompt&)> whilePrompting;
    bool answer = true;  // Yes

    QStringList chosenFiles;  // what the dialog returns; empty: cancelled
    QString dialogTitle;
    QString dialogFilter;

    QString chosenFolder;  // what the folder dialog returns; empty: cancelled

    QStringList opened;
    QString openError;  // what keeps an open request from being made; empty: none

    void warn(const std::string& title, const std::string& text) override { record(Prompt::Kind::warn, title, text); }
    void inform(const std::string& title, const std::string& text) override {
        record(Prompt::Kind::inform, title, text);
    }
    bool ask(const std::string& title, const std::string& text) override {
        record(Prompt::Kind::ask, title, text);
        return answer;
    }
    std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) override {
        dialogTitle = ToQString(title);
        dialogFilter = ToQString(filter);
        return ToUtf8(chosenFiles);
    }
    std::string chooseFolder(const std::string& title) override {
        dialogTitle = ToQString(title);
        return ToUtf8(chosenFolder);
    }
    // What the single-file dialogs return; empty: cancelled.
    QString fileToOpen, fileToSave;
    std::string chooseFileToOpen(const std::string& title, const std::string& filter) override {
        dialogTitle = ToQString(title);
        dialogFilter = ToQString(filter);
        return ToUtf8(fileToOpen);
    }
    std::string chooseFileToSave(const std::string& title, const std::string& filter, const std::string&) override {
        dialogTitle = ToQString(title);
        dialogFilter = ToQString(filter);
        return ToUtf8(fileToSave);
    }
    Result<void, std::string> openFile(const std::filesystem::path& file) override {
        opened.append(ToQString(file));
        if (openError.isEmpty()) return {};
        return Failure(ToUtf8(openError));
    }

private:
    void record(Prompt::Kind kind, const std::string& title, const std::string& text) {
        prompts.push_back({kind, ToQString(title), ToQString(text)});
        if (whilePrompting) whilePrompting(prompts.back());
    }
};

// Waits, with the event loop running, until `done` holds or the time is up.
inline bool WaitUntil(const std::function<bool()>& done, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(5);
    }
    return true;
}

class AppHarness {
public:
    explicit AppHarness(const StartupState& startup = {}) {
        window.attach(controller);
        controller.load(startup);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A control of the main window by its name (control arrays: "CheckG0_3").
    template <class T = QWidget>
    T* find(const QString& name) const {
        for (T* widget : window.findChildren<T*>(name)) {
            if (widget->window() == &window) return widget;
        }
        ADD_FAILURE() << "no control " << name.toStdString();
        return nullptr;
    }
    // A control of the error report window, which must be open.
    template <class T = QWidget>
    T* findInReport(const QString& name) const {
        ErrorReportWindow* report = window.errorReport();
        if (report == nullptr) {
            ADD_FAILURE() << "the error report window is not open";
            return nullptr;
        }
        return report->findChild<T*>(name);
    }

    void click(const QString& name) { find<QAbstractButton>(name)->click(); }

    // The target list's entries as the window lists them.
    QStringList entries() const {
        QStringList rows;
        const auto* list = find<QListWidget>(QStringLiteral("List1"));
        for (int row = 0; row < list->count(); ++row) rows.append(list->item(row)->text());
        return rows;
    }

    // Clicks "実　行" and waits until the run has ended. False when the run was refused.
    bool run() {
        const int before = finished;
        click(QStringLiteral("Command6"));
        if (!controller.running()) return finished > before;
        // A run the run's thread refuses ends without `finished`.
        EXPECT_TRUE(WaitUntil([&] { return !controller.running(); })) << "the run did not end";
        return finished > before;
    }

    FakePrompter prompter;
    MainWindow window;
    int ended = 0;     // times the program was told to end
    int finished = 0;  // runs ended
    desk::MainWindowController controller{window, prompter, window.dispatcher(),
                                          desk::MainWindowController::Callbacks{[this] { ++ended; }, [this] { ++finished; }}};
};

}  // namespace kestrin::app::testing
