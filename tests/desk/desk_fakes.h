// The window core driven with no window: a view over plain lists, a prompter that answers at
// once, and a dispatcher whose posted work runs when the test lets the "window's thread" (the
// test's own) take it, as an event loop would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "desk/dispatcher.h"
#include "desk/main_window_view.h"
#include "desk/prompter.h"
#include "desk/timer.h"
#include "platform/file_access.h"

namespace kestrin::desk::testing {

class FakeDispatcher final : public Dispatcher {
public:
    void post(std::function<void()> work) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
        ++posts_;
        posted_.notify_all();
    }

    // Runs the work posted so far, in order, on the calling thread; work it posts waits for the
    // next call. Returns how much ran.
    std::size_t runPosted() {
        std::deque<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(queue_);
        }
        for (auto& work : now) work();
        return now.size();
    }

    // Runs posted work as it comes until `done` holds; false when it has not within the time.
    bool runUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (runPosted() > 0) continue;
            std::unique_lock lock(mutex_);
            if (!posted_.wait_until(lock, end, [&] { return !queue_.empty(); })) return done();
        }
        return true;
    }

    std::size_t posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> queue_;
    std::size_t posts_ = 0;
};

// Timers that fire when the test says: each remembers whether it waits and for how long.
class FakeTimers final : public Timers {
public:
    struct State {
        std::function<void()> fired;
        std::optional<int> waiting;  // the milliseconds of the wait in progress
    };
    class FakeTimer final : public Timer {
    public:
        explicit FakeTimer(std::shared_ptr<State> state) : state_(std::move(state)) {}
        ~FakeTimer() override { state_->waiting.reset(); }
        void start(int milliseconds) override { state_->waiting = milliseconds; }
        void stop() override { state_->waiting.reset(); }

    private:
        std::shared_ptr<State> state_;
    };

    std::unique_ptr<Timer> make(std::function<void()> fired) override {
        timers.push_back(std::make_shared<State>(State{std::move(fired), std::nullopt}));
        return std::make_unique<FakeTimer>(timers.back());
    }
    // Fires every timer that waits; how many did.
    int fireAll() {
        int count = 0;
        for (const auto& timer : timers) {
            if (!timer->waiting) continue;
            timer->waiting.reset();
            timer->fired();
            ++count;
        }
        return count;
    }
    std::optional<int> waiting(std::size_t timer = 0) const { return timers.at(timer)->waiting; }

    std::vector<std::shared_ptr<State>> timers;
};

struct Prompt {
    enum class Kind { warn, inform, ask };
    Kind kind;
    std::string title;
    std::string text;
};

// Records every message box and answers it at once; `whilePrompting` runs while the box would
// be on the screen, so a test sees what the user would see behind it.
class FakePrompter final : public Prompter {
public:
    std::vector<Prompt> prompts;
    std::function<void(const Prompt&)> whilePrompting;
    bool answer = true;  // Yes

    std::vector<std::string> chosenFiles;  // what the dialog returns; empty: cancelled
    std::string dialogTitle, dialogFilter;

    std::string chosenFolder;  // what the folder dialog returns; empty: cancelled
    std::string folderDialogTitle;
    std::string fileToSave;  // what the save dialog returns; empty: cancelled
    std::string saveTitle, saveFilter, saveExtension;

    std::vector<std::filesystem::path> opened;
    std::string openError;  // what keeps an open request from being made; empty: none

