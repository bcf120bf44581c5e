// The scene of drawings built in memory: what each kind of object becomes, where block inserts
// place their members, what a selection marks or leaves out, and where the walk stops.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <variant>

#include "scene/build_scene.h"
#include "tests/support/test_drawing.h"

namespace kestrin::scene::testing {
namespace {

using kestrin::testing::Arc;
using kestrin::testing::Define;
using kestrin::testing::EmptyDrawing;
using kestrin::testing::InsertOf;
using kestrin::testing::Line;
using kestrin::testing::On;
using kestrin::testing::Text;

constexpr double kPi = std::numbers::pi;
constexpr Rgb kRed{255, 0, 0}, kWhite{255, 255, 255};

// The copies keep the order of scene.items and don't refer back to the scene, so a call such as
// ItemsOf<SceneLine>(BuildScene(drawing)) may pass a scene that dies at the end of the statement.
// Items of other kinds are skipped, which is why some tests also check the size of scene.items.
template <class Item>
std::vector<Item> ItemsOf(const Scene& scene) {
    std::vector<Item> found;
    for (const SceneItem& item : scene.items) {
        if (const auto* i = std::get_if<Item>(&item)) found.push_back(*i);
    }
    return found;
}

// Placements that turn go through sines and cosines, where a quarter turn leaves tiny remainders
// instead of exact zeros, so points are compared within 1e-9.
void ExpectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

// Takes two corners, not a corner and a size. The ASSERT keeps an empty optional from being read,
// but it returns from this helper only: the calling test carries on after the failure.
void ExpectBounds(const Scene& scene, double minX, double minY, double maxX, double maxY) {
    ASSERT_TRUE(scene.bounds.has_value());
    EXPECT_NEAR(scene.bounds->x, minX, 1e-9);
    EXPECT_NEAR(scene.bounds->y, minY, 1e-9);
    EXPECT_NEAR(scene.bounds->right(), maxX, 1e-9);
    EXPECT_NEAR(scene.bounds->top(), maxY, 1e-9);
}

// Nothing is marked or hidden here, so this is the plain case: pen colour 2 is looked up as red,
// pen style 3 passes through as the line type, and the width factor stays 1.
TEST(BuildScene, ALineAcrossKeepsItsEndsColourAndLineType) {
    JwwData drawing = EmptyDrawing();
    AddObject(drawing.store.entities, Line(On(0, 0, 2, 3), -10, 5, 90, 45));
    const Scene scene = BuildScene(drawing);

    ASSERT_EQ(scene.items.size(), 1u);
    const auto lines = ItemsOf<SceneLine>(scene);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (Point{-10, 5}));
    EXPECT_EQ(lines[0].to, (Point{90, 45}));
    EXPECT_EQ(lines[0].stroke, (Stroke{kRed, 3, 1.0}));
    EXPECT_EQ(lines[0].marking, Marking{});
    EXPECT_EQ(scene.background, kWhite);
    ExpectBounds(scene, -10, 5, 90, 45);
}

// No objects means an empty optional, not a box of size zero at the origin, so whoever uses the
// bounds has to check them first.
TEST(BuildScene, AnEmptyDrawingHasNoBounds) {
    EXPECT_FALSE(BuildScene(EmptyDrawing()).bounds.has_value());
}

// An arc's extent is where it really turns, not its whole ellipse's box.
struct ArcCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    CDataEnko arc;
    double minX, minY, maxX, maxY;
};

class ArcExtentTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcExtentTest, BoundsHoldTheArcExactly) {
    JwwData drawing = EmptyDrawing();
    AddObject(drawing.store.entities, GetParam().arc);
    const Scene scene = BuildScene(drawing);
    ASSERT_EQ(ItemsOf<SceneArc>(scene).size(), 1u);
    ExpectBounds(scene, GetParam().minX, GetParam().minY, GetParam().maxX, GetParam().maxY);
}

// The angles describe only a short arc, from 1.0 over 0.5 radians. A box of the full diameter, or
// a sweep of a whole turn, can therefore come only from the fullCircle flag.
CDataEnko Circle(double x, double y, double r) {
    CDataEnko e = Arc(On(0, 0), x, y, r, 1.0, 0.5);
    e.fullCircle = 1;  // whole, whatever its angles say
    return e;
}

