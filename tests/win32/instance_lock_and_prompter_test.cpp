// The one-copy lock over a named mutex, and the open dialog's filter and answer as the system
// writes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "win32/win32_instance_lock.h"
#include "win32/win32_prompter.h"

namespace kestrin::win32 {
namespace {

using Status = desk::InstanceLock::Status;

// The name carries the process id, so test processes running side by side do not meet in one
// mutex. The first lock sits in a unique_ptr so that the test can end it at a chosen moment.
TEST(Win32InstanceLock, SecondCopyFindsItHeldUntilTheFirstGoes) {
    const std::wstring name = L"Local\\Kestrin.Test." + std::to_wstring(::GetCurrentProcessId());
    auto first = std::make_unique<Win32InstanceLock>(name.c_str());
    EXPECT_EQ(first->status(), Status::acquired);
    {
        const Win32InstanceLock second(name.c_str());
        EXPECT_EQ(second.status(), Status::heldByOther);
    }
    // The second lock went with its block, so this ends the only holder left before the third one
    // asks.
    first.reset();
    const Win32InstanceLock next(name.c_str());
    EXPECT_EQ(next.status(), Status::acquired);
}

struct FilterCase {
    std::wstring filter;
    std::wstring expected;  // with its NULs
};

TEST(OpenDialogFilter, TextAndPatternEachClosedByANul) {
    // Each expected text is given its length, since a wstring made from the bare literal would
    // stop at the first NUL. "*.jww" twice is 5 + 1 + 5 + 2 = 13 characters.
    const FilterCase cases[] = {
        {L"jwwファイル (*jww)", std::wstring(L"jwwファイル (*jww)\0*jww\0\0", 21)},
        {L"*.jww", std::wstring(L"*.jww\0*.jww\0\0", 13)},
        {L"odd ()", std::wstring(L"odd ()\0odd ()\0\0", 15)},
        {L"レポート (*.csv *.json)", std::wstring(L"レポート (*.csv *.json)\0*.csv;*.json\0\0", 34)},
    };
    for (const FilterCase& c : cases) EXPECT_EQ(OpenDialogFilter(c.filter), c.expected);
}

TEST(ChosenFiles, OneFullPathOrAFolderWithItsNames) {
    EXPECT_EQ(ChosenFiles(L"C:\\d\\a.jww\0\0"), (std::vector<std::wstring>{L"C:\\d\\a.jww"}));
    EXPECT_EQ(ChosenFiles(L"C:\\d\0a.jww\0b.JWW\0\0"), (std::vector<std::wstring>{L"C:\\d\\a.jww", L"C:\\d\\b.JWW"}));
    // A drive's root already ends in its separator.
    EXPECT_EQ(ChosenFiles(L"C:\\\0a.jww\0b.jww\0\0"), (std::vector<std::wstring>{L"C:\\a.jww", L"C:\\b.jww"}));
    // An answer with no path in it yields no files, not one empty name.
    EXPECT_TRUE(ChosenFiles(L"\0\0").empty());
}

}  // namespace
}  // namespace kestrin::win32
