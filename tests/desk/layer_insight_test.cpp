// The layer insight of a drawing: names trimmed by the white space rule of the window, counts by
// layer and group, the states as stored, and the counts in four characters.
#include <gtest/gtest.h>

#include "desk/layer_insight.h"
#include "desk/white_space.h"
#include "model/store_operations.h"

namespace kestrin::desk {
namespace {

// Three value tables and one built drawing drive the checks. Each table has its own case struct, a
// parameterized fixture without members and a single test body, so a new case is one more row and
// needs no new code. The last test takes another way: it fills a drawing in memory, hands it to
// MakeLayerInsight and reads the result by the same LayerIndex positions it wrote to. No state
// passes from one test to the next.
struct SpaceCase {
    char32_t c;
    bool space;
};

class WhiteSpace : public ::testing::TestWithParam<SpaceCase> {};

// Every white space character of Qt's rule, and the characters next to them that are not.
TEST_P(WhiteSpace, IsQtsSpace) { EXPECT_EQ(IsWhiteSpace(GetParam().c), GetParam().space) << std::hex << static_cast<std::uint32_t>(GetParam().c); }

// The values are chosen at the edges of each range, so a bound that is off by one fails: 0x08 and
// 0x0E enclose 0x09 to 0x0D, and 0x1FFF and 0x200B enclose 0x2000 to 0x200A. Characters without
// width, such as 0x200B, 0x2060 and 0xFEFF, count as no space although nothing is seen of them.
INSTANTIATE_TEST_SUITE_P(
    Characters, WhiteSpace,
    ::testing::Values(SpaceCase{0x08, false}, SpaceCase{0x09, true}, SpaceCase{0x0A, true}, SpaceCase{0x0B, true},
                      SpaceCase{0x0C, true}, SpaceCase{0x0D, true}, SpaceCase{0x0E, false}, SpaceCase{0x1F, false},
                      SpaceCase{0x20, true}, SpaceCase{0x21, false}, SpaceCase{0x84, false}, SpaceCase{0x85, true},
                      SpaceCase{0xA0, true}, SpaceCase{0xAD, false}, SpaceCase{0x1680, true}, SpaceCase{0x180E, false},
                      SpaceCase{0x1FFF, false}, SpaceCase{0x2000, true}, SpaceCase{0x2005, true}, SpaceCase{0x200A, true},
                      SpaceCase{0x200B, false}, SpaceCase{0x2027, false}, SpaceCase{0x2028, true}, SpaceCase{0x2029, true},
                      SpaceCase{0x202A, false}, SpaceCase{0x202F, true}, SpaceCase{0x205F, true}, SpaceCase{0x2060, false},
                      SpaceCase{0x2FFF, false}, SpaceCase{0x3000, true}, SpaceCase{0x3001, false}, SpaceCase{0xFEFF, false},
                      SpaceCase{0xFF10, false}));

// Both texts are raw UTF-8 bytes and need not be valid, which lets a case hold a cut character.
struct TrimCase {
    std::string text;
    std::string trimmed;
};

class TrimWhiteSpaceTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimWhiteSpaceTest, TakesSpaceOffBothEndsOnly) { EXPECT_EQ(TrimWhiteSpace(GetParam().text), GetParam().trimmed); }

// Trimming has to go by whole characters, not bytes. U+3000 is E3 80 80, so E3 80 followed by a
// blank loses just the blank, and three lone 80 bytes stay. C2 alone stays too, though it is the
// first byte of both U+00A0 and U+0085.
INSTANTIATE_TEST_SUITE_P(
    Names, TrimWhiteSpaceTest,
    ::testing::Values(TrimCase{"", ""}, TrimCase{"   ", ""}, TrimCase{"壁", "壁"},
                      TrimCase{"\u3000壁", "壁"},                       // the full-width blank Jw_cad users align with
                      TrimCase{" \u3000 1階 平面\u3000", "1階 平面"},  // blanks inside stay
                      TrimCase{"\t壁\r\n", "壁"}, TrimCase{"\u00A0壁\u0085", "壁"}, TrimCase{"\u2003壁\u202F", "壁"},
                      TrimCase{"\u200B壁\u200B", "\u200B壁\u200B"},  // zero width is no white space
                      TrimCase{"壁\u3001", "壁\u3001"}, TrimCase{"\u3000\u3000", ""},
                      TrimCase{"\U0001F3E0 ", "\U0001F3E0"},              // four bytes, then a blank
                      TrimCase{"\xE3\x80 ", "\xE3\x80"},                  // a cut character is no blank
                      TrimCase{" \x80\x80\x80", "\x80\x80\x80"}, TrimCase{"\xC2 ", "\xC2"}));

struct CountCase {
    std::int64_t count;
    std::string text;
};

class CompactCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CompactCountTest, FitsInFourCharacters) { EXPECT_EQ(CompactCount(GetParam().count), GetParam().text); }

