// The one UTF-8 to UTF-16 conversion of the Windows parts: well-formed text as it is, and each
// byte that begins no well-formed sequence one U+FFFD, the same on every system version.
#include "platform/wide_text_win.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrin::platform::windows {
namespace {

struct WideCase {
    const char* what;
    std::string utf8;
    std::wstring wide;
};

class WideFromUtf8Test : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideFromUtf8Test, ReplacesEachBadByteOnce) {
    const WideCase& c = GetParam();
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide) << c.what;
    if (c.wide.find(L'\xFFFD') == std::wstring::npos) {
        EXPECT_EQ(Utf8FromWide(c.wide), c.utf8) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WideFromUtf8Test,
    ::testing::Values(WideCase{"Japanese face", "ＭＳ ゴシック", L"ＭＳ ゴシック"},
                      WideCase{"beyond the basic plane", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
                      WideCase{"cut sequence", "a\xE3\x81" "b", L"a\xFFFD\xFFFD" L"b"},
                      WideCase{"overlong slash", "\xC0\xAF", L"\xFFFD\xFFFD"},
                      WideCase{"encoded surrogate", "\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},
                      WideCase{"lone continuation", "\x80x", L"\xFFFDx"},
                      WideCase{"past U+10FFFF", "\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace kestrin::platform::windows
