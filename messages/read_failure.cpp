/*
 * Translates a jww::DrawingError into the message box's title, its text and a numeric result code,
 * each chosen from error.what. The title and the code share InObjectSection, so a failure shown
 * under the application's title is also one with the faulty-section code. The text leans on
 * FileCauseText when a file cannot be opened and on WriteFailureMessage for write failures.
 * Nothing is stored between calls.
 */
#include "messages/read_failure.h"

#include <algorithm>
#include <limits>
#include <string>

#include "messages/error_report.h"
#include "messages/window_texts.h"

namespace kestrin::messages {
namespace {

using jww::DrawingFailure;

constexpr const char* kReaderTitle = "JwwDataRead";

constexpr std::int32_t kNotADrawingCode = -1;
constexpr std::int32_t kUnsupportedVersionCode = -2;
constexpr std::int32_t kFaultySectionCode = -3;

// The failures found in the object, block definition and image sections.
bool InObjectSection(DrawingFailure what) {
    // Every enumerator is listed and there is no default, so a compiler that warns about unhandled
    // enumerators points here when one is added. The return after the switch serves values outside
    // the list.
    switch (what) {
        case DrawingFailure::objectList:
        case DrawingFailure::unknownObjectClass:
        case DrawingFailure::blockDefinitions:
        case DrawingFailure::unknownBlockClass:
        case DrawingFailure::imageSection:
        case DrawingFailure::damagedImage: return true;
        case DrawingFailure::notADrawing:
        case DrawingFailure::fileNotFound:
        case DrawingFailure::unsupportedVersion:
        case DrawingFailure::header:
        case DrawingFailure::cannotOpen:
        case DrawingFailure::cannotWrite:
        case DrawingFailure::readOnly: return false;
    }
    return false;
}

}  // namespace

std::string ReadFailureTitle(const jww::DrawingError& error) {
    // The two branches differ in type; the conditional converts the reader's title to std::string.
    return InObjectSection(error.what) ? ApplicationTitle() : kReaderTitle;
}

std::string ReadFailureMessage(const jww::DrawingError& error) {
    switch (error.what) {
        case DrawingFailure::notADrawing: return "Ｊｗｗ形式のファイルではありません";
        case DrawingFailure::fileNotFound: return "ファイルが見つかりません";
        case DrawingFailure::unsupportedVersion: return "対応しているバージョンのファイルではありません";
        case DrawingFailure::header: return "ヘッド情報読み込みエラーです。";
        // A damaged object list and a damaged image section share one text; ReadFailureSection is
        // what tells them apart in the longer report.
        case DrawingFailure::objectList:
        case DrawingFailure::imageSection: return "データに不具合があります。";
        case DrawingFailure::unknownObjectClass: return "データ形式が不正です。";
        case DrawingFailure::blockDefinitions: return "ブロック定義データに不具合があります。";
        case DrawingFailure::unknownBlockClass: return "データ形式が不正です。（ブロック定義データ）";
        case DrawingFailure::damagedImage: return "画像データに不具合があります。（" + error.detail + "）";
        case DrawingFailure::cannotOpen:
            return "ファイルを開けません（" + FileCauseText(error.cause, error.systemCode) + "）";
        case DrawingFailure::cannotWrite:
        case DrawingFailure::readOnly: return WriteFailureMessage(error);
    }
    return {};
}

std::int32_t ReadFailureCode(const jww::DrawingError& error) {
    // For a header failure the offset itself is the code, so it has to stay clear of the negative
    // codes and of 0. Offset 0 becomes 1, and 3,000,000,000 becomes 2,147,483,647. The clamp runs
    // on the unsigned value before the cast, since narrowing first could turn a large offset
    // negative.
    if (error.what == DrawingFailure::header) {
        constexpr auto largest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        return static_cast<std::int32_t>(std::clamp<std::size_t>(error.offset, 1, largest));
    }
    // Tested before the last line because InObjectSection is false for this failure too, which
    // would give it the code -1.
    if (error.what == DrawingFailure::unsupportedVersion) return kUnsupportedVersionCode;
    // What remains outside the object sections, write failures included, shares the code -1.
    return InObjectSection(error.what) ? kFaultySectionCode : kNotADrawingCode;
}

std::string FileCauseText(platform::FileCause cause, int systemCode) {
    using platform::FileCause;
    switch (cause) {
        case FileCause::folder: return "フォルダです";
        case FileCause::notRegularFile: return "通常のファイルではありません";
        case FileCause::overLimit: return "ファイルが大きすぎます";
        case FileCause::accessDenied: return "アクセスが拒否されました";
        case FileCause::readOnlyFile: return "読み取り専用";
        case FileCause::diskFull: return "ディスクの空き領域が不足しています";
        case FileCause::readOnlyVolume: return "書き込み禁止のドライブです";
        case FileCause::nameTooLong: return "ファイル名が長すぎます";
        case FileCause::ioError: return "入出力エラーです";
        case FileCause::fileTooLarge: return "ファイルサイズの上限を超えます";
        case FileCause::inUse: return "ほかのプログラムが使用中です";
        case FileCause::invalidName: return "ファイル名として使えません";
        // Leaves the switch instead of returning, so that the line below can show the system's
        // number.
        case FileCause::unknown: break;
    }
    // The number is used only when no cause has words of its own: 5 gives "システムエラー 5", while 0
    // counts as no number and gives the general text.
    return systemCode != 0 ? "システムエラー " + std::to_string(systemCode) : "原因不明のエラーです";
}

}  // namespace kestrin::messages