// The upper arc runs from 45 to 135 degrees: its ends lie at (±7.07, 7.07), but it passes the top
// at 90 degrees, so maxY is 10, which the ends alone would miss. The tilted ellipse has half axes
// 10 and 10 * 0.5 = 5; the quarter-turn tilt stands the long one upright, giving ±5 across and ±10
// up.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcExtentTest,
    ::testing::Values(ArcCase{"circle", Circle(10, 20, 5), 5, 15, 15, 25},
                      ArcCase{"quarter", Arc(On(0, 0), 0, 0, 10, 0, kPi / 2), 0, 0, 10, 10},
                      ArcCase{"clockwiseQuarter", Arc(On(0, 0), 0, 0, 10, 0, -kPi / 2), 0, -10, 10, 0},
                      ArcCase{"upperHalfAcrossTheTop", Arc(On(0, 0), 0, 0, 10, kPi / 4, kPi / 2), -std::sqrt(50.0),
                              std::sqrt(50.0), std::sqrt(50.0), 10},
                      ArcCase{"ellipseTiltedUpright", Arc(On(0, 0), 0, 0, 10, 0, 2 * kPi, 0.5, kPi / 2), -5, -10, 5, 10}),
    [](const auto& info) { return std::string(info.param.name); });

// A sweep of 9.0 radians is cut to one turn, about 6.28, and not wrapped to the 2.72 left over.
// The full circle reports a start of 0 although its stored start is 1.0.
TEST(BuildScene, ArcsKeepFlatnessTiltAndSweep) {
    JwwData drawing = EmptyDrawing();
    AddObject(drawing.store.entities, Arc(On(0, 0), 3, 4, 10, 0.25, 9.0, 0.5, 0.75));  // sweep past a whole turn
    AddObject(drawing.store.entities, Circle(0, 0, 1));
    const auto arcs = ItemsOf<SceneArc>(BuildScene(drawing));
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].center, (Point{3, 4}));
    EXPECT_EQ(arcs[0].flatness, 0.5);
    EXPECT_EQ(arcs[0].tiltAngle, 0.75);
    EXPECT_EQ(arcs[0].startAngle, 0.25);
    EXPECT_DOUBLE_EQ(arcs[0].sweep, 2 * kPi);
    EXPECT_EQ(arcs[1].startAngle, 0);
    EXPECT_DOUBLE_EQ(arcs[1].sweep, 2 * kPi);
}

// Both solids carry the same rgbColor, and only the pen colour decides whether it counts. With
// kSolidOwnColor, 0x336699 is read lowest byte first: red 0x99, green 0x66, blue 0x33. With pen
// colour 3 it is ignored and the table's green is used.
TEST(BuildScene, SolidsTakeTheirOwnColourOrTheTables) {
    JwwData drawing = EmptyDrawing();
    CDataSolid own;
    own.common = On(0, 0, kSolidOwnColor);
    own.rgbColor = 0x336699;
    own.x2 = 10, own.x3 = 10, own.y3 = 5, own.y4 = 5;
    CDataSolid tabled = own;
    tabled.common.penColor = 3;
    AddObject(drawing.store.entities, own);
    AddObject(drawing.store.entities, tabled);
    const auto solids = ItemsOf<SceneSolid>(BuildScene(drawing));
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].color, (Rgb{0x99, 0x66, 0x33}));
    EXPECT_EQ(solids[1].color, (Rgb{0, 0xC0, 0}));
    EXPECT_EQ(solids[0].corners[2], (Point{10, 5}));
}

// The natural widths add up to 10 + 5 + 5 = 20, but the text runs over 30, so each cell is
// stretched by 1.5: widths 15, 7.5 and 7.5, with the second cell starting at 15. The stored angle
// is in degrees, the layout's in radians. Text that runs upwards has its height to the left, hence
// x from -10 to 0.
TEST(BuildScene, ATextIsLaidOutInCellsAlongItsAngle) {
    JwwData drawing = EmptyDrawing();
    // Upright: from (0,0) to (0,30), one full-width character (10) and two half-width ones (5 each).
    CDataMoji text = Text(On(0, 0), 0, 0, 0, 30, 10, "字ab");
    text.angle = 90;
    AddObject(drawing.store.entities, text);
    const Scene scene = BuildScene(drawing);
    const auto texts = ItemsOf<SceneText>(scene);
    ASSERT_EQ(texts.size(), 1u);
    const TextLayout& layout = texts[0].layout;
    EXPECT_EQ(texts[0].fontName, "ＭＳ 明朝");
    EXPECT_EQ(texts[0].color, kRed);
    EXPECT_DOUBLE_EQ(layout.angle, kPi / 2);
    EXPECT_DOUBLE_EQ(layout.height, 10);
    ASSERT_EQ(layout.cells.size(), 3u);
    EXPECT_EQ(layout.cells[0].character, U'字');
    EXPECT_DOUBLE_EQ(layout.cells[1].offset, 15);
    EXPECT_DOUBLE_EQ(layout.cells[2].width, 7.5);
    ExpectBounds(scene, -10, 0, 0, 30);
}

