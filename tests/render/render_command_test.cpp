// kestrin-cli render, run as the command line runs it: the picture, its size and highlight, and
// the exit codes.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#if defined(__linux__)
#include <sys/wait.h>
#endif

#include "jww/jww_file.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tests/support/system_files.h"
#include "tools/sample_drawing.h"

namespace kestrin::cli {
namespace {

using kestrin::testing::CliRun;
using kestrin::testing::RunCli;
using kestrin::testing::TemporaryFolder;

// Pixels of the default highlight colour, give or take the antialiasing.
int HighlightPixels(const QImage& picture) {
    // A picture that could not be loaded is null and has no rows, so it counts 0 as well. An
    // expected 0 therefore means something only beside a check of the exit code or the size.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The three channel distances from (255, 96, 0) are added up and the sum compared with
            // 60; the comparison binds before the conditional, so each pixel adds 1 or 0. (255,
            // 126, 20) is 30 + 20 = 50 away and counts, while white is 159 + 255 = 414 away and
            // does not.
            count += std::abs(qRed(p) - 255) + std::abs(qGreen(p) - 96) + std::abs(qBlue(p)) < 60 ? 1 : 0;
        }
    }
    return count;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder and its own copy
// of the drawing, and files written by one are not seen by another.
class RenderCommand : public ::testing::Test {
protected:
    // A failed assertion here is fatal, and GoogleTest then skips the test's body, so no test runs
    // against a drawing that was not written.
    void SetUp() override {
        // The name is outside ASCII, so the tests that render this drawing also carry such a path
        // through the command line.
        drawing_ = (folder_ / "サンプル図面.jww").string();
        jww::DrawingContext context;
        JwwData sample = tools::MakeSampleDrawing(600);
        ASSERT_TRUE(jww::WriteJwwFile(context, drawing_, sample, 600));
    }
    // Only builds the path; nothing is created, which lets the tests name files that must not
    // exist afterwards.
    std::string in(const std::string& name) const { return (folder_ / name).string(); }

