// What the window shows of a finished run: its duration, the summary's forms and its tooltip, and
// the read failure's text with the file and the place in it.
#include <gtest/gtest.h>

#include "messages/read_failure_report.h"
#include "messages/run_summary.h"

namespace kestrin::messages {
namespace {

using std::chrono::milliseconds;

// Durations are given in milliseconds, fine enough to place a case on either side of each rounding
// step.
struct DurationCase {
    long long milliseconds;
    const char* text;
};

class RunDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(RunDurationTest, TenthsBelowTenSecondsThenSecondsThenMinutes) {
    EXPECT_EQ(RunDurationText(milliseconds(GetParam().milliseconds)), GetParam().text);
}

// Rounding comes before the choice of form: 49 ms is under half a tenth while 50 ms becomes 0.1,
// and 9960 ms would round to 10.0, so it is shown in whole seconds. Minutes pad their seconds to
// two digits and never turn into hours: 3,725 s is 62 × 60 + 5.
INSTANTIATE_TEST_SUITE_P(Durations, RunDurationTest,
                         ::testing::Values(DurationCase{0, "0.1 秒未満"}, DurationCase{49, "0.1 秒未満"},
                                           DurationCase{50, "0.1 秒"}, DurationCase{840, "0.8 秒"},
                                           DurationCase{9949, "9.9 秒"}, DurationCase{9960, "10 秒"},
                                           DurationCase{59'400, "59 秒"}, DurationCase{61'000, "1 分 01 秒"},
                                           DurationCase{3'725'000, "62 分 05 秒"}));

TEST(RunSummary, LongestFormFirstAndEveryCountInTheToolTip) {
    // In order, the counts are files written, objects deleted, read errors and write errors.
    const batch::RunCounts counts{1234, 56789, 2, 1};
    const std::vector<std::string> forms = RunSummaryTexts(counts, milliseconds(2500));
    // An assertion that stops the test, because the lines below index into the vector.
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(forms[0], "1,234 ファイル書込　56,789 オブジェクト削除　2.5 秒");
    EXPECT_EQ(forms[1], "書込 1,234　削除 56,789　2.5 秒");
    EXPECT_EQ(forms[2], "書込 1,234　削除 56,789");
    // The error counts appear here and in none of the three forms, so the tooltip is where a
    // partly failed run shows.
    EXPECT_EQ(RunSummaryToolTip(counts, milliseconds(2500)),
              "前回の実行\n書き込んだファイル 1,234\n削除したオブジェクト 56,789\n読込みエラー 2\n書込みエラー 1\n"
              "所要時間 2.5 秒");
}

// Pairs an error with its whole report, including the blank line between message and file.
struct ReportCase {
    jww::DrawingError error;
    const char* text;
};

class ReadFailureReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReadFailureReportTest, TheMessageTheFileAndWhereItStopped) {
    EXPECT_EQ(ReadFailureReport(GetParam().error, "/図面/plan.jww"), GetParam().text);
}

using jww::DrawingFailure;

// The kind of failure selects the section named in the place line, and the error's offset gives
// the byte count with commas. A file that is no drawing has no place line at all. For a damaged
// image the error's text is the image's name and goes into the message.
INSTANTIATE_TEST_SUITE_P(
    Failures, ReadFailureReportTest,
    ::testing::Values(
        ReportCase{{DrawingFailure::notADrawing, 0, {}}, "Ｊｗｗ形式のファイルではありません\n\nファイル：/図面/plan.jww"},
        ReportCase{{DrawingFailure::header, 96, {}},
                   "ヘッド情報読み込みエラーです。\n\nファイル：/図面/plan.jww\n場所：ヘッダ（先頭から 96 バイト）"},
        ReportCase{{DrawingFailure::objectList, 123456, {}},
                   "データに不具合があります。\n\nファイル：/図面/plan.jww\n場所：オブジェクトデータ（先頭から 123,456 バイト）"},
        ReportCase{{DrawingFailure::unknownBlockClass, 7000, {}},
                   "データ形式が不正です。（ブロック定義データ）\n\nファイル：/図面/plan.jww\n"
                   "場所：ブロック定義データ（先頭から 7,000 バイト）"},
        ReportCase{{DrawingFailure::damagedImage, 8000, "photo.jpg.gz"},
                   "画像データに不具合があります。（photo.jpg.gz）\n\nファイル：/図面/plan.jww\n"
                   "場所：画像データ（先頭から 8,000 バイト）"}));

}  // namespace
}  // namespace kestrin::messages
