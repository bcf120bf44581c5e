// `kestrin-cli render` to SVG, which every build has: the picture of every corpus drawing, the
// marked layers' objects in the highlight colour or left out, and a picture that cannot be
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/svg_render_command.h"
#include "jww/jww_file.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tools/sample_drawing.h"

namespace kestrin::cli {
namespace {

using kestrin::testing::CliRun;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::RunCli;
using kestrin::testing::TemporaryFolder;

// Renders drawings to SVG and searches the files as text, with this colour as the sign that a
// layer was marked. Two tests go through RunCli as a user would; the last fills in the options
// itself and calls RunSvgRender, so that the SVG-only renderer is tested in whichever build runs
// it. Output files are reused between runs, so each is read before the next render.
constexpr std::string_view kHighlight = "#ff6000";

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(RenderSvg, EveryCorpusDrawingBecomesAPicture) {
    const auto corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    for (const auto& entry : corpus) {
        SCOPED_TRACE(entry.name);
        const std::string out = (folder / "picture.svg").string();
        // "0:*" marks every layer of group 0.
        const CliRun run = RunCli({"render", entry.path.string(), "-o", out, "--size", "800x600", "--layers", "0:*"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string svg = ReadFileBytes(out);
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
        EXPECT_TRUE(Has(svg, "viewBox=\"0 0 800 600\""));
        // Either element will do, since a drawing may hold only lines or only texts.
        EXPECT_TRUE(Has(svg, "<polyline") || Has(svg, "<text")) << "something is drawn";
        // The closing tag at the very end shows that the file was written through to its end.
        EXPECT_TRUE(svg.ends_with("</svg>\n"));
    }
}

TEST(RenderSvg, MarkedLayersShowInTheHighlightOrAreLeftOut) {
    TemporaryFolder folder;
    const std::string drawing = (folder / "plan.jww").string();
    jww::DrawingContext context;
    JwwData sample = tools::MakeSampleDrawing(600);
    ASSERT_TRUE(jww::WriteJwwFile(context, drawing, sample, 600));
    // The capital extension must choose SVG just as the small one does.
    const std::string out = (folder / "plan.SVG").string();

    ASSERT_EQ(RunCli({"render", drawing, "-o", out}).exitCode, 0);
    // Without marked layers the colour is absent, so finding it after the next run proves the
    // marking.
    EXPECT_FALSE(Has(ReadFileBytes(out), kHighlight));
    ASSERT_EQ(RunCli({"render", drawing, "-o", out, "--layers", "0:2"}).exitCode, 0);
    EXPECT_TRUE(Has(ReadFileBytes(out), kHighlight));
    ASSERT_EQ(RunCli({"render", drawing, "-o", out, "--layers", "0:2", "--result"}).exitCode, 0);
    // With --result the marked layer is left out, not coloured.
    EXPECT_FALSE(Has(ReadFileBytes(out), kHighlight));

    const std::string nowhere = (folder / "no" / "such" / "picture.svg").string();
    // No folder is made for the picture, so the write fails with 1, while the zero width below is
    // a usage error with 2.
    const CliRun failed = RunCli({"render", drawing, "-o", nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, nowhere + ": cannot be written\n");
    EXPECT_EQ(RunCli({"render", drawing, "-o", out, "--size", "0x10"}).exitCode, 2);
}

// The render of a build with no painter (no Qt, not Windows) refuses PNG pictures.
TEST(RenderSvg, TheSvgOnlyRenderRefusesPngAndWritesSvg) {
    TemporaryFolder folder;
    const std::string drawing = (folder / "plan.jww").string();
    jww::DrawingContext context;
    JwwData sample = tools::MakeSampleDrawing(700);
    ASSERT_TRUE(jww::WriteJwwFile(context, drawing, sample, 700));
    std::ostringstream out, err;
    RenderCommandOptions options;
    options.input = drawing;
    options.output = (folder / "plan.png").string();
    // Refused as a usage error because of the extension alone; the drawing itself is good, as the
    // second call shows.
    EXPECT_EQ(RunSvgRender(options, out, err), 2);
    // The error stream is not cleared between the calls, so its whole text is compared here,
    // before the second one.
    EXPECT_EQ(err.str(), "kestrin-cli: this kestrin-cli writes .svg pictures only: " + options.output + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "plan.png"));

    // Reuses the same options with a new extension; the layers take the same text as --layers on
    // the command line.
    options.output = (folder / "plan.svg").string();
    options.layers = "0:2";
    EXPECT_EQ(RunSvgRender(options, out, err), 0);
    EXPECT_TRUE(Has(ReadFileBytes(options.output), kHighlight));
}

}  // namespace
}  // namespace kestrin::cli
