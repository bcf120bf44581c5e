// The screen patterns of line types, from the header's dot patterns.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scene/line_dashes.h"

namespace kestrin::scene {
namespace {

struct DashCase {
    const char* name;
    std::uint32_t bits;  // most significant bit first
    int unit, pitch;
    std::vector<double> pixels;
};

class DashPixelsTest : public ::testing::TestWithParam<DashCase> {};

// The header keeps the pattern in a signed field, so the cast carries the 32 bits over unchanged
// even when the top one is set.
TEST_P(DashPixelsTest, RunsOfDotsBecomeDashesAndGaps) {
    JwwHeader header;
    const DashCase& c = GetParam();
    header.lineTypePattern[2] = static_cast<std::int32_t>(c.bits);
    header.lineTypeUnitDots[2] = c.unit;
    header.lineTypePitch[2] = c.pitch;
    EXPECT_EQ(DashPixels(header, 2), c.pixels);
}

// One dot is 1.5 pixels times the pitch: four dots on and four off at pitch 1 give 6 and 6. For
// dashDot the first 12 bits read 8 on, 2 off, 1 on, 1 off, at 3 pixels each. A unit of 33 is more
// than the word's 32 bits and yields no dashes.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DashPixelsTest,
    ::testing::Values(DashCase{"halves", 0xF0000000, 8, 1, {6, 6}},
                      // The pattern starts at the first run of dots, wrapping round.
                      DashCase{"startsAtARun", 0x3C000000, 8, 1, {6, 6}},
                      DashCase{"dashDot", 0xFF200000, 12, 2, {24, 6, 3, 3}},
                      DashCase{"allOnIsSolid", 0xFF000000, 8, 1, {}},
                      DashCase{"allOffShowsNothingPatterned", 0, 8, 1, {}},
                      DashCase{"unitPastTheWord", 0xF0000000, 33, 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// All types get the same dashed pattern, so an empty result for 1 and 63 can come only from the
// type's number. Type 62 shows that the pattern itself does give dashes.
TEST(DashPixels, SolidAndUnpatternedTypesHaveNoDashes) {
    JwwHeader header;
    header.lineTypePattern.fill(static_cast<std::int32_t>(0xF0000000));
    header.lineTypeUnitDots.fill(8);
    EXPECT_TRUE(DashPixels(header, 1).empty());
    EXPECT_TRUE(DashPixels(header, 63).empty());
    EXPECT_FALSE(DashPixels(header, 62).empty());
}

}  // namespace
}  // namespace kestrin::scene
