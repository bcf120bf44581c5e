// The layer grid: which numbers name a layer of it, and where a layer lies in the flat tables.
#include "model/layer_address.h"

#include <gtest/gtest.h>

#include <set>

namespace kestrin {
namespace {

TEST(LayerAddress, OnlyNumbersFrom0To15NameALayerOfTheGrid) {
    struct Case {
        int layerGroup, layer;
        bool inGrid;
    };
    for (const Case& c : {Case{0, 0, true}, Case{15, 15, true}, Case{15, 0, true}, Case{0, 15, true},
                          Case{16, 0, false}, Case{0, 16, false}, Case{-1, 3, false}, Case{3, -1, false},
                          Case{-32768, 32767, false}}) {
        EXPECT_EQ((LayerAddress{c.layerGroup, c.layer}.inGrid()), c.inGrid) << c.layerGroup << "-" << c.layer;
    }
}

TEST(LayerAddress, EveryLayerHasItsOwnPlaceInTheTablesAndIsFoundThere) {
    std::set<int> places;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const LayerAddress layer{g, l};
            places.insert(layer.index());
            EXPECT_EQ(LayerAddress::AtIndex(layer.index()), layer);
        }
    }
    EXPECT_EQ(places.size(), 256u);
    EXPECT_EQ(*places.rbegin(), 255);
    EXPECT_EQ((LayerAddress{2, 1}.index()), 2 + 16);  // layer 2-1 lies at g + 16 * l
}

}  // namespace
}  // namespace kestrin
