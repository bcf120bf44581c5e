// The Qt window's run and end, measured in the real window over the window core with its Qt
// dispatcher (any Qt platform; bench/window_throughput.sh runs it against kestrin-cli):
//   kestrin-bench-window run JOBS OUT FILE...   a run with layer 0-0 marked, from "実　行" to
//                                               the completion question, answered Yes
//   kestrin-bench-window end SLOW               "終　了" while the insight reads SLOW (a drawing
//                                               that takes seconds to read); prints the moment
//                                               of the click, so that the caller measures the
//                                               time to the process's end
//   kestrin-bench-window no JOBS OUT FILE...    a run answered No; prints the moment of the answer
//   kestrin-bench-window make-slow PATH         writes a 2 MiB drawing whose image inflates past
//                                               the reader's bound: seconds of reading, then refused
//   kestrin-bench-window drop FOLDER            FOLDER dropped on the list: the time to its
//                                               drawings listed, the event loop's longest pause
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <zlib.h>

#include "app/main_window.h"
#include "app/qt_text.h"
#include "desk/drawing_loader.h"
#include "desk/main_window_controller.h"
#include "desk/prompter.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "platform/file_access.h"

namespace {

using namespace kestrin;

// Seconds since the epoch, for a moment another process compares with its own clock.
double WallClock() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Answers without a screen: the completion question with `yes`, a reader's message with OK.
class AnsweringPrompter final : public desk::Prompter {
public:
    std::function<bool()> onQuestion;
    int messages = 0;

    void warn(const std::string& title, const std::string& text) override {
        std::fprintf(stderr, "refused: %s %s\n", title.c_str(), text.c_str());
        std::exit(2);
    }
    void inform(const std::string&, const std::string&) override { ++messages; }
    bool ask(const std::string&, const std::string&) override { return onQuestion(); }
    std::vector<std::string> chooseFiles(const std::string&, const std::string&) override { return {}; }
    Result<void, std::string> openFile(const std::filesystem::path&) override { return {}; }
};

// Counts the progress bar's repaints and the longest pause of the event loop, by a 5 ms timer.
class Watch : public QObject {
public:
    explicit Watch(QWidget& progressBar) {
        progressBar.installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] {
            longest_ = std::max(longest_, sinceLast_.restart());
        });
        timer_.setInterval(5);
    }
    void start() {
        repaints_ = 0;
        longest_ = 0;
        sinceLast_.start();
        timer_.start();
    }
    void stop() { timer_.stop(); }
    int repaints() const { return repaints_; }
    qint64 longestPause() const { return longest_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++repaints_;
        return false;
    }

private:
    QTimer timer_;
    QElapsedTimer sinceLast_;
    int repaints_ = 0;
    qint64 longest_ = 0;
};

std::string Le32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A gzip stream of `megabytes` MiB of zero bytes that never ends (no final block).
std::string EndlessGzipOfZeros(std::size_t megabytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1u << 20, '\0');
    std::string out, chunk(1u << 16, '\0');
    auto pump = [&](int flush) {
        do {
            stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.data(), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    for (std::size_t i = 0; i < megabytes; ++i) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        pump(Z_NO_FLUSH);
    }
    pump(Z_SYNC_FLUSH);
    deflateEnd(&stream);
    return out;
}

// An empty version 700 drawing whose one image, "slow.bmp.gz", inflates past 1 GiB.
int MakeSlowDrawing(const std::string& path) {
    JwwData drawing;
    ResetDrawing(drawing);
    jww::ArchiveTagState tags;
    std::string bytes = jww::EncodeJwwDrawing(drawing, 700, tags);
    bytes.resize(bytes.size() - 4);  // the image count, 0
    const std::string name = "slow.bmp.gz";
    const std::string stored = EndlessGzipOfZeros(1100);
    bytes += Le32(1) + static_cast<char>(name.size()) + name + Le32(static_cast<std::uint32_t>(stored.size())) + stored;
    if (!platform::ReplaceFileSafely(platform::PathFromUtf8(path), bytes)) return 2;
    QElapsedTimer timer;
    timer.start();
    const desk::DrawingRead read = desk::ReadDrawingFile(path);
    std::printf("slow drawing: %zu bytes, read in %.2f s, %s\n", bytes.size(),
                static_cast<double>(timer.nsecsElapsed()) / 1e9, read.drawing ? "read" : "refused");
    return read.drawing ? 1 : 0;
}

