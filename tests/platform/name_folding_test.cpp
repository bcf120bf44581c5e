// Layer names folded for comparison: one table, the same answers on every system.
#include <gtest/gtest.h>

#include "platform/name_folding.h"

namespace kestrin::platform {
namespace {

// Runs FoldName over a table of layer names and compares each result with the folded form written
// beside it. Each row becomes a test of its own, and its description is printed when the two
// differ. The comparison is exact, so a space left inside or a voiced mark left on its own fails
// the row.
struct FoldCase {
    const char* what;
    std::string name;
    std::string folded;
};

class NameFoldingTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(NameFoldingTest, FoldsWidthCaseAndWhiteSpace) { EXPECT_EQ(FoldName(GetParam().name), GetParam().folded) << GetParam().what; }

// White space is removed inside a name as well as around it, so a name of nothing else folds to
// the same empty text as an empty name. Folding can change the length: the nine half-width
// characters of ﾊﾟｲﾌﾟｶﾞﾗｽ become six, because each mark joins the letter before it.
INSTANTIATE_TEST_SUITE_P(
    Names, NameFoldingTest,
    ::testing::Values(
        FoldCase{"kanji as they are", "寸法", "寸法"},
        FoldCase{"leading ideographic space", "\u3000寸法", "寸法"},
        FoldCase{"spaces inside and around, ideographic and ASCII", " 西\u3000面 ", "西面"},
        FoldCase{"tab, line break, no-break space", "a\tb\r\nc\u00A0d", "abcd"},
        FoldCase{"half-width katakana", "ﾊｯﾁ", "ハッチ"},
        FoldCase{"half-width voiced and semi-voiced marks compose", "ﾊﾟｲﾌﾟｶﾞﾗｽ", "パイプガラス"},
        FoldCase{"half-width long vowel mark", "ｷﾞｬﾗﾘｰ", "ギャラリー"},
        FoldCase{"full-width digits and letters with half-width katakana", "Ｆ-Ａﾚｲﾔ", "f-aレイヤ"},
        FoldCase{"full-width digit", "１-０ﾚｲﾔ", "1-0レイヤ"},
        FoldCase{"half-width digit and letter", "2Fﾍﾞﾗﾝﾀﾞ", "2fベランダ"},
        FoldCase{"ASCII upper and mixed case", "TITLE Title", "titletitle"},
        FoldCase{"full-width capitals", "ＴＩＴＬＥ", "title"},
        FoldCase{"full-width wildcards become ASCII ones", "＊注記？", "*注記?"},
        FoldCase{"circled digit, square metre, roman numeral", "①㎡Ⅲ", "1m2iii"},
        FoldCase{"parenthesized ideograph", "㈱", "(株)"},
        FoldCase{"Greek and Cyrillic capitals", "ΣΑ ДОМ", "σαдом"},
        FoldCase{"a character outside the basic plane", "😀", "😀"},
        FoldCase{"ill-formed UTF-8 becomes a replacement", "a\xFFz", "a\uFFFDz"},
        FoldCase{"white space only folds to nothing", "\u3000 \u3000", ""},
        FoldCase{"empty", "", ""}));

}  // namespace
}  // namespace kestrin::platform
