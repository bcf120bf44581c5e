/*
 * Checks the layer filter at three depths: the keep-or-delete verdict for one object, the image
 * name read out of a text, and whole drawings filtered into a copy or in place. The builders
 * MixedDrawing and DrawingWithImages are shared by several tests, so an object added to either
 * shifts the draw orders, counts and image lists expected further down. Marks and layer states lie
 * in flat tables at group + 16 * layer. The last test takes FilterDrawing's result as its
 * yardstick for FilterDrawingInPlace, so it means something only while the tests of the copy pass.
 */
#include "model/layer_filter.h"

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/store_operations.h"

namespace kestrin {
namespace {

// Nothing is range checked here: On(16, 0) and On(0, -1) are used below to build objects that lie
// off the grid.
EntityCommon On(std::int16_t layerGroup, std::int16_t layer) {
    EntityCommon common;
    common.layerGroup = layerGroup;
    common.layer = layer;
    return common;
}

// Each pair must lie in the grid, as LayerIndex(g, l) subscripts the table directly. Naming a
// layer twice just sets its mark again.
LayerSelection Marking(std::initializer_list<std::pair<int, int>> layers) {
    LayerSelection selection;
    for (auto [g, l] : layers) selection.selected[LayerIndex(g, l)] = 1;
    return selection;
}

// Record appears only in the return type, so callers have to name it, as in Object<CDataSen>(On(3,
// 3)).
template <class Record>
Record Object(EntityCommon common) {
    Record record;
    record.common = common;
    return record;
}

// Copied into a vector so that it compares with a literal list. An entry holds a kind code and a
// position within that kind's array counted from 1: {4, 2} is the second text.
std::vector<DrawOrderEntry> DrawOrder(const EntityList& list) {
    return {list.drawOrder.begin(), list.drawOrder.end()};
}

// One verdict of KeepsObject. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits. Each number in options is a subscript of excludeOptions.
struct TargetCase {
    const char* name;
    std::pair<int, int> marked;
    bool exclusionMode;
    std::vector<int> options;
    std::int32_t layerState;
    std::int32_t layerProtect;
    std::int16_t layerGroup, layer;
    bool keep;
};

class KeepsObjectTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(KeepsObjectTest, KeepsOrDeletes) {
    const TargetCase& c = GetParam();
    LayerSelection selection = Marking({c.marked});
    selection.exclusionMode = c.exclusionMode;
    for (int k : c.options) selection.excludeOptions[k] = 1;
    JwwHeader header;
    // The guard keeps off-grid cases from writing to a wrong place: group 16, layer 0 would give
    // 16, which is the entry of layer 0-1, and group 3, layer 16 would give 259, past the last
    // entry 255.
    if (c.layerGroup >= 0 && c.layerGroup < 16 && c.layer >= 0 && c.layer < 16) {
        header.layerState[LayerIndex(c.layerGroup, c.layer)] = c.layerState;
        header.layerProtect[LayerIndex(c.layerGroup, c.layer)] = c.layerProtect;
    }
    EXPECT_EQ(KeepsObject(selection, header, c.layerGroup, c.layer), c.keep);
}

// Options 0 to 3 exempt the layer state of the same number, options 4 and 5 a protect value of 1
// and 2. One match is enough: with options 0 and 2 a marked layer in state 2 is kept, while one in
// state 1 is deleted. Without exclusion mode the options count for nothing, so state 3 with option
// 3 is still deleted. The last four cases are kept for lying off the grid, with no option set.
INSTANTIATE_TEST_SUITE_P(
    Layers, KeepsObjectTest,
    ::testing::Values(
        TargetCase{"Unmarked", {0, 3}, false, {}, 2, 0, 0, 2, true},
        TargetCase{"Marked", {0, 2}, false, {}, 2, 0, 0, 2, false},
        TargetCase{"MarkedInOtherGroup", {1, 2}, false, {}, 2, 0, 0, 2, true},
        TargetCase{"MarkedInHighGroupAndLayer", {15, 15}, false, {}, 2, 0, 15, 15, false},
        TargetCase{"WriteLayerExempt", {0, 2}, true, {3}, 3, 0, 0, 2, true},
        TargetCase{"HiddenOptionLeavesWriteLayer", {0, 2}, true, {0}, 3, 0, 0, 2, false},
        TargetCase{"HiddenExempt", {4, 1}, true, {0}, 0, 0, 4, 1, true},
        TargetCase{"DisplayOnlyExempt", {4, 1}, true, {1}, 1, 0, 4, 1, true},
        TargetCase{"EditableAmongTwoOptions", {4, 1}, true, {0, 2}, 2, 0, 4, 1, true},
        TargetCase{"DisplayOnlyNotAmongTwoOptions", {4, 1}, true, {0, 2}, 1, 0, 4, 1, false},
        TargetCase{"ProtectedChangeableExempt", {0, 2}, true, {4}, 2, 1, 0, 2, true},
        TargetCase{"ProtectedFixedNotByChangeableOption", {0, 2}, true, {4}, 2, 2, 0, 2, false},
        TargetCase{"ProtectedFixedExempt", {0, 2}, true, {5}, 2, 2, 0, 2, true},
        TargetCase{"ProtectOptionLeavesUnprotected", {0, 2}, true, {4, 5}, 2, 0, 0, 2, false},
        TargetCase{"OptionsIgnoredWithoutExclusionMode", {0, 2}, false, {3}, 3, 0, 0, 2, false},
        TargetCase{"LayerGroupAboveRange", {0, 0}, true, {}, 0, 0, 16, 0, true},
        TargetCase{"NegativeLayer", {0, 0}, true, {}, 0, 0, 0, -1, true},
        TargetCase{"LayerAboveRange", {0, 0}, true, {}, 0, 0, 3, 16, true},
        TargetCase{"MostNegativeLayerGroup", {0, 0}, true, {}, 0, 0, -32768, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With all marks set and no exemption asked for, only the range can save an object. Layer 16 of
// group 0 would be looked up at 256, one past the table; layer 15 sits at 240 and is deleted. The
// table-driven cases run as Layers/KeepsObjectTest, so this plain test does not clash with their
// fixture.
TEST(KeepsObjectTest, OutOfRangeKeptWithEveryLayerMarked) {
    LayerSelection selection;
    selection.selected.fill(1);
    const JwwHeader header;
    EXPECT_TRUE(KeepsObject(selection, header, 0, 16));
    EXPECT_TRUE(KeepsObject(selection, header, 32767, 32767));
    EXPECT_FALSE(KeepsObject(selection, header, 0, 15));
}

struct NameCase {
    const char* text;
    const char* name;
};

class ImageNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ImageNameTest, DerivesTheName) { EXPECT_EQ(ImageNameOfText(GetParam().text), GetParam().name); }

// The name is what stands before the first comma, with each exact marker taken out wherever it
// stands: "ab^@BM%temp%photo.jpg,1" gives "ab" and "photo.jpg" joined. A marker in lower case
// stays in the name, and a text that starts with a comma has an empty name.
INSTANTIATE_TEST_SUITE_P(
    Texts, ImageNameTest,
    ::testing::Values(NameCase{"^@BM%temp%photo.jpg,0,0,100,80,0", "photo.jpg"},
                      NameCase{"^@BM%temp%写真.bmp", "写真.bmp"},
                      NameCase{"ab^@BM%temp%photo.jpg,1", "abphoto.jpg"},
                      NameCase{"^@BM%temp%a^@BM%temp%b", "ab"},
                      NameCase{"^@BM^@BM%temp%%temp%x", "^@BM%temp%x"},  // one pass, no rescan
                      NameCase{"^@bm%temp%x", "^@bm%temp%x"},
                      NameCase{",^@BM%temp%x", ""}, NameCase{"", ""}));

// Objects of every kind, interleaved in the input's draw order; the objects on layer 0-1 are
// to be deleted.
JwwData MixedDrawing() {
    JwwData drawing;
    drawing.path = "mixed.jww";
    drawing.header.version = 600;
    drawing.header.layerName[LayerIndex(0, 1)] = JwwString::FromUtf8("削除");
    EntityList& list = drawing.store.entities;
    // startX serves as a label: the lines get 1 to 4, so a test can tell which of them survived
    // and in what order.
    const auto line = [](double x, EntityCommon common) {
        CDataSen sen;
        sen.common = common;
        sen.startX = x;
        return sen;
    };
    const auto text = [](std::string_view s, EntityCommon common) {
        CDataMoji moji;
        moji.common = common;
        moji.text = JwwString::FromUtf8(s);
        return moji;
    };
    // The number 7 ties each insert to the one block definition added at the end.
    const auto insert = [](EntityCommon common) {
        CDataBlock block = Object<CDataBlock>(common);
        block.number = 7;
        return block;
    };
    AddObject(list, line(1, On(0, 0)));
    AddObject(list, text("first", On(2, 3)));
    AddObject(list, insert(On(0, 0)));
    // Layer 1 of group 5 shares only its layer number with the deleted layer 0-1, so a filter that
    // ignored the group would lose this line.
    AddObject(list, line(2, On(5, 1)));
    AddObject(list, Object<CDataEnko>(On(0, 0)));
    AddObject(list, Object<CDataSolid>(On(0, 0)));
    AddObject(list, Object<CDataTen>(On(0, 0)));
    AddObject(list, Object<CDataSunpou>(On(0, 0)));
    AddObject(list, line(3, On(0, 1)));
    AddObject(list, text("second", On(0, 0)));
    AddObject(list, insert(On(0, 1)));
    AddObject(list, line(4, On(0, 0)));

    // The definition and both its members sit on the layer to be deleted, so a filter that reached
    // into block definitions would be noticed.
    CDataList definition;
    definition.common = On(0, 1);
    definition.number = 7;
    definition.name = JwwString::FromUtf8("部品");
    AddObject(definition.members, line(10, On(0, 1)));
    AddObject(definition.members, text("member", On(0, 1)));
    drawing.store.blockDefinitions.append(definition);
    // Block number 7 leads to position 1, positions being counted from 1. The map holds only as
    // long as the definitions keep their places.
    drawing.store.blockIndexByNumber.set(7, 1);
    return drawing;
}

// Of the twelve entries the ninth, {1, 3}, and the eleventh, {7, 2}, go. The fourth line closes
// the gap in its array, so its entry {1, 4} has to become {1, 3}; an entry left as it was would
// name a line that no longer exists.
TEST(FilterDrawingTest, KeptObjectsKeepTheirDrawOrder) {
    const JwwData input = MixedDrawing();
    FilterReport report;
    const JwwData output = FilterDrawing(input, Marking({{0, 1}}), &report);

    // The input's order without the third line and the second insert, with the positions of
    // the kept line and insert after them moved up.
    EXPECT_EQ(DrawOrder(output.store.entities),
              (std::vector<DrawOrderEntry>{{1, 1}, {4, 1}, {7, 1}, {1, 2}, {2, 1}, {5, 1}, {3, 1}, {6, 1}, {4, 2},
                                           {1, 3}}));
    const EntityList& kept = output.store.entities;
    // An assertion that stops the test, since the reads below would otherwise run past a shorter
    // array. upperBound is the last valid position, which equals the length.
    ASSERT_EQ(kept.sen.upperBound(), 3);
    EXPECT_EQ(kept.sen[1].startX, 1);
    EXPECT_EQ(kept.sen[2].startX, 2);
    EXPECT_EQ(kept.sen[3].startX, 4);
    EXPECT_EQ(kept.moji[1].text.utf8(), "first");
    EXPECT_EQ(kept.moji[2].text.utf8(), "second");
    ASSERT_EQ(kept.block.upperBound(), 1);
    EXPECT_EQ(kept.block[1].common.layer, 0);

    // Only the drawing's own objects count: the two members of the block definition are in neither
    // figure, or the first would be 14.
    EXPECT_EQ(report.objectsBefore, 12);
    EXPECT_EQ(report.objectsAfter, 10);
    EXPECT_EQ(report.keptOutsideLayerRange, 0);
}

TEST(FilterDrawingTest, NothingMarkedKeepsTheObjectsAsRead) {
    const JwwData input = MixedDrawing();
    const JwwData output = FilterDrawing(input, LayerSelection{});
    EXPECT_EQ(output.store.entities, input.store.entities);
}

// Definitions are taken over unfiltered because an insert on a kept layer may still refer to them.
// Here the first insert, on layer 0-0, still needs block 7.
TEST(FilterDrawingTest, TakesOverHeaderPathAndBlockDefinitionsWhole) {
    const JwwData input = MixedDrawing();
    const JwwData output = FilterDrawing(input, Marking({{0, 1}}));
    EXPECT_EQ(output.path, input.path);
    EXPECT_EQ(output.header, input.header);
    // The definition's own layer and its members' layer are marked: it stays all the same, while
    // the insert on the marked layer is gone.
    EXPECT_EQ(output.store.blockDefinitions, input.store.blockDefinitions);
    // Follows from the definitions keeping their positions: number 7 still leads to position 1.
    EXPECT_EQ(output.store.blockIndexByNumber, input.store.blockIndexByNumber);
    EXPECT_EQ(output.store.blockIndexByNumber.at(7), 1);
    EXPECT_EQ(output.store.entities.block.upperBound(), 1);
}

// All layers are marked, yet only the line on layer 3-3 goes. The line on group 16 and the arc on
// layer -1 have no mark to look up, so they stay, and the report counts just such objects, not
// those kept for other reasons.
TEST(FilterDrawingTest, KeepsAndCountsObjectsOutsideTheLayerRange) {
    JwwData input;
    AddObject(input.store.entities, Object<CDataSen>(On(16, 0)));
    AddObject(input.store.entities, Object<CDataEnko>(On(0, -1)));
    AddObject(input.store.entities, Object<CDataSen>(On(3, 3)));
    LayerSelection everything;
    everything.selected.fill(1);
    FilterReport report;
    const JwwData output = FilterDrawing(input, everything, &report);
    EXPECT_EQ(DrawOrder(output.store.entities), (std::vector<DrawOrderEntry>{{1, 1}, {2, 1}}));
    // The odd group number is carried over as it is, not clamped into the range.
    EXPECT_EQ(output.store.entities.sen[1].common.layerGroup, 16);
    EXPECT_EQ(report.keptOutsideLayerRange, 2);
    EXPECT_EQ(report.objectsAfter, 2);
}

// Names default to cp932 here while ImageText defaults to utf16, so most matches in these tests
// are between two encodings and would fail on a comparison of raw bytes.
EmbeddedImage Image(std::string_view name, std::string data, StringForm form = StringForm::cp932) {
    return EmbeddedImage{JwwString::FromUtf8(name, form), std::move(data)};
}

CDataMoji ImageText(std::string_view text, EntityCommon common, StringForm form = StringForm::utf16) {
    CDataMoji moji;
    moji.common = common;
    moji.text = JwwString::FromUtf8(text, form);
    return moji;
}

// A version 700 drawing as Jw_cad writes one: every image stored compressed under "<name>.gz",
// the image texts naming "<name>". Texts on layer 0-1 are to be deleted.
JwwData DrawingWithImages(bool withBlockDefinitions) {
    JwwData drawing;
    drawing.header.version = 700;
    JwwEntityStore& store = drawing.store;
    // The data strings all differ, so a result list such as A1, XB shows which stored image was
    // taken, even where two share a name.
    AddImage(store, Image("a.bmp.gz", "A1", StringForm::utf16));
    AddImage(store, Image("b.jpg.gz", "B"));
    AddImage(store, Image("c.png.gz", "C"));  // named by no text
    AddImage(store, Image("a.bmp.gz", "A2"));  // a later image of a name already found
    AddImage(store, Image("xxb.jpg.gz", "XB"));

    // Of these seven texts only the second is on layer 0-1, which leaves six. Its image b.jpg is
    // then named by no kept text of the drawing itself, only by a block member.
    EntityList& list = store.entities;
    AddObject(list, ImageText("^@BM%temp%a.bmp,0,0,120,90,0", On(0, 0)));
    AddObject(list, ImageText("^@BM%temp%b.jpg,0,0,120,90,0", On(0, 1)));
    AddObject(list, ImageText("^@BM%temp%a.bmp,10,0,120,90,0", On(0, 2), StringForm::cp932));
    AddObject(list, ImageText("xx^@BM%temp%b.jpg,0,0", On(0, 0)));
    AddObject(list, ImageText("^@BM%temp%C.png,0,0", On(0, 0)));  // names compare case and all
    AddObject(list, ImageText("c.png", On(0, 0)));                 // no marker, no image text
    AddObject(list, ImageText("^@BM%temp%c.png.gz", On(0, 0)));    // texts name images without ".gz"
    // The b.jpg member lies on the deleted layer too, but definitions stay whole, so its image is
    // still needed.
    if (withBlockDefinitions) {
        CDataList first;
        first.number = 1;
        AddObject(first.members, Object<CDataSen>(On(0, 1)));
        AddObject(first.members, ImageText("^@BM%temp%b.jpg,5,5", On(0, 1)));
        CDataList second;
        second.number = 2;
        AddObject(second.members, ImageText("label", On(0, 0)));
        AddObject(second.members, ImageText("^@BM%temp%a.bmp,1,1", On(0, 0), StringForm::cp932));
        store.blockDefinitions.append(first);
        store.blockDefinitions.append(second);
    }
    return drawing;
}

std::vector<std::string> ImageData(const JwwData& drawing) {
    std::vector<std::string> data;
    for (const EmbeddedImage& image : drawing.store.images) data.push_back(image.data);
    return data;
}

// The output gets one image per naming text, in text order, so the same image can appear more than
// once. Texts 1 and 3 each bring A1 and text 4 brings XB; then the blocks bring B and A1. C and A2
// are dropped, and that both totals are 5 is chance.
TEST(FilterDrawingImageTest, CarriesImagesOfKeptTextsThenOfBlockDefinitions) {
    const JwwData input = DrawingWithImages(true);
    FilterReport report;
    const JwwData output = FilterDrawing(input, Marking({{0, 1}}), &report);
    EXPECT_EQ(ImageData(output), (std::vector<std::string>{"A1", "A1", "XB", "B", "A1"}));
    // Images are counted from 1, so this compares the two A1 entries.
    EXPECT_EQ(output.store.images[1].name, input.store.images[1].name);  // stored name, ".gz" and all
    EXPECT_EQ(output.store.entities.moji.upperBound(), 6);
    EXPECT_EQ(report.imagesBefore, 5);
    EXPECT_EQ(report.imagesAfter, 5);
}

// The same drawing without blocks: once the text on layer 0-1 is gone nothing names b.jpg, so B is
// missing here though it was carried above.
TEST(FilterDrawingImageTest, DeletedImageTextDropsItsImage) {
    const JwwData output = FilterDrawing(DrawingWithImages(false), Marking({{0, 1}}));
    EXPECT_EQ(ImageData(output), (std::vector<std::string>{"A1", "A1", "XB"}));
}

// Only a lower-case ".gz" is left off when names are matched. "plain.bmp.GZ" is therefore an
// ordinary name that the text has to give in full, whereas the text "c.png.gz" above finds
// nothing.
TEST(FilterDrawingImageTest, ImageNotStoredCompressedMatchesItsNameExactly) {
    JwwData input;
    AddImage(input.store, Image("plain.bmp", "P"));
    AddImage(input.store, Image("plain.bmp.GZ", "Q"));
    AddObject(input.store.entities, ImageText("^@BM%temp%plain.bmp", On(0, 0)));
    AddObject(input.store.entities, ImageText("^@BM%temp%plain.bmp.GZ", On(0, 0)));
    EXPECT_EQ(ImageData(FilterDrawing(input, LayerSelection{})), (std::vector<std::string>{"P", "Q"}));
}

// Filtered in place, a drawing ends as the copy FilterDrawing builds, to the last field and with
// the same report: objects of every kind, images of kept and deleted texts, objects outside the
// layer range, and drawings whose draw order does not name each kind's objects in their array's
// order (as no drawing read from a file is).
TEST(FilterDrawingInPlaceTest, EndsAsTheFilteredCopy) {
    JwwData outside;
    AddObject(outside.store.entities, Object<CDataSen>(On(16, 0)));
    AddObject(outside.store.entities, Object<CDataEnko>(On(0, -1)));
    AddObject(outside.store.entities, Object<CDataSen>(On(3, 3)));
    // Reversed, the entries name the lines as 4, 3, 2, 1, so objects cannot simply be moved down
    // their array in the order the entries come: a move could overwrite one still to be read.
    JwwData reordered = MixedDrawing();
    std::reverse(reordered.store.entities.drawOrder.begin(), reordered.store.entities.drawOrder.end());
    JwwData unnamed = DrawingWithImages(true);
    unnamed.store.entities.drawOrder.resize(3);  // texts 4 to 7 named by no entry
    JwwData badEntry = MixedDrawing();
    // There are only four lines, so position 99 leads nowhere and must not be followed into the
    // array.
    badEntry.store.entities.drawOrder.append(DrawOrderEntry{1, 99});
    LayerSelection everything;
    everything.selected.fill(1);
    struct Case {
        const char* what;
        JwwData drawing;
        LayerSelection selection;
    };
    const Case cases[] = {
        {"mixed", MixedDrawing(), Marking({{0, 1}})},
        {"mixed, nothing marked", MixedDrawing(), LayerSelection{}},
        {"mixed, all marked", MixedDrawing(), everything},
        {"images", DrawingWithImages(true), Marking({{0, 1}})},
        {"images, no blocks", DrawingWithImages(false), Marking({{0, 1}, {0, 0}})},
        {"outside the layer range", outside, everything},
        {"draw order reversed", reordered, Marking({{0, 1}})},
        {"objects no entry names", unnamed, Marking({{0, 1}})},
        {"an entry naming no object", badEntry, Marking({{0, 1}})},
    };
    for (const Case& c : cases) {
        FilterReport copied;
        const JwwData expected = FilterDrawing(c.drawing, c.selection, &copied);
        // The in-place filter changes its argument, so it gets a copy of its own; c.drawing stays
        // as the input of the expected result.
        JwwData drawing = c.drawing;
        FilterReport inPlace;
        FilterDrawingInPlace(drawing, c.selection, &inPlace);
        EXPECT_TRUE(drawing == expected) << c.what;
        // Compared counter by counter: a counter added to FilterReport has to be added on both
        // sides here, or a difference in it goes unnoticed.
        EXPECT_EQ(std::tie(inPlace.objectsBefore, inPlace.objectsAfter, inPlace.imagesBefore, inPlace.imagesAfter,
                           inPlace.keptOutsideLayerRange),
                  std::tie(copied.objectsBefore, copied.objectsAfter, copied.imagesBefore, copied.imagesAfter,
                           copied.keptOutsideLayerRange))
            << c.what;
    }
}

}  // namespace
}  // namespace kestrin
