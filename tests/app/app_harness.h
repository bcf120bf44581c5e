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
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <ostream>
#include <vector>

#include "app/error_report_window.h"
#include "app/kestrin_controller.h"
#include "app/main_window.h"
#include "app/prompter.h"
#include "app/startup.h"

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

struct Prompt {
    enum class Kind { warn, inform, ask };
    Kind kind;
    QString title;
    QString text;
};

// Records every message box and answers it at once; `whilePrompting` runs while the box would
// be on the screen, so a test sees what the user would see behind it.
class FakePrompter final : public Prompter {
public:
    std::vector<Prompt> prompts;
    std::function<void(const Prompt&)> whilePrompting;
    bool answer = true;  // Yes

    QStringList chosenFiles;  // what the dialog returns; empty: cancelled
    QString dialogTitle;
    QString dialogFilter;

    QStringList opened;
    QString openError;  // what keeps an open request from being made; empty: none

    void warn(const QString& title, const QString& text) override { record(Prompt::Kind::warn, title, text); }
    void inform(const QString& title, const QString& text) override { record(Prompt::Kind::inform, title, text); }
    bool ask(const QString& title, const QString& text) override {
        record(Prompt::Kind::ask, title, text);
        return answer;
    }
    QStringList chooseFiles(const QString& title, const QString& filter) override {
        dialogTitle = title;
        dialogFilter = filter;
        return chosenFiles;
    }
    QString openFile(const QString& path) override {
        opened.append(path);
        return openError;
    }

private:
    void record(Prompt::Kind kind, const QString& title, const QString& text) {
        prompts.push_back({kind, title, text});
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

    // Clicks "実　行" and waits until the run has ended. False when the run was refused.
    bool run() {
        QSignalSpy finished(&controller, &KestrinController::runFinished);
        click(QStringLiteral("Command6"));
        if (!controller.running()) return finished.count() > 0;
        return WaitUntil([&] { return finished.count() > 0; });
    }

    FakePrompter prompter;
    KestrinWindow window;
    KestrinController controller{window, prompter};
    QSignalSpy ended{&controller, &KestrinController::programEnded};
};

}  // namespace kestrin::app::testing
