/*
 * Builds drawing bytes for the robustness tests and runs programs as child processes whose exit
 * code, signal and peak memory can be checked. Plain runs go through StartChild, which spawns, and
 * WaitChild, which reaps. A measured run starts this same executable again with an environment
 * variable set; the constructor below sees it, runs the real program and leaves its figures in a
 * report file that the caller reads back.
 */
#include "tests/robustness/robustness_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "jww/byte_writer.h"
#include "jww/header_section.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "tools/sample_drawing.h"

extern char** environ;

namespace {

constexpr const char* kPeakReportVariable = "KESTRIN_PEAK_REPORT";

// Started with KESTRIN_PEAK_REPORT=FILE in its environment, the test program is only the helper of
// RunChildMeasuringPeak: before anything else it runs its arguments in a child, writes the child's
// exit code, signal and peak resident set to FILE and ends.
__attribute__((constructor)) void RunAsPeakHelper(int argc, char** argv, char** envp) {
    (void)envp;
    const char* report = std::getenv(kPeakReportVariable);
    // An ordinary start of the tests returns here and goes on to main. The helper needs the
    // program to run in argv[1].
    if (report == nullptr || argc < 2) return;
    const pid_t child = ::fork();
    if (child == 0) {
        ::unsetenv(kPeakReportVariable);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // A signal may interrupt the wait, so EINTR retries. The usage filled in is that of this child
    // alone.
    while (child > 0 && ::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (FILE* out = std::fopen(report, "w")) {
        // RunChildMeasuringPeak reads these three numbers back in the same order. Exit code 1
        // gives "1 0 peak", a SIGKILL gives "-1 9 peak".
        std::fprintf(out, "%d %d %ld\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                     WIFSIGNALED(status) ? WTERMSIG(status) : 0, usage.ru_maxrss);
        std::fclose(out);
    }
    ::_exit(0);
}

}  // namespace

namespace kestrin::testing {

std::string Le16(std::uint32_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Low half first, each half low byte first: 700 is 0x02BC and becomes BC 02 00 00.
std::string Le32(std::uint32_t value) { return Le16(value & 0xFFFF) + Le16(value >> 16); }

std::string DefaultHeaderBytes(std::int32_t version) {
    JwwData drawing;
    ResetDrawing(drawing);
    std::string bytes;
    jww::ByteWriter out(bytes);
    jww::WriteHeader(out, drawing.header, version);
    return bytes;
}

std::string EncodedDrawing(JwwData drawing, std::int32_t version) {
    jww::ArchiveTagState tags;
    return jww::EncodeJwwDrawing(drawing, version, tags);
}

JwwData LargeSampleDrawing(std::int32_t version, int extraLines) {
    JwwData drawing = tools::MakeSampleDrawing(version, version >= 700);
    for (int i = 0; i < extraLines; ++i) {
        CDataSen line;
        line.common.penStyle = 1;
        line.common.penColor = 1;
        line.startX = i;
        line.endX = i + 0.5;
        line.endY = 10;
        AddObject(drawing.store.entities, line);
    }
    return drawing;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder, bool hidden) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        std::string name = item.path().filename().string();
        if (hidden || !name.starts_with(".")) names.push_back(std::move(name));
    }
    // Directory iteration has no set order, so tests can compare the result with a fixed list only
    // after sorting.
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path BuiltProgram(const std::string& name) { return std::filesystem::path(KESTRIN_BIN_DIR) / name; }

pid_t StartChild(const std::vector<std::string>& arguments, const std::string& outputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open of standard output: both streams then share one file offset and do not
    // overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    // The pointers borrow from `arguments`, which must outlive the spawn call.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // There is no PATH search, so the first argument must be a path. The child gets `environ` as
    // it is at this moment, and errors come back as the return value.
    const int error = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + arguments[0]);
    return child;
}

ChildResult WaitChild(pid_t child) {
    int status = 0;
    struct rusage usage {};
    // This reaps the child, so each pid can be waited for only once.
    while (::wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) throw std::runtime_error("wait4 failed");
    }
    ChildResult result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.peakMemoryKiB = usage.ru_maxrss;
    return result;
}

ChildResult RunChild(const std::vector<std::string>& arguments, const std::string& outputPath) {
    return WaitChild(StartChild(arguments, outputPath));
}

ChildResult RunChildMeasuringPeak(const std::vector<std::string>& arguments) {
    char reportTemplate[] = "/tmp/kestrin-peak-XXXXXX";
    const int fd = ::mkstemp(reportTemplate);
    if (fd < 0) throw std::runtime_error("cannot make a report file");
    ::close(fd);
    const std::string report = reportTemplate;
    // The helper's command line is this test program followed by the real command, which puts the
    // real program at argv[1].
    std::vector<std::string> helper{std::filesystem::read_symlink("/proc/self/exe").string()};
    helper.insert(helper.end(), arguments.begin(), arguments.end());
    ::setenv(kPeakReportVariable, report.c_str(), 1);
    // The variable is set only around this start; left set, it would turn later children of this
    // test program into helpers too.
    const pid_t child = StartChild(helper);
    ::unsetenv(kPeakReportVariable);
    // The helper's own result is dropped, because the measured program's figures are in the
    // report, complete once the helper has ended.
    WaitChild(child);
    ChildResult result;
    std::ifstream(report) >> result.exitCode >> result.signal >> result.peakMemoryKiB;
    std::filesystem::remove(report);
    return result;
}

// GCC announces sanitizers with macros, Clang through __has_feature. That test is nested because a
// preprocessor without __has_feature could not parse it in the same condition.
bool BuiltWithSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

}  // namespace kestrin::testing
