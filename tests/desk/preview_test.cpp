// The preview's core: what the boxes mark and the refusal a run would meet, the status and
// hidden-layers lines over a drawing built in memory, the view's zoom steps and limits, and where
// the window opens.
#include <gtest/gtest.h>

#include <cmath>

#include "desk/preview_boxes.h"
#include "desk/preview_placement.h"
#include "desk/preview_state.h"
#include "messages/preview_texts.h"
#include "messages/run_refusals.h"
#include "model/store_operations.h"
#include "tests/support/test_drawing.h"

namespace kestrin::desk {
namespace {

using kestrin::testing::EmptyDrawing;
using kestrin::testing::Line;
using kestrin::testing::On;

// Six lines, every layer editable: four on 0-0, one on 0-2, one on 1-3.
std::shared_ptr<const JwwData> SixLines() {
    JwwData d = EmptyDrawing();
    for (int i = 0; i < 4; ++i) AddObject(d.store.entities, Line(On(0, 0), 0, i * 10, 100, i * 10));
    AddObject(d.store.entities, Line(On(0, 2), 0, 50, 100, 50));
    AddObject(d.store.entities, Line(On(1, 3), 0, 60, 100, 60));
    for (auto& state : d.header.layerState) state = 2;
    for (auto& state : d.header.groupState) state = 2;
    return std::make_shared<const JwwData>(std::move(d));
}

// -- What the boxes mark ----------------------------------------------------------------------------

TEST(PreviewMarks, FollowTheRunsReadingOfTheBoxes) {
    SelectionBoxes boxes;
    EXPECT_EQ(PreviewMarksOf(boxes), PreviewMarks{}) << "nothing marked: no selection and no refusal";

    boxes.layer[0][2] = true;
    PreviewMarks marks = PreviewMarksOf(boxes);
    ASSERT_TRUE(marks.selection);
    EXPECT_EQ(marks.selection->selected[LayerIndex(0, 2)], 1);
    EXPECT_FALSE(marks.selection->exclusionMode);
    EXPECT_TRUE(marks.refusal.empty());

    boxes.option[kExcludeEditable] = true;
    marks = PreviewMarksOf(boxes);
    ASSERT_TRUE(marks.selection);
    EXPECT_TRUE(marks.selection->exclusionMode) << "a checked option box makes the exemptions apply";

    // Five option boxes: a run is refused, and the preview still shows what the boxes mark.
    for (int k = 0; k < 5; ++k) boxes.option[k] = true;
    marks = PreviewMarksOf(boxes);
    ASSERT_TRUE(marks.selection);
    EXPECT_EQ(marks.refusal, messages::RunRefusalMessage(RunRefusal::badOptions));

    SelectionBoxes all;
    for (auto& row : all.layer) row.fill(true);
    marks = PreviewMarksOf(all);
    ASSERT_TRUE(marks.selection);
    EXPECT_EQ(marks.refusal, messages::RunRefusalMessage(RunRefusal::allLayers));
}

// The layers the checked names select in the shown drawing are marked beside the boxes; with a
// name checked, no box is no refusal, even where the name selects nothing in this drawing.
TEST(PreviewMarks, AddTheLayersTheNamesSelectInTheDrawing) {
    JwwHeader header;
    header.layerName[LayerIndex(0, 5)] = JwwString::FromUtf8("寸法");
    header.groupName[3] = JwwString::FromUtf8("外構");
    const NameSelection names{{NamePattern("寸　法")}, {NamePattern("外構")}};
    const NameMarks marks = NameMarksOf(names, &header);
    EXPECT_TRUE(marks.namesChecked);
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            EXPECT_EQ(marks.layers[LayerIndex(g, l)], (g == 0 && l == 5) || g == 3) << g << "-" << l;
        }
    }
    EXPECT_EQ(NameMarksOf(names, nullptr), (NameMarks{true, {}})) << "no drawing: nothing to mark";
    EXPECT_EQ(NameMarksOf({}, &header), NameMarks{});

    SelectionBoxes boxes;
    PreviewMarks shown = PreviewMarksOf(boxes, marks);
    ASSERT_TRUE(shown.selection);
    EXPECT_TRUE(shown.refusal.empty());
    EXPECT_EQ(shown.selection->selected[LayerIndex(0, 5)], 1);
    EXPECT_EQ(shown.selection->selected[LayerIndex(0, 2)], 0);

