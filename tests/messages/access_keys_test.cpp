// The buttons' access keys: each button its own letter, marked the Japanese way.
#include <gtest/gtest.h>

#include <set>

#include "messages/access_keys.h"

namespace kestrin::messages {
namespace {

TEST(AccessKeys, EachButtonItsOwnLetterBehindItsCaption) {
    std::set<char> keys;
    for (const char* button : {"Command1", "Command5", "Command4", "CommandPreview", "Command2", "Command6", "Command7"}) {
        const char key = ButtonAccessKey(button);
        EXPECT_TRUE(key >= 'A' && key <= 'Z') << button;
        EXPECT_TRUE(keys.insert(key).second) << button << " shares its key";
    }
    EXPECT_EQ(ButtonAccessKey("Check1"), 0);
    EXPECT_EQ(CaptionWithAccessKey("ファイル選択", 'F'), "ファイル選択(&F)");
    EXPECT_EQ(CaptionWithAccessKey("別名保存", 0), "別名保存");
    // A caption that says a dialog follows keeps its mark at the end.
    EXPECT_EQ(CaptionWithAccessKey("設定の保存\u2026", 'S'), "設定の保存(&S)\u2026");
    EXPECT_EQ(CaptionWithAccessKey("名前で指定...", 'N'), "名前で指定(&N)...");
}

}  // namespace
}  // namespace kestrin::messages
