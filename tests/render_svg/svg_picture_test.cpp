// The SVG picture of a scene: what each item becomes, in device pixels, and text that cannot
// break the document.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "scene/build_scene.h"
#include "render_svg/svg_picture.h"
#include "tests/support/test_drawing.h"

namespace kestrin::render_svg::testing {
namespace {

using namespace kestrin::scene;

using kestrin::testing::Arc;
using kestrin::testing::EmptyDrawing;
using kestrin::testing::Line;
using kestrin::testing::On;
using kestrin::testing::Text;

// The 200 x 150 frame in 440 x 340 pixels with a 20-pixel margin: 2 pixels a unit, (0,0) at
// (20,320).
SvgPictureOptions Picture() {
    SvgPictureOptions options;
    options.width = 440;
    options.height = 340;
    options.margin = 20;
    options.frame = Box::FromCorners(0, 0, 200, 150);
    options.title = "plan <A&B>.jww";
    return options;
}

// A plain substring search: an expected part pins its attributes' order and spelling, but nothing
// before or after it.
bool Has(const std::string& svg, const std::string& part) { return svg.find(part) != std::string::npos; }

TEST(SceneToSvg, DrawsEachItemInDevicePixels) {
    JwwData drawing = EmptyDrawing();
    AddObject(drawing.store.entities, Line(On(0, 0), 0, 0, 200, 150));
    CDataSolid solid;
    solid.common = On(0, 0, 3);
    // The corners run (0,0), (10,0), (10,10), (0,10); the coordinates not set here count as 0.
    solid.x2 = 10, solid.x3 = 10, solid.y3 = 10, solid.y4 = 10;
    AddObject(drawing.store.entities, solid);
    CDataTen point;
    point.common = On(0, 0, 2);
    point.x = 100, point.y = 75;
    AddObject(drawing.store.entities, point);
    const std::string svg = SceneToSvg(BuildScene(drawing), Picture());

    EXPECT_TRUE(Has(svg, "width=\"440\" height=\"340\" viewBox=\"0 0 440 340\""));
    EXPECT_TRUE(Has(svg, "<title>plan &lt;A&amp;B&gt;.jww</title>"));
    EXPECT_TRUE(Has(svg, "<rect width=\"440\" height=\"340\" fill=\"#ffffff\"/>"));
    // (200,150) lands at 20 + 200 x 2 = 420 and 320 - 150 x 2 = 20; y is turned over because SVG
    // counts down from the top.
    EXPECT_TRUE(Has(svg, "<polyline points=\"20,320 420,20\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1\""));
    EXPECT_TRUE(Has(svg, "<polygon points=\"20,320 40,320 40,300 20,300\" fill=\"#00c000\""));
    EXPECT_TRUE(Has(svg, "<circle cx=\"220\" cy=\"170\" r=\"1.5\" fill=\"#ff0000\"/>"));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
}

TEST(SceneToSvg, ArcsBecomePolylinesOnTheCurve) {
    JwwData drawing = EmptyDrawing();
    // A half circle from (150,75) to (50,75), which is 320,170 to 120,170 in pixels.
    AddObject(drawing.store.entities, Arc(On(0, 0), 100, 75, 50, 0, std::numbers::pi));  // 100 pixels across
    const std::string svg = SceneToSvg(BuildScene(drawing), Picture());
    // From the right end over the top to the left end, in many chords.
    EXPECT_TRUE(Has(svg, "<polyline points=\"320,170 "));
    EXPECT_TRUE(Has(svg, " 120,170\""));
    const std::size_t from = svg.find("<polyline points=\"");
    // The opening text is 18 characters long, so the search for the closing quote starts at the
    // first coordinate. The piece kept holds one blank before "points" and one between
    // neighbouring points, so the blanks counted equal the number of points.
    const std::string points = svg.substr(from, svg.find('"', from + 18) - from);
    EXPECT_GT(std::count(points.begin(), points.end(), ' '), 30);
}

TEST(SceneToSvg, DashedLinesCarryTheirPatternAndDeletedOnesAreWider) {
    JwwData drawing = EmptyDrawing();
    // The value does not fit a positive int32, so the cast keeps its bits as a negative number.
    // The top four bits of the eight-dot unit are set, which gives a dash and a gap of equal
    // length, 6 and 6.
    drawing.header.lineTypePattern[2] = static_cast<std::int32_t>(0xF0000000);
    drawing.header.lineTypeUnitDots[2] = 8;
    drawing.header.lineTypePitch[2] = 1;
    // The line type given last, 2, is the index the pattern was stored under, and layer 0-1 is the
    // one selected below.
    AddObject(drawing.store.entities, Line(On(0, 1, 2, 2), 0, 0, 200, 0));
    LayerSelection selection;
    selection.selected[static_cast<std::size_t>(LayerIndex(0, 1))] = 1;
    SceneOptions marked;
    // The options keep a pointer, so the selection has to outlive the BuildScene call.
    marked.selection = &selection;
    const std::string svg = SceneToSvg(BuildScene(drawing, marked), Picture());
    EXPECT_TRUE(Has(svg, "stroke=\"#ff6000\" stroke-width=\"2\" stroke-linecap=\"butt\" stroke-dasharray=\"6 6\""));
}

TEST(SceneToSvg, TextsAreCharactersInTheirCellsWithJapaneseFonts) {
    JwwData drawing = EmptyDrawing();
    // One full-width and two half-width characters share 30 units: two full widths in all, so 15
    // units for the first and 7.5 for each of the others.
    AddObject(drawing.store.entities, Text(On(0, 0), 0, 0, 30, 0, 10, "字<&"));
    const std::string svg = SceneToSvg(BuildScene(drawing), Picture());
    EXPECT_TRUE(Has(svg, "font-family=\"'ＭＳ 明朝', 'IPAMincho', "));
    EXPECT_TRUE(Has(svg, ">字</text>"));
    EXPECT_TRUE(Has(svg, ">&lt;</text>"));
    EXPECT_TRUE(Has(svg, ">&amp;</text>"));
    // The first character: 15 units wide, 10 high, its baseline 1.2 units up from (0,0).
    EXPECT_TRUE(Has(svg, "<text transform=\"matrix(0.3,0,0,0.2,20,317.6)\" textLength=\"100\""));
    // The second, half-width: 7.5 units wide, its glyph's advance half of the first's.
    EXPECT_TRUE(Has(svg, "<text transform=\"matrix(0.3,0,0,0.2,50,317.6)\" textLength=\"50\""));
}

TEST(SceneToSvg, AnEmptySceneIsTheBackgroundAlone) {
    SvgPictureOptions options = Picture();
    // With neither a frame nor an object there is nothing to fit, and the background must still be
    // written.
    options.frame.reset();
    const std::string svg = SceneToSvg(BuildScene(EmptyDrawing()), options);
    EXPECT_FALSE(Has(svg, "<polyline"));
    EXPECT_TRUE(Has(svg, "<rect"));
}

}  // namespace
}  // namespace kestrin::render_svg::testing