// The unit follows from the count before rounding: 9999 is below 10000, keeps its tenths and
// becomes "10.0k". From 10000 on the rest is cut, so 999999 is "999k" and never "1000k". The half
// steps fit a quotient held as a double: 1.05 lies just above the tie and gives 1.1, 1.15 just
// below it and also gives 1.1, while 1.25 is exact and goes up to 1.3.
INSTANTIATE_TEST_SUITE_P(Counts, CompactCountTest,
                         ::testing::Values(CountCase{0, "0"}, CountCase{999, "999"}, CountCase{1000, "1.0k"},
                                           CountCase{1049, "1.0k"}, CountCase{1050, "1.1k"}, CountCase{1150, "1.1k"},
                                           CountCase{1250, "1.3k"},  // a tie goes up
                                           CountCase{1750, "1.8k"}, CountCase{3120, "3.1k"}, CountCase{9999, "10.0k"},
                                           CountCase{10000, "10k"}, CountCase{999999, "999k"},
                                           CountCase{1000000, "1.0M"}, CountCase{1250000, "1.3M"},
                                           CountCase{9999999, "10.0M"}, CountCase{12000000, "12M"}));

TEST(MakeLayerInsight, NamesTrimmedAndObjectsCountedByLayerAndGroup) {
    JwwData drawing;
    // The reset comes before the names and states, so that these are set on its result.
    ResetDrawing(drawing);
    drawing.header.layerName[LayerIndex(0, 2)] = JwwString::FromUtf8("\u3000壁 ");
    drawing.header.groupName[1] = JwwString::FromUtf8(" 設備");
    drawing.header.layerState[LayerIndex(1, 5)] = 0;
    drawing.header.layerProtect[LayerIndex(1, 5)] = 2;
    drawing.header.groupState[1] = 1;
    // Only the first pair names its type: the list's type is deduced from it, and the bare braces
    // after it convert. The layer 0-2 appears twice to tell a count from a mere mark.
    for (auto [g, l] : {std::pair{0, 2}, {0, 2}, {1, 5}, {15, 15}}) {
        CDataSen line;
        line.common.layerGroup = static_cast<std::int16_t>(g);
        line.common.layer = static_cast<std::int16_t>(l);
        AddObject(drawing.store.entities, line);
    }
    const LayerInsight insight = MakeLayerInsight(drawing, "plan.jww");
    EXPECT_EQ(insight.fileName, "plan.jww");
    EXPECT_EQ(insight.layerName[LayerIndex(0, 2)], "壁");
    EXPECT_EQ(insight.groupName[1], "設備");
    EXPECT_EQ(insight.objects[LayerIndex(0, 2)], 2);
    EXPECT_EQ(insight.objects[LayerIndex(1, 5)], 1);
    EXPECT_EQ(insight.objects[LayerIndex(15, 15)], 1);
    EXPECT_EQ(insight.objects[LayerIndex(0, 0)], 0);
    // A group's count is the sum over its layers, here the two lines of 0-2.
    EXPECT_EQ(insight.groupObjects[0], 2);
    EXPECT_EQ(insight.groupObjects[1], 1);
    EXPECT_EQ(insight.groupObjects[15], 1);
    EXPECT_EQ(insight.layerState[LayerIndex(1, 5)], 0);
    EXPECT_EQ(insight.layerProtect[LayerIndex(1, 5)], 2);
    EXPECT_EQ(insight.groupState[1], 1);
}

}  // namespace
}  // namespace kestrin::desk
