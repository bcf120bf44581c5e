// The warning of a run whose name pattern selected no layer in any drawing.
#include <gtest/gtest.h>

#include "messages/name_patterns.h"

namespace kestrin::messages {
namespace {

TEST(UnmatchedPatterns, TheWindowListsEachPatternWithItsKindAndTheCommandLineNamesOne) {
    NameSelection names;
    names.layerPatterns = {NamePattern("寸法"), NamePattern("TITLE?")};
    names.groupPatterns = {NamePattern("外構")};
    const std::vector<PatternRef> unmatched = {{PatternKind::layer, 1}, {PatternKind::group, 0}};
    EXPECT_EQ(UnmatchedPatternsWarning(names, unmatched),
              "次の名前に一致するレイヤは、どの図面にもありませんでした。\nレイヤ名 TITLE?\nグループ名 外構");
    EXPECT_EQ(UnmatchedPatternsWarning(names, {}), "");
    EXPECT_EQ(UnmatchedPatternLine(names, unmatched[1]),
              "warning: no layer group of any drawing has a name matching '外構'");
}

}  // namespace
}  // namespace kestrin::messages
