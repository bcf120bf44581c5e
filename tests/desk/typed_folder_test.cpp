// A typed or pasted output folder as both windows read it: quotes, file: URLs and relative paths.
#include "desk/typed_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_access.h"

namespace kestrin::desk {
namespace {

namespace fs = std::filesystem;

// An absolute folder on the system the tests run on; nothing is asked of the file system.
fs::path Current() {
#ifdef _WIN32
    return fs::path(L"C:\\plans\\2026");
#else
    return fs::path("/plans/2026");
#endif
}

// The current folder as a file: URL's path: "/plans/2026" or "/C:/plans/2026".
std::string UrlPath() {
    const std::string generic = Current().generic_string();
    return generic.front() == '/' ? generic : std::string("/").append(generic);
}

struct TypedCase {
    const char* name;
    std::string typed;
    fs::path expected;  // empty: nothing typed
};

class TypedFolderTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedFolderTest, NamesTheFolderMeant) {
    EXPECT_EQ(TypedFolder(GetParam().typed, Current()), GetParam().expected) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedFolderTest,
    ::testing::Values(
        TypedCase{"Absolute", platform::PathToUtf8(Current() / "new"), Current() / "new"},
        TypedCase{"TrailingSeparator", platform::PathToUtf8(Current() / "new") + "/", Current() / "new"},
        TypedCase{"WhiteSpaceAround", "\u3000 new \t", Current() / "new"},
        TypedCase{"CopyAsPath", std::string("\"") + platform::PathToUtf8(Current() / platform::PathFromUtf8("図面 2")) + "\" ", Current() / platform::PathFromUtf8("図面 2")},
        TypedCase{"Relative", "new/../old", Current() / "old"},
        TypedCase{"Parent", "..", Current().parent_path()},
        TypedCase{"FileUrl", std::string("file://") + UrlPath() + "/a%20b/%E5%9B%B3", Current() / "a b" / platform::PathFromUtf8("図")},
        TypedCase{"FileUrlLocalhost", std::string("FILE://localhost") + UrlPath(), Current()},
        TypedCase{"PercentWithoutDigits", "100%", Current() / "100%"},
        TypedCase{"Nothing", "  ", fs::path()},
        TypedCase{"EmptyQuotes", "\"\"", fs::path()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedFolder, AFileUrlWithAHostIsAUncPath) {
#ifdef _WIN32
    const std::string unc = "\\\\server\\share\\plans";
#else
    const std::string unc = "//server/share/plans";
#endif
    EXPECT_EQ(platform::PathToUtf8(TypedFolder("file://server/share/plans", Current())), unc);
}

}  // namespace
}  // namespace kestrin::desk
