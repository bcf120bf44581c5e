// The windows' sizes and the save settings' first values, for every front-end: the main window's
// client area is 14445 × 6705 twips, 963 × 447 pixels at 96 dpi (15 twips a pixel); the error
// report's 312 × 256, the name view's 340 × 420. Each window scales them to its screen.
#pragma once

#include <string_view>

namespace kestrin::messages {

inline constexpr int kMainClientWidth = 963;
inline constexpr int kMainClientHeight = 447;
inline constexpr int kErrorReportClientWidth = 312;
inline constexpr int kErrorReportClientHeight = 256;
// The "名前で指定" window's first client area; the user may make it larger.
inline constexpr int kNameViewClientWidth = 340;
inline constexpr int kNameViewClientHeight = 420;

// "Text13" at the start: the text put in front of or behind the name ("別名保存" and "前付" start
// checked, desk/save_mode.h).
inline constexpr std::string_view kInitialAffixText = "new_";

}  // namespace kestrin::messages
