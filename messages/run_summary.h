// What the main window shows of a finished run (UTF-8): the files written, the objects deleted
// and the time, on the progress bar and, in full, in its tooltip. The completion question is not
// changed by it.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "batch/run_counts.h"

namespace kestrin::messages {

// "0.1 秒未満", "0.8 秒", "12 秒", "3 分 05 秒".
std::string RunDurationText(std::chrono::milliseconds duration);

// The summary in the forms a window shows where it has less room, longest first, e.g.
// "3 ファイル書込　1,234 オブジェクト削除　0.8 秒", "書込 3　削除 1,234　0.8 秒", "書込 3　削除 1,234".
// A window shows the first that fits.
std::vector<std::string> RunSummaryTexts(const batch::RunCounts& counts, std::chrono::milliseconds duration);

// The tooltip: every count of the run on a line of its own, the errors included.
std::string RunSummaryToolTip(const batch::RunCounts& counts, std::chrono::milliseconds duration);

}  // namespace kestrin::messages
