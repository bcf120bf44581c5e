// The fonts Japanese texts are drawn in, and the PNG pictures GDI+'s encoder makes of a scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render_gdiplus/gdiplus_fonts.h"
#include "render_gdiplus/gdiplus_png.h"
#include "tests/render_gdiplus/gdiplus_picture.h"
#include "tests/support/known_pixels.h"

namespace kestrin::render_gdiplus::testing {
namespace {

bool Contains(const std::wstring& text, std::wstring_view part) { return text.find(part) != std::wstring::npos; }

// The drawing's font where the system has it (MS Gothic and MS Mincho on Windows), else a
// Japanese font of its kind, and one that draws kana and kanji either way.
TEST(GdiplusFonts, AJapaneseFontOfTheDrawingsKindDrawsJapaneseText) {
    Gdiplus::Bitmap pixel(1, 1, PixelFormat32bppARGB);
    Gdiplus::Graphics measure(&pixel);
    struct FontCase {
        const char* drawingFont;
        std::wstring_view kindAscii, kindJapanese;
    };
    for (const FontCase& c : {FontCase{"ＭＳ 明朝", L"Mincho", L"明朝"}, FontCase{"ＭＳ ゴシック", L"Gothic", L"ゴシック"},
                              FontCase{"@ＭＳ Ｐ明朝", L"Mincho", L"明朝"}}) {
        SCOPED_TRACE(c.drawingFont);
        GlyphFont font(c.drawingFont, measure);
        const std::wstring& family = font.familyName();
        EXPECT_TRUE(Contains(family, c.kindAscii) || Contains(family, c.kindJapanese)) << family.size();
        for (const char32_t character : {U'あ', U'ア', U'字', U'A'}) {
            const Glyph& glyph = font.glyph(character);
            EXPECT_FALSE(glyph.outline.empty()) << static_cast<unsigned>(character);
            EXPECT_GT(glyph.advance, 0);
        }
        EXPECT_GT(font.ascent(), font.descent());
        // A full-width character is about as wide as the font is high, a half-width one half of it.
        EXPECT_NEAR(font.glyph(U'字').advance, kReferencePixels, kReferencePixels * 0.1);
        EXPECT_LT(font.glyph(U'A').advance, kReferencePixels * 0.75);
    }
}

std::unique_ptr<Gdiplus::Bitmap> Decoded(const std::string& png) {
    IStream* stream = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &stream) != S_OK || stream == nullptr) return nullptr;
    ULONG written = 0;
    stream->Write(png.data(), static_cast<ULONG>(png.size()), &written);
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream));
    stream->Release();
    if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
    return bitmap;
}

TEST(GdiplusPng, TheEncodedPictureIsThePaintedOne) {
    const scene::Scene drawn = scene::BuildScene(kestrin::testing::EveryKindDrawing());
    const std::optional<std::string> png = EncodeScenePng(drawn, kestrin::testing::kWidth, kestrin::testing::kHeight,
                                                          PixelStyle());
    ASSERT_TRUE(png.has_value());
    ASSERT_GT(png->size(), 8u);
    EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Colour type 2, truecolour without alpha.
    EXPECT_EQ(static_cast<unsigned char>((*png)[25]), 2);

    const std::unique_ptr<Gdiplus::Bitmap> decoded = Decoded(*png);
    ASSERT_TRUE(decoded != nullptr);
    const Pixels image = PixelsOf(*decoded);
    EXPECT_EQ(image.width, kestrin::testing::kWidth);
    EXPECT_EQ(image.height, kestrin::testing::kHeight);
    for (const kestrin::testing::PixelCase& c : kestrin::testing::EveryKindPixels()) {
        SCOPED_TRACE(c.what);
        if (c.color) {
            EXPECT_TRUE(InkedNear(image, c.x, c.y, *c.color));
        } else {
            EXPECT_TRUE(BlankNear(image, c.x, c.y));
        }
    }
}

TEST(GdiplusPng, NoPictureOfAnEmptyOrAnImpossibleSize) {
    const scene::Scene drawn = scene::BuildScene(kestrin::testing::FramedDrawing());
    EXPECT_FALSE(EncodeScenePng(drawn, 0, 10).has_value());
    EXPECT_FALSE(EncodeScenePng(drawn, 10, -1).has_value());
    EXPECT_FALSE(EncodeScenePng(drawn, 1 << 20, 1 << 20).has_value()) << "more pixels than the memory allows";
    // A drawing with nothing on it is its background.
    const std::optional<std::string> blank = EncodeScenePng(scene::BuildScene(kestrin::testing::EmptyDrawing()), 20, 10);
    ASSERT_TRUE(blank.has_value());
    const std::unique_ptr<Gdiplus::Bitmap> decoded = Decoded(*blank);
    ASSERT_TRUE(decoded != nullptr);
    const Pixels image = PixelsOf(*decoded);
    for (const ScreenColor c : image.colors) ASSERT_EQ(c, kestrin::testing::kWhite);
}

}  // namespace
}  // namespace kestrin::render_gdiplus::testing
