/*
 * Supplies the texts for runs that are refused. A RunRefusal is mapped to a number by
 * MessageNumber, and MessageTable turns the number into a text from a fixed array. The other
 * functions compose their messages from the entries, the output path or the affix text they are
 * given, ending with advice or the text at fault.
 */
#include "messages/run_refusals.h"

#include <array>

namespace kestrin::messages {
namespace {

// The empty first slot makes a message's number equal to its index. Inserting or moving a text
// shifts the numbers after it, and those in MessageNumber would have to follow.
constexpr std::array<std::string_view, 15> kMessageTexts = {
    "",
    "ファイルが選択されていません。",
    "対象文字が指定されていません。",
    "Optionの指定が不正です。",
    "文字高が指定されていません。",
    "文字間隔が指定されていません。",
    "初期値は、マイナスの指定は出来ません。",
    "増加値は、マイナスの指定は出来ません。",
    "作業が指定されていません。",
    "グループが指定されていません。",
    "レイヤが指定されていません。",
    "文字種が指定されていません。",
    "全てのレイヤが選択されています。",
    "レイヤが選択されていません。",
    "移動量の指定が不正です。",
};

// The table's number of each refusal's message.
int MessageNumber(RunRefusal refusal) {
    switch (refusal) {
        case RunRefusal::noFile: return 1;
        case RunRefusal::badOptions: return 3;
        case RunRefusal::allLayers: return 12;
        case RunRefusal::noLayer: return 13;
    }
    // 0 lies outside the table's range, so a value not listed above ends as an empty message.
    return 0;
}

}  // namespace

std::string_view MessageTable(int messageNumber) {
    // The lower bound also keeps negative numbers away from the cast to size_t below, where they
    // would become huge indexes.
    if (messageNumber < 1 || messageNumber >= static_cast<int>(kMessageTexts.size())) return {};
    return kMessageTexts[static_cast<std::size_t>(messageNumber)];
}

// For example, noLayer gives 13, which is "レイヤが選択されていません。". The view refers to a string literal
// and stays valid after the call.
std::string_view RunRefusalMessage(RunRefusal refusal) { return MessageTable(MessageNumber(refusal)); }

std::string WrittenOverItselfMessage(const std::string& entry) {
    return "別名保存の出力ファイルが対象ファイルと同じになります。\n" + entry +
           "\n対象ファイルを置き換える場合は「上書保存」を選んでください。";
}

std::string EntriesMeetMessage(const batch::MeetingEntries& meeting, const std::string& firstEntry,
                               const std::string& secondEntry) {
    constexpr std::string_view kChangeSettings = "\n保存先のフォルダか保存の方法を変えてください。";
    std::string text;
    // With sameOutput both entries are written to one new file, so they are named together.
    // Otherwise the first entry's output is the second entry's own file, and the two are named on
    // either side of that output.
    if (meeting.kind == batch::MeetingEntries::Kind::sameOutput) {
        text = "2つの対象ファイルの出力ファイルが同じになります。\n" + firstEntry + "\n" + secondEntry +
               "\n出力ファイル：" + meeting.output;
    } else {
        text = "対象ファイルの出力ファイルが、別の対象ファイルと同じになります。\n" + firstEntry +
               "\n出力ファイル：" + meeting.output + "\n対象ファイル：" + secondEntry;
    }
    return text.append(kChangeSettings);
}

std::string NameTextRefusalMessage(batch::NameTextFault fault, const std::string& text) {
    // Ends in the particle に, so each case's text must read on from it as one sentence.
    constexpr std::string_view kLead = "別名保存で前付・後付する文字に";
    std::string message(kLead);
    switch (fault) {
        case batch::NameTextFault::pathSeparator: message += "フォルダの区切り（\\ や /）は使えません。"; break;
        case batch::NameTextFault::reservedCharacter: message += "次の文字は使えません： : * ? \" < > |"; break;
        case batch::NameTextFault::controlCharacter: message += "タブや改行などの制御文字は使えません。"; break;
        case batch::NameTextFault::shortNameTilde:
            message += "「~」は使えません（Windows の短い別名と重なり、別のファイルを置き換えることがあります）。";
            break;
        case batch::NameTextFault::deviceName:
            message += "Windows の装置名（CON、PRN、AUX、NUL、COM1～COM9、LPT1～LPT9 など）は使えません。";
            break;
    }
    return message + "\n" + text;
}

}  // namespace kestrin::messages