    TemporaryFolder folder_;
    std::string drawing_;
};

// Renders one drawing plain, marked, as a result and with an exemption. The plain picture is the
// baseline: it holds no highlight colour of its own, so what the marked picture counts can come
// only from the marking.
TEST_F(RenderCommand, WritesAPngOfTheGivenSizeWithTheMarkedLayersHighlighted) {
    const std::string plain = in("plain.png"), marked = in("marked.png"), result = in("result.png");
    CliRun run = RunCli({"render", drawing_, "-o", plain, "--size", "320x200"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The picture goes to the file alone; standard output stays empty.
    EXPECT_EQ(run.out, "");
    const QImage plainImage(QString::fromStdString(plain));
    EXPECT_EQ(plainImage.size(), QSize(320, 200));
    EXPECT_EQ(HighlightPixels(plainImage), 0);

    run = RunCli({"render", drawing_, "-o", marked, "--size", "320x200", "--layers", "0:1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The lower limit is loose on purpose of the check: it asks that the highlight is plainly
    // there, not how many pixels the lines take.
    EXPECT_GT(HighlightPixels(QImage(QString::fromStdString(marked))), 20);

    // The same layer is marked, but with --result the picture shows no highlight.
    run = RunCli({"render", drawing_, "-o", result, "--size", "320x200", "--layers", "0:1", "--result"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(HighlightPixels(QImage(QString::fromStdString(result))), 0);

    // The default size, and an exemption that keeps the marked layer (0-1 is editable).
    run = RunCli({"render", drawing_, "-o", marked, "--layers", "0:1", "--exempt", "editable"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage exempted(QString::fromStdString(marked));
    // The path already holds the 320x200 picture from before, so this size shows both the default
    // and that the older file was replaced.
    EXPECT_EQ(exempted.size(), QSize(1600, 1200));
    EXPECT_EQ(HighlightPixels(exempted), 0);
}

TEST_F(RenderCommand, WritesAnSvgByItsExtension) {
    // The extension is in capitals, so it has to be recognised whatever its case.
    const std::string svg = in("picture.SVG");
    const CliRun run = RunCli({"render", drawing_, "-o", svg, "--size", "640x480"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = kestrin::testing::ReadFileBytes(svg);
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the XML declaration.
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 640 480\""), std::string::npos);
}

// Covers both ends of the command: input that is no drawing, then output that cannot be written.
// Each message begins with the path that caused it.
TEST_F(RenderCommand, AnUnreadableDrawingOrPictureGivesExitOne) {
    const std::string bad = in("bad.jww");
    kestrin::testing::WriteFileBytes(bad, "not a drawing");
    CliRun run = RunCli({"render", bad, "-o", in("bad.png")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, bad + ": Ｊｗｗ形式のファイルではありません（コード -1）\n");
    // The failed read must not leave a picture behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(in("bad.png")));

    // None of these folders exist, and the command is expected to report that rather than create
    // them.
    const std::string nowhere = in("no/such/folder/picture.png");
    run = RunCli({"render", drawing_, "-o", nowhere});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, nowhere + ": cannot be written\n");
}

// The picture is written as every output is: to a temporary file, then put in place.
TEST_F(RenderCommand, APictureReplacesWhatWasThereWholeAndNeverWritesThroughALink) {
    namespace fs = std::filesystem;
    // The output path is a link to another file in the same folder. Writing through it would
    // change the target; renaming a finished file over it changes only the link.
    const std::string target = in("elsewhere.png"), link = in("picture.png");
    kestrin::testing::WriteFileBytes(target, "keep me");
    if (!kestrin::testing::MakeSymbolicLink(target, link)) GTEST_SKIP() << "this system makes no symbolic link here";
    const CliRun run = RunCli({"render", drawing_, "-o", link, "--size", "64x48"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Had the link been opened for writing, the target would now hold PNG bytes.
    EXPECT_EQ(kestrin::testing::ReadFileBytes(target), "keep me");
    // The link is gone and an ordinary file stands in its place.
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(QImage(QString::fromStdString(link)).size(), QSize(64, 48));
    // No temporary file, recognised by its name's beginning, may be left once the picture is in
    // place.
    for (const auto& item : fs::directory_iterator(folder_.path())) {
        EXPECT_FALSE(item.path().filename().string().starts_with(".kestrin-")) << item.path();
    }
}

TEST_F(RenderCommand, PrintsNoneOfQtsNotesWhereNoRuntimeFolderIsSet) {
    // The program itself, as cron or a container starts it: without XDG_RUNTIME_DIR or a display.
    const std::filesystem::path errors = folder_ / "errors.txt";
    // QT_QPA_PLATFORM has to be removed too: the test program's main sets it when it is unset, and
    // a child process inherits it. The quotes keep each path one word for the shell, and standard
    // error goes to a file so that it can be compared.
    const std::string command = "env -u XDG_RUNTIME_DIR -u DISPLAY -u QT_QPA_PLATFORM '" KESTRIN_BIN_DIR
                                "/kestrin-cli' render '" + drawing_ + "' -o '" + (folder_ / "plan.png").string() +
                                "' 2>'" + errors.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(kestrin::testing::ReadFileBytes(errors), "");
    EXPECT_FALSE(QImage(QString::fromStdString((folder_ / "plan.png").string())).isNull());
}

#if defined(__linux__)
// The program draws from its render module, which lies beside it as the build and the
// installation put it; a program copied away from it says so, writes nothing, and its other
// commands, which never load Qt, still run.
TEST_F(RenderCommand, AProgramAwayFromItsRenderModuleSaysSoAndWritesNothing) {
    // The folder is new and receives nothing but the program, so there is no render module beside
    // it.
    const std::filesystem::path program = folder_ / "alone" / "kestrin-cli";
    // copy_file does not create folders, so the parent has to exist first.
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file(KESTRIN_BIN_DIR "/kestrin-cli", program);
    const std::filesystem::path errors = folder_ / "errors.txt";
    const std::filesystem::path picture = folder_ / "plan.png";
    const std::string render = "'" + program.string() + "' render '" + drawing_ + "' -o '" + picture.string() +
                               "' 2>'" + errors.string() + "'";
    const int status = std::system(render.c_str());
    // The value from system() is a wait status, not an exit code: an exit with 1 arrives as 256 on
    // Linux. WEXITSTATUS has a meaning only when the process ended normally, hence the fatal check
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // Looks for a part of the message, since the rest of the text is not fixed here; on failure
    // the whole of it is printed.
    EXPECT_NE(kestrin::testing::ReadFileBytes(errors).find("kestrin-cli-render.so cannot be loaded"), std::string::npos)
        << kestrin::testing::ReadFileBytes(errors);
    EXPECT_FALSE(std::filesystem::exists(picture));
    // The same copied program reads the same drawing, so the failure above belongs to rendering
    // and not to the copy.
    const std::string info = "'" + program.string() + "' info '" + drawing_ + "' > /dev/null";
    EXPECT_EQ(std::system(info.c_str()), 0);
}
#endif

// Exit code 2 stands for a command that is wrong as written, apart from the 1 given when a file
// cannot be read or written.
TEST_F(RenderCommand, UsageErrorsGiveExitTwoAndWriteNothing) {
    const std::string out = in("picture.png");
    // One command line per entry: first missing arguments, then output names without a supported
    // extension, sizes that are incomplete, zero, malformed or too large, a bad layer group,
    // --exempt and --result without --layers, an unknown exemption, and a selection that marks
    // every group from 0 to f.
    const std::vector<std::vector<std::string>> cases = {
        {"render"},
        {"render", drawing_},
        {"render", drawing_, "-o", in("picture.jpg")},
        {"render", drawing_, "-o", in("picture")},
        {"render", drawing_, "-o", out, "--size", "800"},
        {"render", drawing_, "-o", out, "--size", "0x600"},
        {"render", drawing_, "-o", out, "--size", "800x600x"},
        {"render", drawing_, "-o", out, "--size", "99999x10"},
        {"render", drawing_, "-o", out, "--layers", "g:1"},
        {"render", drawing_, "-o", out, "--exempt", "hidden"},
        {"render", drawing_, "-o", out, "--result"},
        {"render", drawing_, "-o", out, "--layers", "0:1", "--exempt", "sometimes"},
        {"render", drawing_, "-o", out, "--layers",
         "0:*,1:*,2:*,3:*,4:*,5:*,6:*,7:*,8:*,9:*,a:*,b:*,c:*,d:*,e:*,f:*"},
    };
    for (const auto& arguments : cases) {
        std::string line;
        for (const std::string& a : arguments) line += a + " ";
        // Names the command line in each failure message, as all cases share the same
        // expectations.
        SCOPED_TRACE(line);
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_FALSE(run.err.empty());
        // The cases share this path, and none may create it; a file left by one would also fail
        // the cases after it.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

}  // namespace
}  // namespace kestrin::cli
