// The save mode's linked boxes, switched from either box of each pair.
#include <gtest/gtest.h>

#include "desk/save_mode.h"

namespace kestrin::desk {
namespace {

struct SaveModeCase {
    SaveModeBox box;
    bool checked;
    // The braced values run newName, sameName, prefix, suffix: checking suffix gives {true, false,
    // false, true}, so newName stays on while prefix gives way.
    SaveMode after;  // from the initial boxes
};
class SaveModeLinkage : public ::testing::TestWithParam<SaveModeCase> {};

TEST_P(SaveModeLinkage, EachPairStaysComplementary) {
    const SaveMode after = SaveModeAfter(SaveMode{}, GetParam().box, GetParam().checked);
    EXPECT_EQ(after, GetParam().after);
    // The affix boxes are enabled exactly when newName is checked, so the expected value needs no
    // column of its own.
    EXPECT_EQ(after.affixEnabled(), GetParam().after.newName);
}

// Unchecking one box must check its partner: newName off gives the same result as sameName on. The
// newName-on case leaves the initial boxes as they were.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SaveModeLinkage,
    ::testing::Values(SaveModeCase{SaveModeBox::sameName, true, {false, true, true, false}},
                      SaveModeCase{SaveModeBox::newName, false, {false, true, true, false}},
                      SaveModeCase{SaveModeBox::newName, true, {true, false, true, false}},
                      SaveModeCase{SaveModeBox::suffix, true, {true, false, false, true}},
                      SaveModeCase{SaveModeBox::prefix, false, {true, false, false, true}}));

TEST(SaveModeLinkage, DisabledBoxesKeepTheirValues) {
    // Suffix is chosen because it differs from the initial prefix; a reset to the defaults would
    // otherwise go unnoticed at the last check.
    SaveMode mode = SaveModeAfter(SaveMode{}, SaveModeBox::suffix, true);
    mode = SaveModeAfter(mode, SaveModeBox::sameName, true);
    EXPECT_FALSE(mode.affixEnabled());
    mode = SaveModeAfter(mode, SaveModeBox::sameName, false);
    EXPECT_TRUE(mode.affixEnabled());
    EXPECT_TRUE(mode.suffix) << "後付 kept its value while disabled";
}

}  // namespace
}  // namespace kestrin::desk
