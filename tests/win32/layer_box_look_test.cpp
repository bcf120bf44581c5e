// A layer box of the grid at the window's dpi: the count's figures stand at least 8 pixels high
// scaled with the dpi, the raised digit and the count lie inside the box one over the other
// without touching, and the text under the digit is the count where it fits (three figures always
// do at 100 %), "…" where it does not, nothing for an empty layer.
#include <gtest/gtest.h>

#include <windows.h>

#include "win32/layer_box_look.h"
#include "win32/main_window_layout.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

class LayerBoxLookAtDpi : public ::testing::TestWithParam<UINT> {
protected:
    void SetUp() override {
        dpi = GetParam();
        boxFont = CreateWindowFont(dpi);
        countFont = CreateCountFont(boxFont, dpi);
        context = ::GetDC(nullptr);
        const Place place = Scaled(LayerBoxPlace(0, 0), dpi);
        box = {0, 0, place.width, place.height};
    }
    void TearDown() override {
        ::ReleaseDC(nullptr, context);
        ::DeleteObject(countFont);
        ::DeleteObject(boxFont);
    }
    LayerBoxLook look(std::int64_t count) const {
        const LayerBoxFonts fonts{boxFont, countFont, FigureInkOf(context, boxFont), FigureInkOf(context, countFont)};
        return LookOfLayerBox(context, box, dpi, fonts, count);
    }

    UINT dpi = 96;
    HFONT boxFont = nullptr;
    HFONT countFont = nullptr;
    HDC context = nullptr;
    RECT box{};
};

TEST_P(LayerBoxLookAtDpi, CountFiguresAreReadableAndBelowTheDigitInsideTheBox) {
    const FigureInk figures = FigureInkOf(context, countFont);
    EXPECT_GE(figures.height(), Scaled(kCountFigurePixels, dpi));
    EXPECT_LE(figures.height(), Scaled(kCountFigurePixels, dpi) + Scaled(2, dpi)) << "no larger than it needs";

    const LayerBoxLook shown = look(7);
    ASSERT_TRUE(shown.raised) << "a grid row holds a digit over a count";
    const FigureInk digit = FigureInkOf(context, boxFont);
    EXPECT_GE(shown.digitAt.y - digit.above, box.top);
    EXPECT_LT(shown.digitAt.y + digit.below, shown.belowAt.y - figures.above) << "digit and count touch";
    EXPECT_LE(shown.belowAt.y + figures.below, box.bottom) << "count clipped at the bottom";
    EXPECT_EQ(shown.digitAt.x, shown.belowAt.x) << "count aligned under the digit";
    EXPECT_EQ(shown.digitAt.x, CaptionLeft(dpi));
}

TEST_P(LayerBoxLookAtDpi, CountWhereItFitsEllipsisWhereItDoesNotNothingWhenEmpty) {
    EXPECT_EQ(look(7).below, L"7");
    EXPECT_EQ(look(42).below, L"42");
    for (const std::int64_t count : {100, 320, 999}) {
        const LayerBoxLook three = look(count);
        if (dpi != 96 && three.below == L"\u2026") continue;  // the figures grow faster than the box
        EXPECT_EQ(three.below, std::to_wstring(count)) << "three figures are readable at 100 %";
        SIZE size{};
        const HGDIOBJ previous = ::SelectObject(context, countFont);
        ::GetTextExtentPoint32W(context, three.below.c_str(), static_cast<int>(three.below.size()), &size);
        ::SelectObject(context, previous);
        EXPECT_LE(three.belowAt.x + size.cx, box.right) << count << " runs into the next box";
        EXPECT_GT(three.belowAt.x, Scaled(12, dpi)) << count << " runs into the check mark's square";
    }
    EXPECT_TRUE(look(0).below.empty());
    EXPECT_TRUE(look(0).raised) << "an empty layer's digit stands where the others do";
}

INSTANTIATE_TEST_SUITE_P(Dpi, LayerBoxLookAtDpi, ::testing::Values(96u, 144u, 192u));

}  // namespace
}  // namespace kestrin::win32
