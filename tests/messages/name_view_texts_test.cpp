// The "名前で指定" view's status line and row tooltips in their states.
#include <gtest/gtest.h>

#include "messages/name_view_texts.h"

namespace kestrin::messages {
namespace {

// Pairs a status with its full line. The braces give two flags, loading and counting, then the
// numbers of files, names, names shown and unreadable drawings.
struct StatusCase {
    NameViewStatus status;
    const char* text;
};

class NameViewStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(NameViewStatusTest, SaysWhatTheListHolds) { EXPECT_EQ(NameViewStatusText(GetParam().status), GetParam().text); }

// The shown count appears only where it differs from the total: 3 of 40 is given, 1,234 of 1,234
// is not. Having no files gives its own text only while the list holds no name either.
INSTANTIATE_TEST_SUITE_P(
    States, NameViewStatusTest,
    ::testing::Values(StatusCase{{true, false, 2000, 0, 0, 0}, "レイヤ名を読み込み中…"},
                      StatusCase{{false, false, 0, 0, 0, 0}, "対象ファイルがありません"},
                      StatusCase{{false, true, 2000, 1234, 1234, 0}, "レイヤ名 1,234 件　図形を数えています…"},
                      StatusCase{{false, false, 12, 40, 3, 2}, "レイヤ名 40 件（表示 3 件）　読めない図面 2 件"},
                      // Only checked names no drawing has (the list was cleared).
                      StatusCase{{false, false, 0, 1, 1, 0}, "レイヤ名 1 件"}));

TEST(NameRowTexts, CountsWaitForTheWholeReadAndANameNoDrawingHasSaysSo) {
    EXPECT_EQ(NameRowObjectsText(1234, true), "1,234");
    // Until the read is complete a zero is unfinished, so an ellipsis stands in for it.
    EXPECT_EQ(NameRowObjectsText(0, false), "…");
    // A name is shown verbatim, even with a bar and a wide space inside it.
    EXPECT_EQ(NameRowToolTip("寸法 | \u3000寸法", 3, 98, true), "寸法 | \u3000寸法\n3 図面、98 図形");
    EXPECT_EQ(NameRowToolTip("寸法", 3, 0, false), "寸法\n3 図面、図形の数は数えています…");
    EXPECT_EQ(NameRowToolTip("通り芯", 0, 0, true),
              "通り芯\n対象ファイルの図面にはありません（チェックを外すと選択から外れます）");
}

}  // namespace
}  // namespace kestrin::messages
