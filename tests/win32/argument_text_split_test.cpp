// The window's split of a quoted command line against Windows' own splitter, on the paths
// Explorer hands over and on the runs of quotes and backslashes where the rules are subtle.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "desk/argument_text_grammar.h"
#include "platform/wide_text_win.h"

namespace kestrin::desk {
namespace {

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

std::vector<std::string> SplitBySystem(const std::string& argumentText) {
    const std::wstring commandLine = L"kestrin.exe " + WideFromUtf8(argumentText);
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(commandLine.c_str(), &count);
    std::vector<std::string> tokens;
    for (int i = 1; arguments && i < count; ++i) tokens.push_back(Utf8FromWide(arguments[i]));
    ::LocalFree(arguments);
    if (tokens.empty()) tokens.emplace_back();
    return tokens;
}

TEST(ArgumentTextSplit, QuotedTextSplitsAsCommandLineToArgvW) {
    const std::vector<std::string> texts = {
        R"("C:\Users\taro.yamada\OneDrive - ABC\図面\a.jww")",
        R"("\\nas\案件\2024.04 ○○邸\平面図.jww")",
        R"("D:\図面\R5.4.1 現調\配置図.jww" b.jww)",
        R"(a.jww "b c.jww"	d.jww  )",
        R"("" x.jww)",
        R"(--out "D:\出力\" a.jww b.jww)",
        R"("D:\出力\\" a.jww)",
        R"(a\\\"b "c\\\\" d\e)",
        R"("a""b" "c"""d """e""" f""""g)",
        R"(x"y z"w "open)",
    };
    for (const std::string& text : texts) EXPECT_EQ(SplitArgumentText(text), SplitBySystem(text)) << text;
}

}  // namespace
}  // namespace kestrin::desk