    void warn(const std::string& title, const std::string& text) override { record(Prompt::Kind::warn, title, text); }
    void inform(const std::string& title, const std::string& text) override {
        record(Prompt::Kind::inform, title, text);
    }
    // Ticks the box "stop showing these" at the `stopAt`-th box that offers it (1-based; 0: never).
    int stopAt = 0;
    int offersToStop = 0;
    std::string stopCaption;
    bool informOfferingToStop(const std::string& title, const std::string& text,
                              const std::string& caption) override {
        record(Prompt::Kind::inform, title, text);
        stopCaption = caption;
        return ++offersToStop == stopAt;
    }
    bool ask(const std::string& title, const std::string& text) override {
        record(Prompt::Kind::ask, title, text);
        return answer;
    }
    std::vector<std::string> chooseFiles(const std::string& title, const std::string& filter) override {
        dialogTitle = title;
        dialogFilter = filter;
        return chosenFiles;
    }
    std::string chooseFolder(const std::string& title) override {
        folderDialogTitle = title;
        return chosenFolder;
    }
    // What the single-file dialogs return; empty: cancelled.
    std::string fileToOpen;
    std::string chooseFileToOpen(const std::string& title, const std::string& filter) override {
        dialogTitle = title;
        dialogFilter = filter;
        return fileToOpen;
    }
    std::string chooseFileToSave(const std::string& title, const std::string& filter,
                                 const std::string& extension) override {
        saveTitle = title;
        saveFilter = filter;
        saveExtension = extension;
        return fileToSave;
    }
    Result<void, std::string> openFile(const std::filesystem::path& file) override {
        opened.push_back(file);
        if (openError.empty()) return {};
        return Failure(openError);
    }

private:
    void record(Prompt::Kind kind, const std::string& title, const std::string& text) {
        prompts.push_back({kind, title, text});
        if (whilePrompting) whilePrompting(prompts.back());
    }
};

// The main window as plain values: the list's rows as the core lists them, the error report
// window as two lists and whether it is shown.
class FakeView final : public MainWindowView {
public:
    std::vector<std::string> entries;
    std::optional<std::size_t> selected;
    SelectionBoxes boxes;
    batch::SaveSettings settings;
    std::optional<std::string> typedFolder;  // typed into the path field and not taken yet
    int progressMaximum = 100;
    int progressValue = 0;
    std::vector<int> progressShown;  // every value the progress bar took during a run
    bool isRunning = false;
    int fileButtonFocused = 0;
    int broughtToFront = 0;
    int nameViewShown = 0;
    std::vector<ReportedFile> readErrors, writeErrors;
    bool reportShown = false;
    std::vector<std::string> summary;  // the run's summary, longest form first
    std::string summaryToolTip;

    void insertTargetEntries(const std::vector<ListedEntry>& listed) override {
        for (const ListedEntry& entry : listed) {
            entries.insert(entries.begin() + static_cast<long>(entry.row), entry.entry);
        }
    }
    void removeTargetEntry(std::size_t row) override {
        entries.erase(entries.begin() + static_cast<long>(row));
        selected.reset();
    }
    void clearTargetEntries() override {
        entries.clear();
        selected.reset();
    }
    void highlightTargetEntry(std::optional<std::size_t> row) override { selected = row; }
    void focusFileButton() override { ++fileButtonFocused; }
    void bringToFront() override { ++broughtToFront; }
    void showNameView() override { ++nameViewShown; }
    SelectionBoxes selectionBoxes() const override { return boxes; }
    batch::SaveSettings saveSettings() const override { return settings; }
    std::string outputFolderField() const override { return typedFolder.value_or(settings.folder); }
    bool setOutputFolder(const std::filesystem::path& folder) override {
        std::error_code error;
        if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
        settings.folder = platform::PathToUtf8(std::filesystem::absolute(folder, error));
        typedFolder.reset();
        return true;
    }
    void setSelectionBoxes(const SelectionBoxes& shown) override { boxes = shown; }
    void setSaveSettings(const batch::SaveSettings& save) override {
        settings.newName = save.newName;
        settings.prefix = save.prefix;
        settings.text = save.text;
    }
    void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
    void setProgressValue(int value) override {
        progressValue = value;
        if (isRunning) progressShown.push_back(value);
    }
    void setRunning(bool running) override { isRunning = running; }
    void showRunSummary(const std::vector<std::string>& forms, const std::string& toolTip) override {
        summary = forms;
        summaryToolTip = toolTip;
    }
    void addReadError(const ReportedFile& entry) override { readErrors.push_back(entry); }
    void addWriteError(const ReportedFile& output) override { writeErrors.push_back(output); }
    bool showErrorReport() override {
        if (readErrors.empty() && writeErrors.empty()) return false;
        reportShown = true;
        return true;
    }
    void discardErrorReport() override {
        readErrors.clear();
        writeErrors.clear();
        reportShown = false;
    }
};

}  // namespace kestrin::desk::testing
