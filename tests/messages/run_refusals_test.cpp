// The texts of refused runs, of the error report and the window's fixed texts, exactly as users know them.
#include "messages/run_refusals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "messages/error_report.h"
#include "messages/handover_texts.h"
#include "messages/window_texts.h"

namespace kestrin::messages {
namespace {

// Numbers start at 1, so 0 and 15 lie just outside the table on either side and give an empty
// string instead of failing.
TEST(MessageTable, HoldsItsFourteenTextsByNumber) {
    EXPECT_EQ(MessageTable(1), "ファイルが選択されていません。");
    EXPECT_EQ(MessageTable(3), "Optionの指定が不正です。");
    EXPECT_EQ(MessageTable(12), "全てのレイヤが選択されています。");
    EXPECT_EQ(MessageTable(13), "レイヤが選択されていません。");
    EXPECT_EQ(MessageTable(14), "移動量の指定が不正です。");
    EXPECT_EQ(MessageTable(0), "");
    EXPECT_EQ(MessageTable(15), "");
}

// Comparing with the table instead of repeating the literals ties each refusal to its number. The
// wording itself is pinned by the table's own test.
TEST(RunRefusalMessage, EachRefusalShowsItsTextOfTheTable) {
    EXPECT_EQ(RunRefusalMessage(RunRefusal::noFile), MessageTable(1));
    EXPECT_EQ(RunRefusalMessage(RunRefusal::badOptions), MessageTable(3));
    EXPECT_EQ(RunRefusalMessage(RunRefusal::allLayers), MessageTable(12));
    EXPECT_EQ(RunRefusalMessage(RunRefusal::noLayer), MessageTable(13));
}

TEST(NewNameRefusals, NameTheEntryOrTheText) {
    EXPECT_EQ(WrittenOverItselfMessage("C:\\図面\\plan.jww"),
              "別名保存の出力ファイルが対象ファイルと同じになります。\nC:\\図面\\plan.jww\n"
              "対象ファイルを置き換える場合は「上書保存」を選んでください。");
    // The fault chooses the sentence, and the text the user typed follows unchanged on a line of
    // its own.
    EXPECT_EQ(NameTextRefusalMessage(batch::NameTextFault::pathSeparator, "old\\"),
              "別名保存で前付・後付する文字にフォルダの区切り（\\ や /）は使えません。\nold\\");
    EXPECT_EQ(NameTextRefusalMessage(batch::NameTextFault::deviceName, "NUL"),
              "別名保存で前付・後付する文字にWindows の装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9 など）は使えません。\nNUL");
}

TEST(NewNameRefusals, EntriesMeetingAtOneFileNameBothEntries) {
    using Kind = batch::MeetingEntries::Kind;
    // The entry holds the two positions and the shared output path, while the paths of the two
    // drawings are passed separately, in the same order. With sameOutput both drawings are listed
    // first and the output once.
    EXPECT_EQ(EntriesMeetMessage({Kind::sameOutput, 0, 1, "C:\\out\\plan.jww"}, "C:\\A\\plan.jww", "C:\\B\\plan.jww"),
              "2つの対象ファイルの出力ファイルが同じになります。\nC:\\A\\plan.jww\nC:\\B\\plan.jww\n"
              "出力ファイル：C:\\out\\plan.jww\n保存先のフォルダか保存の方法を変えてください。");
    // With outputIsInput the second path is the drawing that would be overwritten. It equals the
    // output path, yet both are printed, each under its own label, to show which role collides.
    EXPECT_EQ(EntriesMeetMessage({Kind::outputIsInput, 0, 1, "C:\\A\\new_plan.jww"}, "C:\\A\\plan.jww",
                                 "C:\\A\\new_plan.jww"),
              "対象ファイルの出力ファイルが、別の対象ファイルと同じになります。\nC:\\A\\plan.jww\n"
              "出力ファイル：C:\\A\\new_plan.jww\n対象ファイル：C:\\A\\new_plan.jww\n"
              "保存先のフォルダか保存の方法を変えてください。");
}

TEST(ErrorReportTexts, NameTheFileAndWhereTheOutputCameFrom) {
    // The overload taking plain text passes it through and only adds the source drawing on a
    // second line.
    EXPECT_EQ(WriteFailureReason("Permission denied", "C:\\図面\\plan.jww"),
              "Permission denied\n元のファイル：C:\\図面\\plan.jww");
    // A read-only output says so, whatever the system's words; other failures give those words.
    const jww::DrawingError readOnly{jww::DrawingFailure::readOnly, 0, "Access is denied."};
    // The overload taking a DrawingError words the failure itself, so the English text in the
    // error does not reach the user.
    EXPECT_EQ(WriteFailureReason(readOnly, "C:\\図面\\plan.jww"), "読み取り専用\n元のファイル：C:\\図面\\plan.jww");
    // Other failures give their cause in the user's words, never the system's (English) ones.
    EXPECT_EQ(WriteFailureMessage({jww::DrawingFailure::cannotWrite, 0, "No space left on device",
                                   platform::FileCause::diskFull, 28}),
              "ディスクの空き領域が不足しています");
    // A cause without wording of its own falls back to the system's error number, here 116, which
    // still lets the failure be looked up.
    EXPECT_EQ(WriteFailureMessage({jww::DrawingFailure::cannotWrite, 0, "Stale file handle", platform::FileCause::unknown, 116}),
              "システムエラー 116");
    EXPECT_EQ(CannotOpenFileMessage("C:\\図面\\new_plan.jww"), "ファイルを開くことができませんでした。\nC:\\図面\\new_plan.jww");
}

TEST(WindowTexts, AreTheWindowsOwnInUtf8) {
    // U+3000 before "ver"; the version is the project's, four numbers.
    EXPECT_EQ(MainCaption(), std::string("Kestrin(Jw_cad for windows only)\xE3\x80\x80ver ") + kVersion);
    // regex_match must cover the whole string, so a suffix after the fourth number would fail as
    // surely as a missing number.
    EXPECT_TRUE(std::regex_match(kVersion, std::regex(R"(\d+\.\d+\.\d+\.\d+)"))) << kVersion;
    EXPECT_EQ(ApplicationTitle(), "Kestrin");
    EXPECT_EQ(FileDialogTitle(), "jwwファイルの選択");
    EXPECT_EQ(FileDialogFilter(), "jwwファイル (*jww)");
    EXPECT_EQ(CompletionQuestion(), "正常に処理できました。もう一度実行しますか？。");
}

// A second copy names the drawings it could not hand over, the first twenty and how many more.
TEST(HandoverTexts, NameTheDrawingsLeft) {
    const std::string lead = "起動中の Kestrin に次の図面を渡せませんでした（応答がないか、管理者として実行されています）。\n"
                             "一覧に無い図面は、Kestrin の作業が終わってから、もう一度開くか一覧へ追加してください。\n";
    // Each drawing is preceded by a line break, and the lead already ends in one, so a blank line
    // separates them. A short list gets no closing count.
    EXPECT_EQ(HandoverFailedMessage({"C:\\図面\\a.jww", "b.jww"}), lead + "\nC:\\図面\\a.jww\nb.jww");
    const std::vector<std::string> many(25, "x.jww");
    const std::string text = HandoverFailedMessage(many);
    // The lead has 2 line breaks, the 20 listed drawings bring one each and the closing count
    // brings 1, making 23. The 25 drawings less the 20 listed leave the 5 it reports.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 20 + 1);
    EXPECT_TRUE(text.ends_with("\nx.jww\nほか 5 件"));
}

}  // namespace
}  // namespace kestrin::messages
