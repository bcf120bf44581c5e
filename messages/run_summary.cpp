/*
 * Formats a finished run's counts and duration for the progress bar and its tooltip. Both public
 * summaries take the time from RunDurationText and the counts from GroupedCount, so the same run
 * reads alike in both places.
 */
#include "messages/run_summary.h"

#include <algorithm>

#include "messages/preview_texts.h"

namespace kestrin::messages {

std::string RunDurationText(std::chrono::milliseconds duration) {
    // A negative duration is treated as zero and shown as less than 0.1 seconds.
    const long long milliseconds = std::max<long long>(0, duration.count());
    // Rounds to the nearest tenth: 49 ms gives 0, 50 ms gives 1. 9,949 ms still shows as 9.9,
    // while 9,950 ms reaches 100 tenths and goes on to whole seconds as 10.
    const long long tenths = (milliseconds + 50) / 100;
    if (tenths == 0) return "0.1 秒未満";
    if (tenths < 100) return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " 秒";
    // Rounded again from the milliseconds, not from the tenths, which would round twice: 10,450 ms
    // gives 10 here but would give 11 by way of 105 tenths. 59,500 ms rounds to 60 and so shows as
    // "1 分 00 秒".
    const long long seconds = (milliseconds + 500) / 1000;
    if (seconds < 60) return std::to_string(seconds) + " 秒";
    const long long rest = seconds % 60;
    return std::to_string(seconds / 60) + " 分 " + (rest < 10 ? "0" : "") + std::to_string(rest) + " 秒";
}

std::vector<std::string> RunSummaryTexts(const batch::RunCounts& counts, std::chrono::milliseconds duration) {
    const std::string files = GroupedCount(static_cast<std::int64_t>(counts.filesWritten));
    const std::string objects = GroupedCount(counts.objectsDeleted);
    const std::string time = RunDurationText(duration);
    // The second form shortens the words and the third drops the time, so the counts are what
    // remains in the narrowest space.
    return {
        files + " ファイル書込　" + objects + " オブジェクト削除　" + time,
        "書込 " + files + "　削除 " + objects + "　" + time,
        "書込 " + files + "　削除 " + objects,
    };
}

std::string RunSummaryToolTip(const batch::RunCounts& counts, std::chrono::milliseconds duration) {
    return "前回の実行\n書き込んだファイル " + GroupedCount(static_cast<std::int64_t>(counts.filesWritten)) +
           "\n削除したオブジェクト " + GroupedCount(counts.objectsDeleted) + "\n読込みエラー " +
           GroupedCount(static_cast<std::int64_t>(counts.readErrors)) + "\n書込みエラー " +
           GroupedCount(static_cast<std::int64_t>(counts.writeErrors)) + "\n所要時間 " + RunDurationText(duration);
}

}  // namespace kestrin::messages