    boxes.layer[0][2] = true;
    boxes.option[kExcludeEditable] = true;
    shown = PreviewMarksOf(boxes, marks);
    ASSERT_TRUE(shown.selection);
    EXPECT_EQ(shown.selection->selected[LayerIndex(0, 2)], 1);
    EXPECT_EQ(shown.selection->selected[LayerIndex(0, 5)], 1);
    EXPECT_TRUE(shown.selection->exclusionMode) << "the exemptions apply to named layers too";

    shown = PreviewMarksOf(SelectionBoxes{}, NameMarks{true, {}});
    ASSERT_TRUE(shown.selection) << "a name found nowhere here still makes a run, deleting nothing";
    EXPECT_EQ(shown.selection->selected, (std::array<std::int16_t, kLayerCount>{}));
}

// -- The status line --------------------------------------------------------------------------------

SelectionBoxes Marking(int g, int l) {
    SelectionBoxes boxes;
    boxes.layer[g][l] = true;
    return boxes;
}

TEST(PreviewStatus, CountsWhatTheMarksDeleteAsTheyChange) {
    PreviewState state;
    EXPECT_EQ(state.statusText(), messages::PreviewNothingHighlightedText());
    state.showNothing(true);
    EXPECT_EQ(state.statusText(), "読み込み中…");

    state.showDrawing("C:/plans/a.jww", SixLines());
    EXPECT_EQ(state.statusText(), "オブジェクト 6　削除するレイヤが指定されていません");

    EXPECT_TRUE(state.setMarks(PreviewMarksOf(Marking(0, 2))));
    EXPECT_EQ(state.statusText(), "削除されるオブジェクト 1 / 6（橙色）");
    EXPECT_FALSE(state.setMarks(PreviewMarksOf(Marking(0, 2)))) << "the same marks draw nothing new";

    EXPECT_TRUE(state.setResultOnly(true));
    EXPECT_EQ(state.statusText(), "書き込まれるオブジェクト 5 / 6（削除 1）");
    state.setResultOnly(false);

    SelectionBoxes boxes = Marking(0, 2);
    boxes.layer[0][0] = true;
    boxes.option[kExcludeEditable] = true;  // every layer is editable: all exempt
    state.setMarks(PreviewMarksOf(boxes));
    EXPECT_EQ(state.statusText(), "削除されるオブジェクト 0 / 6（橙色）");

    for (int k = 0; k < 5; ++k) boxes.option[k] = true;
    state.setMarks(PreviewMarksOf(boxes));
    EXPECT_EQ(state.statusText(), "削除されるオブジェクト 0 / 6（橙色）　※ " +
                                      std::string(messages::RunRefusalMessage(RunRefusal::badOptions)));

    // A new drawing is counted with the marks already set.
    state.setMarks(PreviewMarksOf(Marking(0, 0)));
    state.showDrawing("C:/plans/b.jww", SixLines());
    EXPECT_EQ(state.statusText(), "削除されるオブジェクト 4 / 6（橙色）");
}

TEST(PreviewStatus, AFailedReadShowsTheReadersMessageOnOneLineAndNoDrawing) {
    PreviewState state;
    state.showDrawing("a.jww", SixLines());
    state.showFailure("b.jww", "対応しているバージョンの\nファイルではありません");
    EXPECT_EQ(state.drawing(), nullptr);
    EXPECT_EQ(state.path(), "b.jww");
    EXPECT_EQ(state.statusText(), "読み込めません：対応しているバージョンの ファイルではありません");
    EXPECT_EQ(state.hiddenLayersText(), "");
}

struct CountCase {
    std::int64_t count;
    const char* text;
};

class GroupedCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(GroupedCountTest, CommaEveryThreeDigits) { EXPECT_EQ(messages::GroupedCount(GetParam().count), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Counts, GroupedCountTest,
                         ::testing::Values(CountCase{0, "0"}, CountCase{999, "999"}, CountCase{1000, "1,000"},
                                           CountCase{123456, "123,456"}, CountCase{1234567, "1,234,567"}));

// -- The hidden layers --------------------------------------------------------------------------------

TEST(PreviewHiddenLayers, HiddenLayersAndLayersOfHiddenGroupsAreToldApart) {
    JwwData d = *SixLines();
    d.header.layerState[LayerIndex(0, 2)] = 0;
    d.header.layerState[LayerIndex(0, 5)] = 0;  // hidden but empty: not named
    d.header.groupState[1] = 0;
    EXPECT_EQ(HiddenLayersText(d),
              "非表示レイヤは薄く表示：0-2（「非表示レイヤは除外」で除外）　"
              "非表示グループのレイヤはやや薄く表示：1-3（「非表示レイヤは除外」では除外されません）");
    // A hidden layer of a hidden group is a hidden layer.
    d.header.layerState[LayerIndex(1, 3)] = 0;
    EXPECT_EQ(HiddenLayersText(d), "非表示レイヤは薄く表示：0-2, 1-3（「非表示レイヤは除外」で除外）");
    EXPECT_EQ(HiddenLayersText(*SixLines()), "非表示のレイヤはありません");
}

TEST(PreviewHiddenLayers, NamesSixteenAndCountsTheRest) {
    JwwData d = EmptyDrawing();
    for (int l = 0; l < 16; ++l) {
        for (int g = 0; g < 2; ++g) AddObject(d.store.entities, Line(On(g, l), 0, 0, 1, 1));
    }
    d.header.layerState.fill(0);
    const std::string text = HiddenLayersText(d);
    EXPECT_NE(text.find("：0-0, 0-1, "), std::string::npos) << text;
    EXPECT_NE(text.find("0-F ほか 16（"), std::string::npos) << "group by group, in the grid's order: " << text;
}

// A window with little room shows a shorter form of the line, never the whole one cut in the middle
// of a layer or an explanation: fewer layers named and the rest counted, then the counts alone.
TEST(PreviewHiddenLayers, ShorterFormsNameFewerLayersThenOnlyCountThem) {
    std::vector<int> hidden;
    for (int l = 0; l < 16; ++l) hidden.push_back(LayerIndex(0, l));
    for (int l = 0; l < 13; ++l) hidden.push_back(LayerIndex(1, l));
    const std::vector<std::string> forms = messages::HiddenLayersTexts(hidden, {LayerIndex(2, 0)});
    ASSERT_GE(forms.size(), 3u);
    EXPECT_EQ(forms.front(), messages::HiddenLayersText(hidden, {LayerIndex(2, 0)}));
    EXPECT_NE(forms.front().find("0-F ほか 13（「非表示レイヤは除外」で除外）"), std::string::npos) << forms.front();
    EXPECT_NE(forms[1].find("：0-0, 0-1, 0-2, 0-3, 0-4, 0-5, 0-6, 0-7 ほか 21（"), std::string::npos) << forms[1];
    EXPECT_EQ(forms.back(), "非表示レイヤ 29（薄く表示）　非表示グループのレイヤ 1（やや薄く表示）");
    for (std::size_t i = 1; i < forms.size(); ++i) EXPECT_LT(forms[i].size(), forms[i - 1].size()) << i;
    EXPECT_EQ(messages::HiddenLayersTexts({}, {}), std::vector<std::string>{"非表示のレイヤはありません"});
}

// -- The view ------------------------------------------------------------------------------------------

constexpr scene::Box kPane{0, 0, 800, 600};

scene::Point DrawingPointUnder(const PreviewView& view, scene::Point device) {
    const scene::Box frame{0, 0, 100, 100};
    const scene::Affine map = scene::DrawingToDevice(frame, kPane, 16, view.transform());
    // Inverse of the map, which only scales and moves.
    return {(device.x - map.dx) / map.m11, (device.y - map.dy) / map.m22};
}

TEST(PreviewViewTest, WheelZoomsAroundThePointerAndKeysStepAndFit) {
    PreviewView view;
    const scene::Point pointer{200, 150};
    const scene::Point before = DrawingPointUnder(view, pointer);
    view.wheel(kPane, pointer, 2);
    EXPECT_NEAR(view.transform().zoom, 1.5625, 1e-12);
    const scene::Point after = DrawingPointUnder(view, pointer);
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);

