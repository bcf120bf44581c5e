/*
 * Checks how records enter a drawing's store, how the store and the drawing are reset, and that
 * copies share nothing. AddObject puts a record into the array of its kind and notes it in
 * drawOrder as a pair of kind code and position in that array, counted from 1. FilledDrawing
 * builds the common starting point for the reset and copy tests, so that a part left uncleared or
 * still shared shows up as a difference.
 */
#include "model/store_operations.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrin {
namespace {

// The start coordinate serves as a mark by which tests tell one line from another.
CDataSen Line(double startX) {
    CDataSen line;
    line.startX = startX;
    return line;
}

CDataMoji Text(std::string_view text) {
    CDataMoji moji;
    moji.text = JwwString::FromUtf8(text);
    return moji;
}

// Copied into a vector so that one comparison covers length, order and values.
std::vector<DrawOrderEntry> DrawOrder(const EntityList& list) {
    return {list.drawOrder.begin(), list.drawOrder.end()};
}

// A drawing with something in every array of the store.
JwwData FilledDrawing() {
    JwwData drawing;
    drawing.path = "in.jww";
    // Differs from the 3 that ResetDrawing puts here, so the reset has something to change.
    drawing.header.layerState[LayerIndex(5, 0)] = 1;
    EntityList& list = drawing.store.entities;
    AddObject(list, Line(1));
    AddObject(list, CDataEnko{});
    AddObject(list, CDataTen{});
    AddObject(list, Text("文字"));
    AddObject(list, CDataSolid{});
    AddObject(list, CDataSunpou{});
    AddObject(list, CDataBlock{});
    CDataList definition;
    definition.number = 4;
    AddObject(definition.members, Line(2));
    drawing.store.blockDefinitions.append(definition);
    // The definition just appended sits at position 1, so number 4 must lead to 1; the two lines
    // have to stay in step.
    drawing.store.blockIndexByNumber.set(4, 1);
    AddImage(drawing.store, EmbeddedImage{JwwString::FromUtf8("a.bmp.gz"), "BM\x01\x02"});
    return drawing;
}

TEST(StoreOperationsTest, EachKindIsAppendedAtTheEndOfItsArrayUnderItsCode) {
    EntityList list;
    auto twice = [&](const auto& record) {
        AddObject(list, record);
        AddObject(list, record);
    };
    // These calls must run in code order, 1 to 7, because the expected list is built that way:
    // {1,1}, {1,2}, {2,1} and so on to {7,2}.
    twice(CDataSen{});
    twice(CDataEnko{});
    twice(CDataTen{});
    twice(CDataMoji{});
    twice(CDataSolid{});
    twice(CDataSunpou{});
    twice(CDataBlock{});
    std::vector<DrawOrderEntry> expected;
    for (std::int16_t code = 1; code <= 7; ++code) expected.insert(expected.end(), {{code, 1}, {code, 2}});
    EXPECT_EQ(DrawOrder(list), expected);
    EXPECT_EQ(list.sunpou.upperBound(), 2);
}

TEST(StoreOperationsTest, DrawOrderFollowsTheOrderOfAppendsAcrossKinds) {
    EntityList list;
    AddObject(list, Line(1));
    AddObject(list, Text("a"));
    AddObject(list, Line(2));
    // The second line is third in drawing order but second among lines, hence {1, 2}.
    EXPECT_EQ(DrawOrder(list), (std::vector<DrawOrderEntry>{{1, 1}, {4, 1}, {1, 2}}));
    EXPECT_EQ(list.sen[1].startX, 1);
    EXPECT_EQ(list.sen[2].startX, 2);
}

TEST(StoreOperationsTest, AppendedRecordIsACopy) {
    EntityList list;
    CDataMoji text = Text("before");
    AddObject(list, text);
    // Changed only after the append: a stored reference would now read "after".
    text.text = JwwString::FromUtf8("after");
    EXPECT_EQ(list.moji[1].text.utf8(), "before");
}

TEST(StoreOperationsTest, SameImageAppendedTwiceGivesTwoEqualEntries) {
    JwwEntityStore store;
    const EmbeddedImage image{JwwString::FromUtf8("a.bmp.gz"), "BM"};
    AddImage(store, image);
    AddImage(store, image);
    ASSERT_EQ(store.images.upperBound(), 2);
    EXPECT_EQ(store.images[1], image);
    EXPECT_EQ(store.images[2], image);
    // Images take no part in the drawing order.
    EXPECT_EQ(store.entities.drawOrder.upperBound(), 0);
}

TEST(StoreOperationsTest, ResetEntityStoreLeavesOnlyTheZeroBlockEntry) {
    JwwData drawing = FilledDrawing();
    ResetEntityStore(drawing.store);
    const JwwEntityStore& store = drawing.store;
    EXPECT_EQ(store.entities, EntityList{});
    EXPECT_EQ(store.blockDefinitions.upperBound(), 0);
    EXPECT_EQ(store.images.upperBound(), 0);
    EXPECT_EQ(store.blockIndexByNumber.upperBound(), 0);
    EXPECT_EQ(store.blockIndexByNumber.at(0), 0);
    // Number 4 led to 1 before the reset; now it lies past the upper bound and reads as 0.
    EXPECT_EQ(store.blockIndexByNumber.at(4), 0);
}

TEST(StoreOperationsTest, ResetDrawingPreparesTheNextFile) {
    JwwData drawing = FilledDrawing();
    // Neither 0 here nor the 1 at (5, 0) is a reset value, so the 2 and 3 expected below must have
    // been written by ResetDrawing.
    drawing.header.layerState[LayerIndex(0, 7)] = 0;
    drawing.header.layerProtect[LayerIndex(3, 3)] = 2;
    drawing.header.layerName[LayerIndex(1, 1)] = JwwString::FromUtf8("壁");
    ResetDrawing(drawing);
    EXPECT_TRUE(drawing.path.empty());
    EXPECT_EQ(drawing.header.layerState[LayerIndex(5, 0)], 3);
    EXPECT_EQ(drawing.header.layerState[LayerIndex(0, 7)], 2);
    EXPECT_EQ(drawing.header.layerProtect[LayerIndex(3, 3)], 0);
    EXPECT_TRUE(drawing.header.layerName[LayerIndex(1, 1)].isEmpty());
    EXPECT_EQ(drawing.header.groupState[0], 3);
    EXPECT_EQ(drawing.header.groupState[9], 2);
    EXPECT_EQ(drawing.store, JwwEntityStore{});
}

TEST(StoreOperationsTest, CopyIsIndependentOfItsSource) {
    const JwwData source = FilledDrawing();
    JwwData copy = source;
    ASSERT_EQ(copy, source);

    // The edits reach a record's text, a line nested in a block definition, that nested list's
    // length and a single image byte, so sharing at any of these depths would alter the source.
    copy.store.entities.moji[1].text = JwwString::FromUtf8("changed");
    copy.store.blockDefinitions[1].members.sen[1].startX = 99;
    AddObject(copy.store.blockDefinitions[1].members, Line(3));
    copy.store.images[1].data[0] = 'X';

    EXPECT_EQ(source.store.entities.moji[1].text.utf8(), "文字");
    EXPECT_EQ(source.store.blockDefinitions[1].members.sen.upperBound(), 1);
    EXPECT_EQ(source.store.blockDefinitions[1].members.sen[1].startX, 2);
    EXPECT_EQ(source.store.images[1].data, "BM\x01\x02");
}

}  // namespace
}  // namespace kestrin
