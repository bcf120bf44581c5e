// The Windows command line as one string: what follows the program's own name.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/argument_text_win.h"
#include "platform/program_arguments.h"
#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

TEST(ArgumentTextOf, DropsTheProgramNameAndTheBlanksAfterItOnly) {
    struct Case {
        const wchar_t* commandLine;
        const wchar_t* argumentText;
    };
    const Case cases[] = {
        {L"kestrin.exe", L""},
        {L"kestrin.exe   ", L""},
        {L"kestrin.exe a.jww b.JWW", L"a.jww b.JWW"},
        {L"C:\\Kestrin\\kestrin.exe \t a.jww", L"a.jww"},
        // A quoted program path may hold blanks; the name ends at the first blank outside quotes.
        {L"\"C:\\Program Files\\Kestrin\\kestrin.exe\" \"C:\\My Data\\plan.jww\"", L"\"C:\\My Data\\plan.jww\""},
        {L"\"C:\\Program Files\\k\"x.exe y.jww", L"y.jww"},
        {L"\"C:\\unclosed quote a.jww", L""},
        // Everything after the name is kept for the program's grammar: trailing and double blanks too.
        {L"kestrin.exe C:\\v1.2\\my plan.jww  x.jww ", L"C:\\v1.2\\my plan.jww  x.jww "},
        {L"kestrin.exe 図面\\サンプル.jww", L"図面\\サンプル.jww"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows::ArgumentTextOf(c.commandLine), std::wstring_view(c.argumentText))
            << windows::Utf8FromWide(c.commandLine);
    }
}

TEST(ProgramArgumentText, IsThisProgramsCommandLineAfterItsName) {
    const std::optional<std::string> text = ProgramArgumentText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, windows::Utf8FromWide(windows::ArgumentTextOf(::GetCommandLineW())));
    EXPECT_EQ(windows::WideFromUtf8(*text).find(L"test_platform"), std::wstring::npos) << *text;
}

}  // namespace
}  // namespace kestrin::platform
