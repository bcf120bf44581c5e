/*
 * Words the messages about folders walked for drawings, from counts and names the caller passes
 * in. Numbers go through Count and most pieces through Joined. FolderLines adds the capped list of
 * plain names; UnreadableFoldersMessage applies the same cap in its own loop, because each of its
 * lines also carries the detail.
 */
#include "messages/folder_texts.h"

#include <initializer_list>
#include <string_view>

#include "messages/preview_texts.h"

namespace kestrin::messages {

std::string FolderNeedsRecursiveMessage(const std::string& folder) {
    return "フォルダが指定されています。フォルダとその下のフォルダの図面を処理するには -r（--recursive）を付けてください。\n" +
           folder;
}

std::string UnreadableFolderMessage(const std::string& folder, const std::string& detail) {
    return "フォルダを読み込めません（" + detail + "）。\n" + folder;
}

namespace {

// The most folders one message names: of 7 folders, 5 are named and "ほか 2 フォルダ" follows.
constexpr std::size_t kFoldersNamed = 5;

// Built by appending: GCC 12 misreads a literal put in front of a std::string as an overlapping
// copy.
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}

std::string Count(std::size_t count) { return GroupedCount(static_cast<std::int64_t>(count)); }

// Each line brings its own leading newline, so the result can be put straight after a sentence; no
// folders give an empty string.
std::string FolderLines(const std::vector<std::string>& folders) {
    std::string lines;
    for (std::size_t i = 0; i < folders.size() && i < kFoldersNamed; ++i) lines += Joined({"\n", folders[i]});
    if (folders.size() > kFoldersNamed) lines += Joined({"\nほか ", Count(folders.size() - kFoldersNamed), " フォルダ"});
    return lines;
}

}  // namespace

std::string FolderSearchNote() { return "フォルダの図面を探しています…"; }

// Both branches return three forms in the same order. With 12 found and 9 listed the shortest is
// "+9 件": it counts what was added, not what was found.
std::vector<std::string> FoundDrawingsTexts(std::size_t found, std::size_t listed) {
    const std::string all = Count(found), added = Count(listed);
    if (listed == found) {
        return {Joined({"フォルダの図面 ", all, " 件を追加しました"}), Joined({"図面 ", all, " 件を追加"}),
                Joined({"+", all, " 件"})};
    }
    return {Joined({"フォルダの図面 ", all, " 件のうち ", added, " 件を追加しました"}),
            Joined({"図面 ", all, " 件中 ", added, " 件を追加"}), Joined({"+", added, " 件"})};
}

std::string FoundDrawingsToolTip(const std::vector<std::string>& folders, std::size_t found, std::size_t listed) {
    std::string text = Joined({"フォルダとその下のフォルダにある図面 ", Count(found), " 件\n追加 ", Count(listed), " 件"});
    // The difference is unsigned, so `listed` must not exceed `found`; 12 found and 9 listed leave
    // 3 that were in the list already.
    if (listed != found) text += Joined({"（", Count(found - listed), " 件は一覧にありました）"});
    return text + FolderLines(folders);
}

std::string NoDrawingsInFoldersMessage(const std::vector<std::string>& folders) {
    return "フォルダとその下のフォルダに図面（*.jww）がありません。" + FolderLines(folders);
}

std::string UnreadableFoldersMessage(const std::vector<batch::UnreadableFolder>& folders) {
    std::string text = "読み込めないフォルダがありました。その中の図面は一覧に入っていません。";
    for (std::size_t i = 0; i < folders.size() && i < kFoldersNamed; ++i) {
        text += Joined({"\n", folders[i].folder, "（", folders[i].detail, "）"});
    }
    if (folders.size() > kFoldersNamed) text += Joined({"\nほか ", Count(folders.size() - kFoldersNamed), " フォルダ"});
    return text;
}

std::string RunWhileSearchingMessage() {
    return "フォルダの図面を探しています。一覧に入ってから実行してください。";
}

}  // namespace kestrin::messages