    view.key(kPane, ViewKey::zoomOut);
    EXPECT_NEAR(view.transform().zoom, 1.25, 1e-12);
    const scene::Point panned = view.transform().pan;
    view.pan(30, -20);
    EXPECT_EQ(view.transform().pan, (scene::Point{panned.x + 30, panned.y - 20}));
    view.key(kPane, ViewKey::fit);
    EXPECT_EQ(view.transform(), scene::ViewTransform{});
}

TEST(PreviewViewTest, ZoomStopsAtItsLimits) {
    PreviewView view;
    for (int i = 0; i < 100; ++i) view.wheel(kPane, {10, 10}, -1);
    EXPECT_NEAR(view.transform().zoom, kSmallestZoom, 1e-12);
    for (int i = 0; i < 200; ++i) view.key(kPane, ViewKey::zoomIn);
    EXPECT_NEAR(view.transform().zoom, kLargestZoom, 1e-6);
    EXPECT_TRUE(std::isfinite(view.transform().pan.x));
}

TEST(PreviewViewTest, KeysByTheirCharacters) {
    EXPECT_EQ(ViewKeyOfCharacter(U'+'), ViewKey::zoomIn);
    EXPECT_EQ(ViewKeyOfCharacter(U'='), ViewKey::zoomIn);
    EXPECT_EQ(ViewKeyOfCharacter(U'-'), ViewKey::zoomOut);
    EXPECT_EQ(ViewKeyOfCharacter(U'0'), ViewKey::fit);
    EXPECT_EQ(ViewKeyOfCharacter(U'1'), std::nullopt);
    // the forms a Japanese input method gives for the same keys
    EXPECT_EQ(ViewKeyOfCharacter(U'＋'), ViewKey::zoomIn);
    EXPECT_EQ(ViewKeyOfCharacter(U'－'), ViewKey::zoomOut);
    EXPECT_EQ(ViewKeyOfCharacter(U'ー'), ViewKey::zoomOut);
    EXPECT_EQ(ViewKeyOfCharacter(U'０'), ViewKey::fit);
    EXPECT_EQ(ViewKeyOfCharacter(U'１'), std::nullopt);
}

// -- Where the window opens ---------------------------------------------------------------------------

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

bool Intersects(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

struct PlacementCase {
    const char* name;
    ScreenRect screen;
    MainWindowPlaces mainWindow;
    ScreenRect expected;
};

class PreviewPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PreviewPlacementTest, BesideBelowOrLeftOfTheGridNeverOverTheRunButtons) {
    const PlacementCase& c = GetParam();
    const ScreenRect placed = PreviewPlacement(c.screen, c.mainWindow, {900, 680}, {360, 280});
    EXPECT_EQ(placed, c.expected);
    EXPECT_TRUE(Contains(c.screen, placed));
    const ScreenRect& frame = c.mainWindow.frame;
    const ScreenRect grid{c.mainWindow.gridLeft, frame.y, frame.right() - c.mainWindow.gridLeft, frame.height};
    EXPECT_FALSE(Intersects(placed, grid)) << "over the layer grid";
    EXPECT_FALSE(Intersects(placed, c.mainWindow.runButtons)) << "over 実　行 or 終　了";
}

using R = ScreenRect;

// A main window whose frame is 967 x 481 at `x`, `y`, its grid starting 404 pixels in and its
// run buttons at the bottom left.
MainWindowPlaces WideWindowAt(int x, int y) { return {R{x, y, 967, 481}, x + 404, R{x + 198, y + 440, 196, 30}}; }