// Two separate reasons to drop a text: the first has characters but no length to lay them along,
// the second has length but only blanks, among them the full-width space U+3000.
TEST(BuildScene, ATextWithNothingToShowIsLeftOut) {
    JwwData drawing = EmptyDrawing();
    AddObject(drawing.store.entities, Text(On(0, 0), 5, 5, 5, 5, 10, "set"));  // start is its end
    AddObject(drawing.store.entities, Text(On(0, 0), 0, 0, 20, 0, 10, " \u3000 "));
    EXPECT_TRUE(BuildScene(drawing).items.empty());
}

// Members are scaled, then turned, then moved: (10, 0) becomes (20, 0), then (0, 20), then (100,
// 70). In the bounds, 96 comes from the text, whose height of 2 doubles to 4 on the left of its
// line, and 72 from the arc, whose radius doubles to 2 around y = 70.
TEST(BuildScene, AnInsertRotatedAQuarterTurnPlacesItsMembers) {
    JwwData drawing = EmptyDrawing();
    CDataList definition;
    definition.number = 7;
    AddObject(definition.members, Line(On(0, 2), 0, 0, 10, 0));
    AddObject(definition.members, Arc(On(0, 2), 10, 0, 1, 0, kPi));
    AddObject(definition.members, Text(On(0, 2), 0, 0, 10, 0, 2, "A"));
    Define(drawing, definition);
    AddObject(drawing.store.entities, InsertOf(7, 100, 50, kPi / 2, 2));
    const Scene scene = BuildScene(drawing);

    const auto lines = ItemsOf<SceneLine>(scene);
    ASSERT_EQ(lines.size(), 1u);
    ExpectNear(lines[0].from, {100, 50});
    ExpectNear(lines[0].to, {100, 70});
    const auto arcs = ItemsOf<SceneArc>(scene);
    ASSERT_EQ(arcs.size(), 1u);
    // Lines come out already in drawing coordinates, whereas an arc keeps its member coordinates
    // and carries the placement beside them, so its centre has to be mapped before it is compared.
    ExpectNear(arcs[0].placement.map(arcs[0].center), {100, 70});
    const auto texts = ItemsOf<SceneText>(scene);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].placement, arcs[0].placement);
    // The half circle above the member's line, turned, lies left of x = 100.
    ExpectBounds(scene, 96, 50, 100, 72);
}

// The inner insert applies first: x = 0 and 1 become 10 and 13. The outer one doubles them to 20
// and 26, turns them by half a circle to -20 and -26, and lifts them to y = 100.
TEST(BuildScene, NestedInsertsComposeTheirPlacements) {
    JwwData drawing = EmptyDrawing();
    CDataList inner;
    inner.number = 1;
    AddObject(inner.members, Line(On(0, 0), 0, 0, 1, 0));
    CDataList outer;
    outer.number = 2;
    AddObject(outer.members, InsertOf(1, 10, 0, 0, 3));
    Define(drawing, inner);
    Define(drawing, outer);
    AddObject(drawing.store.entities, InsertOf(2, 0, 100, kPi, 2));
    const auto lines = ItemsOf<SceneLine>(BuildScene(drawing));
    ASSERT_EQ(lines.size(), 1u);
    ExpectNear(lines[0].from, {-20, 100});
    ExpectNear(lines[0].to, {-26, 100});
}

TEST(BuildScene, AnObjectOnAMarkedLayerIsDeletedOrLeftOut) {
    JwwData drawing = EmptyDrawing();
    AddObject(drawing.store.entities, Line(On(0, 0), 0, 0, 10, 10));
    AddObject(drawing.store.entities, Line(On(0, 1), 50, 50, 60, 60));
    LayerSelection selection;
    selection.selected[static_cast<std::size_t>(LayerIndex(0, 1))] = 1;

    SceneOptions marked;
    // The options hold a pointer, so the selection must outlive every build that uses them; the
    // copy made below points to the same selection.
    marked.selection = &selection;
    const auto lines = ItemsOf<SceneLine>(BuildScene(drawing, marked));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0].marking.deleted);
    EXPECT_TRUE(lines[1].marking.deleted);
    EXPECT_EQ(lines[1].stroke.color, marked.highlight);
    EXPECT_EQ(lines[1].stroke.widthFactor, 2.0);

    SceneOptions written = marked;
    written.showResultOnly = true;
    const Scene result = BuildScene(drawing, written);
    EXPECT_EQ(result.items.size(), 1u);
    // The object left out must not count in the bounds either, or they would reach to 60.
    ExpectBounds(result, 0, 0, 10, 10);
}

