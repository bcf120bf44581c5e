// The names of many drawings taken together, one row per folded name.
#include "model/name_inventory.h"

#include <gtest/gtest.h>

namespace kestrin {
namespace {

// Folding drops white space at the ends and inside a name and widens half-width kana, so three
// layer spellings and two group spellings each end in one row. The row keeps every spelling as it
// was typed.
TEST(NameInventory, SpellingsOfOneNameMeetInOneRowWithEveryPlace) {
    JwwHeader first, second;
    first.layerName[LayerIndex(0, 5)] = JwwString::FromUtf8("寸法");
    first.layerName[LayerIndex(0, 6)] = JwwString::FromUtf8("\u3000");  // white space only: no name
    first.groupName[1] = JwwString::FromUtf8(" サッシ");
    second.layerName[LayerIndex(0, 7)] = JwwString::FromUtf8("\u3000寸法", StringForm::utf16);
    second.layerName[LayerIndex(8, 4)] = JwwString::FromUtf8("寸 法");
    second.groupName[3] = JwwString::FromUtf8("ｻｯｼ");
    LayerObjectCounts counts;
    counts.byLayer[LayerIndex(0, 5)] = 62;
    counts.byLayer[LayerIndex(1, 8)] = 298;
    counts.byLayer[LayerIndex(1, 9)] = 783;

    NameInventory inventory;
    inventory.addDrawing(0, first, &counts);
    inventory.addDrawing(1, second, nullptr);  // header only: no objects known

    const std::vector<const NameRow*> layers = inventory.layerNames();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->folded, "寸法");
    EXPECT_EQ(layers[0]->spellings, (std::vector<std::string>{"寸法", "\u3000寸法", "寸 法"}));
    ASSERT_EQ(layers[0]->places.size(), 3u);
    EXPECT_EQ(layers[0]->places[1].drawing, 1u);
    // Places within a drawing go by group and then layer, not by flat position: layer 0-7 lies at
    // 112 and layer 8-4 at 72, so sorting by position would swap them.
    EXPECT_EQ(layers[0]->places[1].position, LayerIndex(0, 7));  // group 0 before group 8
    EXPECT_EQ(layers[0]->drawingCount(), 2u);
    // Only the first drawing came with counts, so the other two places add nothing to the 62.
    EXPECT_EQ(layers[0]->objects(), 62);

    const std::vector<const NameRow*> groups = inventory.groupNames();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0]->folded, "サッシ");
    // A group's place sums its layers, named or not: 1081 here.
    EXPECT_EQ(groups[0]->places[0].objects, 298 + 783);  // all layers of group 1
    EXPECT_EQ(groups[0]->places[1].position, 3);
}

}  // namespace
}  // namespace kestrin