INSTANTIATE_TEST_SUITE_P(
    Screens, PreviewPlacementTest,
    ::testing::Values(
        // The window at the top left of a wide screen: right of it, as tall as wanted.
        PlacementCase{"RightOfTheWindow", R{0, 0, 1920, 1040}, WideWindowAt(0, 0), R{971, 0, 900, 680}},
        // Less than the wanted width on the right, but enough: the room there.
        PlacementCase{"NarrowRoomOnTheRight", R{0, 0, 1600, 1000}, WideWindowAt(0, 0), R{971, 0, 629, 680}},
        // A 644-pixel window centred by the window manager on a 1,600-pixel screen leaves 478
        // pixels each side: enough for a preview beside it.
        PlacementCase{"BesideACentredWindow", R{0, 0, 1600, 1000},
                      MainWindowPlaces{R{478, 240, 644, 520}, 478 + 300, R{478 + 120, 240 + 470, 170, 34}},
                      R{1126, 240, 474, 680}},
        // The window moved to the right of the screen: left of it.
        PlacementCase{"LeftOfTheWindow", R{0, 0, 1600, 1000}, WideWindowAt(633, 40), R{0, 40, 629, 680}},
        // A screen hardly wider than the window: below it.
        PlacementCase{"BelowTheWindow", R{0, 0, 1024, 900}, WideWindowAt(20, 0), R{20, 485, 900, 415}},
        // The window in the middle of a 1280 x 700 screen: no side has the room; left of the
        // grid, above the run buttons.
        PlacementCase{"OverTheListNotTheGridNorTheButtons", R{0, 0, 1280, 700}, WideWindowAt(150, 110),
                      R{0, 0, 550, 546}},
        // A second screen to the left of the first, with a task bar at its top.
        PlacementCase{"ScreenWithAnOffset", R{-1280, 30, 1280, 994}, WideWindowAt(-1280, 30),
                      R{-1280, 515, 900, 509}}),
    [](const auto& info) { return std::string(info.param.name); });

// A main window centred on a 1,600-pixel screen: the preview fits the room beside it.
TEST(PreviewPlacementTest, BesideAWindowCentredOnASmallScreen) {
    EXPECT_EQ(PreviewPlacement(R{0, 0, 1600, 1000}, WideWindowAt(316, 260)), (R{1287, 260, 313, 680}));
}

// A screen with no room for the smallest preview anywhere: the smallest preview, on the screen,
// off the run buttons even where that puts it over the grid.
TEST(PreviewPlacementTest, OnATinyScreenTheSmallestPreviewStaysOnItAndOffTheRunButtons) {
    const ScreenRect screen{0, 0, 1000, 500};
    EXPECT_EQ(PreviewPlacement(screen, {R{0, 0, 967, 481}, 300, R{100, 250, 196, 30}}, {900, 680}, {360, 280}),
              (R{300, 0, 360, 280}));
    EXPECT_EQ(PreviewPlacement(screen, {R{0, 0, 967, 481}, 300, R{100, 440, 196, 30}}, {900, 680}, {360, 280}),
              (R{0, 0, 360, 436}))
        << "near the largest room, left of the grid, and above the buttons";
}

// The name view opens right of the main window where the screen has room, else against the
// screen's right edge over the main window, and never above the screen.
TEST(NameViewPlacement, RightOfTheMainWindowOrAgainstTheScreensRightEdge) {
    struct Case {
        R mainFrame;
        ScreenPoint placed;
    };
    const R screen{0, 20, 1600, 980};
    for (const Case& c : {Case{R{100, 200, 800, 400}, {908, 200}}, Case{R{900, 200, 600, 400}, {1200, 200}},
                          Case{R{300, 0, 800, 400}, {1108, 20}}}) {
        EXPECT_EQ(NameViewPlacement(screen, c.mainFrame, 400), c.placed);
    }
    EXPECT_EQ(NameViewPlacement(screen, R{0, 100, 400, 300}, 2000), (ScreenPoint{0, 100})) << "wider than the screen";
}

// The boxes the preview keeps by each click mark what the window's boxes would.
TEST(PreviewBoxes, FollowTheClicksAsTheWindowsBoxesDo) {
    SelectionBoxes shown;
    shown.layer[0][2] = true;
    PreviewBoxes kept(shown);
    EXPECT_EQ(kept.marks(), PreviewMarksOf(shown));
    // Group 3's box marks its row; then one of the row is cleared; an option box is checked.
    shown.group[3] = true;
    ApplyGroupBox(shown, 3);
    kept.groupBoxChanged(3, true, shown.layer[3]);
    shown.layer[3][5] = false;
    kept.layerBoxChanged(3, 5, false);
    shown.option[2] = true;
    kept.optionBoxChanged(2, true);
    EXPECT_EQ(kept.marks(), PreviewMarksOf(shown));
    EXPECT_EQ(kept.boxes().layer, shown.layer);
}

}  // namespace
}  // namespace kestrin::desk
