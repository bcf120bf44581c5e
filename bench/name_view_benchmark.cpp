// The "名前で指定" window filling for a 2,000-drawing target list, in the real Qt window over the
// window core: from "名前で指定…" to the names listed with their drawings (the headers read away
// from the window's thread, the rows put into the list), and to the object counts filled in (every
// drawing read whole). The drawings are the corpus's, copied over and over into a temporary
// folder; KESTRIN_NAME_LIST_COUNT changes the number. Any Qt platform:
//   QT_QPA_PLATFORM=offscreen build/bin/kestrin-bench-name-view [ROUNDS]
// Prints, for each round and then as the median, the milliseconds to the names and to the counts.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/main_window.h"
#include "app/name_choice_window.h"
#include "bench/corpus_files.h"
#include "desk/main_window_controller.h"
#include "desk/prompter.h"
#include "platform/file_access.h"

namespace {

namespace fs = std::filesystem;
using namespace kestrin;

class SilentPrompter final : public desk::Prompter {
public:
    void warn(const std::string&, const std::string&) override {}
    void inform(const std::string&, const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return true; }
    std::vector<std::string> chooseFiles(const std::string&, const std::string&) override { return {}; }
    Result<void, std::string> openFile(const std::filesystem::path&) override { return {}; }
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const char* count = std::getenv("KESTRIN_NAME_LIST_COUNT");
    const std::size_t wanted = count ? std::strtoul(count, nullptr, 10) : 2000;

    const std::vector<bench::LoadedFile> corpus = bench::LoadCorpusFiles();
    if (corpus.empty()) {
        std::fprintf(stderr, "kestrin-bench-name-view: the drawing corpus is missing\n");
        return 1;
    }
    const fs::path folder =
        fs::temp_directory_path() /
        ("kestrin-bench-name-view-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    std::vector<std::string> entries;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < wanted; ++i) {
        const bench::LoadedFile& file = corpus[i % corpus.size()];
        const fs::path path = folder / ("drawing-" + std::to_string(i) + ".jww");
        std::ofstream(path, std::ios::binary).write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
        entries.push_back(platform::PathToUtf8(path));
        bytes += file.bytes.size();
    }

    std::vector<double> toNames, toCounts;
    int rows = 0;
    for (int round = 0; round < rounds; ++round) {
        app::MainWindow window;
        SilentPrompter prompter;
        desk::MainWindowController controller(window, prompter, window.dispatcher());
        window.attach(controller);
        controller.load(desk::StartupState{{}, entries});
        window.show();
        QTest::qWait(50);

        QElapsedTimer timer;
        timer.start();
        window.openNameChoice();
        QTreeWidget& list = *window.nameChoice()->list();
        using Reading = desk::MainWindowController::NameReading;
        while (controller.nameReading() == Reading::names || list.topLevelItemCount() == 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        QCoreApplication::processEvents();  // the rows painted
        toNames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        while (controller.nameReading() != Reading::idle) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        QCoreApplication::processEvents();
        toCounts.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        rows = list.topLevelItemCount();
        std::printf("round %d: names listed %.0f ms, objects counted %.0f ms\n", round + 1, toNames.back(),
                    toCounts.back());
    }
    std::printf("%zu drawings (%.0f MB), %d names: names listed %.0f ms, objects counted %.0f ms (median of %d)\n",
                entries.size(), static_cast<double>(bytes) / 1e6, rows, Median(toNames), Median(toCounts), rounds);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