// A folder dropped on the shown window: walked off the window's thread, its drawings listed.
int MeasureDrop(const QString& folder) {
    AnsweringPrompter prompter;
    app::MainWindow window;
    desk::MainWindowController controller(window, prompter, window.dispatcher());
    window.attach(controller);
    Watch watch(*window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1")));
    window.show();
    QElapsedTimer drop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (controller.searchingFolders()) return;
        poll.stop();
        const double seconds = static_cast<double>(drop.nsecsElapsed()) / 1e9;
        // The watch's next tick counts the pause the listing made.
        QTimer::singleShot(50, &window, [&, seconds] {
            watch.stop();
            std::printf("window drop: %d drawings listed %.3f s after the drop; the event loop's longest pause %lld ms\n",
                        window.findChild<QListWidget*>(QStringLiteral("List1"))->count(), seconds,
                        static_cast<long long>(watch.longestPause()));
            QCoreApplication::exit(0);
        });
    });
    QTimer::singleShot(300, &window, [&] {
        watch.start();
        drop.start();
        controller.addDroppedFiles({app::ToUtf8(folder)});
        poll.start(1);
    });
    return QApplication::exec();
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kestrin-bench-window run|no JOBS OUT FILE... | end SLOW | make-slow PATH | drop FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "make-slow") return MakeSlowDrawing(argv[2]);
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) return Usage();
    const QString mode = arguments[1];
    if (mode == QStringLiteral("drop")) return MeasureDrop(arguments[2]);
    const bool ending = mode == QStringLiteral("end");
    if (!ending && (arguments.size() < 5 || (mode != QStringLiteral("run") && mode != QStringLiteral("no")))) {
        return Usage();
    }
    const unsigned jobs = ending ? 1 : arguments[2].toUInt();
    const QStringList files = arguments.mid(ending ? 2 : 4);

    AnsweringPrompter prompter;
    app::MainWindow window;
    desk::MainWindowController controller(
        window, prompter, window.dispatcher(),
        {[] { QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection); }, {}}, jobs);
    window.attach(controller);
    const QString out = ending ? QDir::tempPath() : arguments[3];
    controller.load(desk::StartupState{app::ToPath(out), app::ToUtf8(files)});
    window.findChild<QAbstractButton*>(QStringLiteral("CheckL0_0"))->click();
    Watch watch(*window.findChild<QProgressBar*>(QStringLiteral("ProgressBar1")));
    window.show();

    QElapsedTimer run;
    double clickMilliseconds = 0;
    if (ending) {
        // The slow drawing highlighted, its read under way when "終　了" is clicked.
        QTimer::singleShot(300, &window, [&] {
            window.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(0);
        });
        QTimer::singleShot(800, &window, [&] {
            std::printf("end clicked %.6f\n", WallClock());
            std::fflush(stdout);
            window.findChild<QAbstractButton*>(QStringLiteral("Command7"))->click();
        });
    } else {
        prompter.onQuestion = [&] {
            const double seconds = static_cast<double>(run.nsecsElapsed()) / 1e9;
            watch.stop();
            std::printf("window run: %zu files, %u jobs, %.3f s; the click %.1f ms; then the progress bar repainted %d "
                        "times, the event loop's longest pause %lld ms; %d messages\n",
                        static_cast<std::size_t>(files.size()), jobs, seconds, clickMilliseconds, watch.repaints(),
                        static_cast<long long>(watch.longestPause()), prompter.messages);
            if (mode == QStringLiteral("run")) {
                QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
                return true;
            }
            std::printf("answered no %.6f\n", WallClock());
            std::fflush(stdout);
            return false;
        };
        // The click checks the settings, the self-overwrite check included, before the run starts.
        QTimer::singleShot(300, &window, [&] {
            run.start();
            window.findChild<QAbstractButton*>(QStringLiteral("Command6"))->click();
            clickMilliseconds = static_cast<double>(run.nsecsElapsed()) / 1e6;
            watch.start();
        });
    }
    return QApplication::exec();
}