// The three lines differ only in their layers, so each marking comes from the layer or group state
// alone. The selection has no effect on the first build, which isn't given it.
TEST(BuildScene, HiddenLayersFadeMoreThanShownLayersOfHiddenGroups) {
    JwwData drawing = EmptyDrawing();
    drawing.header.layerState[static_cast<std::size_t>(LayerIndex(0, 3))] = 0;
    drawing.header.groupState[1] = 0;
    AddObject(drawing.store.entities, Line(On(0, 3), 0, 0, 1, 1));
    AddObject(drawing.store.entities, Line(On(1, 0), 0, 0, 1, 1));
    AddObject(drawing.store.entities, Line(On(0, 0), 0, 0, 1, 1));
    LayerSelection selection;
    selection.selected[static_cast<std::size_t>(LayerIndex(1, 0))] = 1;
    const auto plain = ItemsOf<SceneLine>(BuildScene(drawing));
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(plain[0].marking.fade, Fade::hiddenLayer);
    EXPECT_EQ(plain[0].stroke.color, (Rgb{255, 204, 204}));  // red 80 % of the way to white
    EXPECT_EQ(plain[1].marking.fade, Fade::hiddenGroup);
    // Half of the way to white: 127.5, rounded up to 128.
    EXPECT_EQ(plain[1].stroke.color, (Rgb{255, 128, 128}));
    EXPECT_EQ(plain[2].marking.fade, Fade::none);

    SceneOptions marked;
    marked.selection = &selection;
    const auto deleted = ItemsOf<SceneLine>(BuildScene(drawing, marked));
    EXPECT_EQ(deleted[1].marking, (Marking{true, Fade::none}));  // deleted shows in full even when hidden
    EXPECT_EQ(deleted[1].stroke.color, marked.highlight);
}

// The definition's own line is shown once and the insert of itself adds nothing. One more level
// would put a second line at x = 40 and widen the bounds.
TEST(BuildScene, ADefinitionThatInsertsItselfStops) {
    JwwData drawing = EmptyDrawing();
    CDataList self;
    self.number = 3;
    AddObject(self.members, Line(On(0, 0), 0, 0, 0, 10));
    AddObject(self.members, InsertOf(3, 40, 0));
    Define(drawing, self);
    AddObject(drawing.store.entities, InsertOf(3, 0, 0));
    const Scene scene = BuildScene(drawing);
    EXPECT_EQ(scene.items.size(), 1u);
    ExpectBounds(scene, 0, 0, 0, 10);
}

// No definition contains itself here, so a check for loops would not end the walk; only a limit on
// the total does. Some items must still come out: reaching the cap cuts the scene short and
// doesn't empty it.
TEST(BuildScene, DefinitionsThatMultiplyEachOtherStopAtTheObjectCap) {
    // Eight definitions, each inserting the next ten times: 10^8 lines if nothing stopped it.
    JwwData drawing = EmptyDrawing();
    for (int number = 1; number <= 8; ++number) {
        CDataList d;
        d.number = number;
        if (number == 8) {
            AddObject(d.members, Line(On(0, 0), 0, 0, 1, 1));
        } else {
            // Definition number + 1 isn't stored yet at this point. That works because inserts
            // hold only a number, and the scene is built after all eight are defined.
            for (int k = 0; k < 10; ++k) AddObject(d.members, InsertOf(number + 1, k, 0));
        }
        Define(drawing, d);
    }
    AddObject(drawing.store.entities, InsertOf(1, 0, 0));
    const Scene scene = BuildScene(drawing);
    EXPECT_GT(scene.items.size(), 0u);
    EXPECT_LT(scene.items.size(), static_cast<std::size_t>(kMaxBlockObjects));
}

// The last argument is the scale: 0 on both axes would shrink the line to a point, and the insert
// is expected to give no item at all, not a line without length.
TEST(BuildScene, AFlatteningInsertShowsNothing) {
    JwwData drawing = EmptyDrawing();
    CDataList d;
    d.number = 4;
    AddObject(d.members, Line(On(0, 0), 0, 0, 1, 1));
    Define(drawing, d);
    AddObject(drawing.store.entities, InsertOf(4, 0, 0, 0, 0));
    EXPECT_TRUE(BuildScene(drawing).items.empty());
}

}  // namespace
}  // namespace kestrin::scene::testing
