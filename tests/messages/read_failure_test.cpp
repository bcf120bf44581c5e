// The message box a read failure shows and the code the command line prints, for every kind of
// failure the reader reports.
#include "messages/read_failure.h"

#include <gtest/gtest.h>

#include <limits>

namespace kestrin::messages {
namespace {

using jww::DrawingError;
using jww::DrawingFailure;

struct ShownCase {
    DrawingError error;
    const char* title;
    const char* message;
    std::int32_t code;
};

class ReadFailureShown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ReadFailureShown, AsUsersKnowIt) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(ReadFailureTitle(c.error), c.title);
    EXPECT_EQ(ReadFailureMessage(c.error), c.message);
    EXPECT_EQ(ReadFailureCode(c.error), c.code);
}

constexpr std::size_t kLargest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

INSTANTIATE_TEST_SUITE_P(
    Failures, ReadFailureShown,
    ::testing::Values(
        ShownCase{{DrawingFailure::notADrawing, 0, ""}, "JwwDataRead", "Ｊｗｗ形式のファイルではありません", -1},
        // A file that does not exist is said to be missing, with the code of a file that is no drawing;
        // the system's words are not shown.
        ShownCase{{DrawingFailure::fileNotFound, 0, "No such file or directory"}, "JwwDataRead",
                  "ファイルが見つかりません", -1},
        // Why a file could not be opened, in the words of the rest of the line.
        ShownCase{{DrawingFailure::cannotOpen, 0, "it is a folder", platform::FileCause::folder}, "JwwDataRead",
                  "ファイルを開けません（フォルダです）", -1},
        ShownCase{{DrawingFailure::cannotOpen, 0, "Permission denied", platform::FileCause::accessDenied, 13},
                  "JwwDataRead", "ファイルを開けません（アクセスが拒否されました）", -1},
        ShownCase{{DrawingFailure::cannotOpen, 0, "Input/output error", platform::FileCause::ioError, 5}, "JwwDataRead",
                  "ファイルを開けません（入出力エラーです）", -1},
        ShownCase{{DrawingFailure::unsupportedVersion, 8, ""}, "JwwDataRead",
                  "対応しているバージョンのファイルではありません", -2},
        // The header's code is the position where its reading failed, never 0 and never past int32.
        ShownCase{{DrawingFailure::header, 4337, ""}, "JwwDataRead", "ヘッド情報読み込みエラーです。", 4337},
        ShownCase{{DrawingFailure::header, 0, ""}, "JwwDataRead", "ヘッド情報読み込みエラーです。", 1},
        ShownCase{{DrawingFailure::header, kLargest + 10, ""}, "JwwDataRead", "ヘッド情報読み込みエラーです。",
                  std::numeric_limits<std::int32_t>::max()},
        // The object, block and image sections: the application's title, no line break after the text.
        ShownCase{{DrawingFailure::objectList, 20000, ""}, "Kestrin", "データに不具合があります。", -3},
        ShownCase{{DrawingFailure::unknownObjectClass, 20000, ""}, "Kestrin", "データ形式が不正です。", -3},
        ShownCase{{DrawingFailure::blockDefinitions, 20000, ""}, "Kestrin", "ブロック定義データに不具合があります。", -3},
        ShownCase{{DrawingFailure::unknownBlockClass, 20000, ""}, "Kestrin",
                  "データ形式が不正です。（ブロック定義データ）", -3},
        ShownCase{{DrawingFailure::imageSection, 20000, ""}, "Kestrin", "データに不具合があります。", -3},
        ShownCase{{DrawingFailure::damagedImage, 20000, "写真.jpg.gz"}, "Kestrin",
                  "画像データに不具合があります。（写真.jpg.gz）", -3}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace kestrin::messages
