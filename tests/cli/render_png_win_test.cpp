// `kestrin-cli.exe render` to PNG, painted by GDI+: the picture's size, the marked layers in the
// highlight colour or left out, and a picture that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "jww/jww_file.h"
#include "render_gdiplus/gdiplus_scene_painter.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tools/sample_drawing.h"

namespace kestrin::cli {
namespace {

using kestrin::testing::CliRun;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::RunCli;
using kestrin::testing::TemporaryFolder;

// Renders sample drawings to PNG and reads the files back: BigEndianAt takes width and height from
// the header, and HighlightedPixels decodes the picture to count one colour. The three renders of
// the first test write to the same path, so each result is read before the next run. The second
// test covers a folder that does not exist and a size that is refused.
std::uint32_t BigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The cast keeps a byte of 0x80 or more from turning negative and filling the upper bits. The
    // bytes 00 00 01 2C give 1 * 256 + 44 = 300.
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// How many pixels of the PNG picture have the highlight colour (255, 96, 0).
int HighlightedPixels(const std::string& png) {
    // Declared before the bitmap so that it ends after it; GDI+ must stay started while any of its
    // objects live.
    const render_gdiplus::GdiplusSession gdiplus;
    IStream* stream = nullptr;
    // TRUE lets the stream free its memory block on its last release.
    if (!gdiplus.ok() || CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK) return -1;
    ULONG written = 0;
    stream->Write(png.data(), static_cast<ULONG>(png.size()), &written);
    LARGE_INTEGER start{};
    // Writing leaves the position at the end, so the decoder would find no data without going back
    // to the start.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    // Stays -1 when the picture cannot be decoded, so a test that expects 0 highlighted pixels
    // fails on a broken file instead of passing.
    int highlighted = -1;
    {
        // The inner block destroys the bitmap before the stream is released, as GDI+ may read from
        // the stream for as long as the bitmap exists.
        const std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
        if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) {
            highlighted = 0;
            Gdiplus::Color c;
            for (UINT y = 0; y < bitmap->GetHeight(); ++y) {
                for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
                    bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
                    // Counts exact matches only; a pixel blended with its neighbours is left out.
                    highlighted += c.GetR() == 255 && c.GetG() == 96 && c.GetB() == 0 ? 1 : 0;
                }
            }
        }
    }
    stream->Release();
    return highlighted;
}

TEST(RenderPngWindows, ThePictureHasItsSizeAndShowsTheMarkedLayers) {
    TemporaryFolder folder;
    const std::string drawing = (folder / "plan.jww").string();
    jww::DrawingContext context;
    JwwData sample = tools::MakeSampleDrawing(600);
    ASSERT_TRUE(jww::WriteJwwFile(context, drawing, sample, 600));
    // A Japanese name, as the command line gives it: UTF-8.
    const std::u8string name = (folder.path() / std::filesystem::path(u8"図面.PNG")).u8string();
    // Copies the UTF-8 bytes from char8_t to the plain char string the arguments use. The
    // extension is in capitals, which must still choose PNG.
    const std::string out(name.begin(), name.end());

    ASSERT_EQ(RunCli({"render", drawing, "-o", out, "--size", "300x200"}).exitCode, 0);
    const std::string plain = ReadFileBytes(out);
    // The height field ends at byte 24, so the reads at 16 and 20 below stay inside the data.
    ASSERT_GT(plain.size(), 24u);
    EXPECT_EQ(plain.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(BigEndianAt(plain, 16), 300u);
    EXPECT_EQ(BigEndianAt(plain, 20), 200u);
    // The sample itself shows none of the highlight colour, so the pixels found in the next run
    // come from the marking.
    EXPECT_EQ(HighlightedPixels(plain), 0);

    ASSERT_EQ(RunCli({"render", drawing, "-o", out, "--size", "300x200", "--layers", "0:2"}).exitCode, 0);
    EXPECT_GT(HighlightedPixels(ReadFileBytes(out)), 20);
    // The same layer with --result is left out of the picture, and the highlight goes with it.
    ASSERT_EQ(RunCli({"render", drawing, "-o", out, "--size", "300x200", "--layers", "0:2", "--result"}).exitCode, 0);
    EXPECT_EQ(HighlightedPixels(ReadFileBytes(out)), 0);
}

TEST(RenderPngWindows, APictureThatCannotBeWrittenIsAFailure) {
    TemporaryFolder folder;
    const std::string drawing = (folder / "plan.jww").string();
    jww::DrawingContext context;
    JwwData sample = tools::MakeSampleDrawing(700);
    ASSERT_TRUE(jww::WriteJwwFile(context, drawing, sample, 700));
    // The parent folders do not exist and the command is not expected to make them.
    const std::string nowhere = (folder / "no" / "such" / "picture.png").string();
    const CliRun failed = RunCli({"render", drawing, "-o", nowhere});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, nowhere + ": cannot be written\n");
    // A width of 0 is a usage error with code 2, unlike the failed write above, and no picture is
    // begun.
    EXPECT_EQ(RunCli({"render", drawing, "-o", (folder / "p.png").string(), "--size", "0x10"}).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "p.png"));
}

}  // namespace
}  // namespace kestrin::cli
