// kestrin-cli.exe carries its manifest (the user's own rights, long paths, the Windows versions
// it was made for) and a version resource in English and Japanese with the project's version.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "cli/run_command_line.h"
#include "platform/file_access.h"

namespace kestrin::cli {
namespace {

// Examines the built kestrin-cli.exe as a container of resources, without running it. The test
// maps the program as data to read its manifest, while VersionValue goes back to the file on each
// call and fetches one string of one language block. Both use this path, kept in native wide form
// because the Windows calls take it so.
const std::wstring kProgram = platform::PathFromUtf8(KESTRIN_BIN_DIR "/kestrin-cli.exe").native();

// Returns an empty string when a step fails, so a missing resource shows up as a plain mismatch in
// the test.
std::wstring VersionValue(const std::string& block, const wchar_t* name) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(kProgram.c_str(), &ignored);
    if (size == 0) return {};
    std::string data(size, '\0');
    if (!::GetFileVersionInfoW(kProgram.c_str(), 0, size, data.data())) return {};
    // For block "041104B0" and name "ProductVersion" the query is
    // \StringFileInfo\041104B0\ProductVersion.
    const std::wstring query = L"\\StringFileInfo\\" + platform::PathFromUtf8(block).native() + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), query.c_str(), &value, &length) || length == 0) return {};
    // value points into data, so the text is copied out before data goes. The length includes the
    // closing null, hence the minus one; the check for 0 above keeps that from wrapping round.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

TEST(ProgramResources, ManifestAndVersionInBothLanguages) {
    const HMODULE program = ::LoadLibraryExW(kProgram.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr) << ::GetLastError();
    const HRSRC found = ::FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    // The resource is bytes with no closing null, so its size must be given. The copy has to be
    // made before FreeLibrary, which takes the mapped memory away.
    const std::string manifest(static_cast<const char*>(::LockResource(::LoadResource(program, found))),
                               ::SizeofResource(program, found));
    ::FreeLibrary(program);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos);
    EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos) << "Windows 10 and 11";

    const std::string version = kVersion;
    EXPECT_EQ(VersionValue("040904B0", L"FileVersion"), platform::PathFromUtf8(version).native());
    EXPECT_EQ(VersionValue("041104B0", L"ProductVersion"), platform::PathFromUtf8(version).native());
    EXPECT_NE(VersionValue("041104B0", L"FileDescription").find(platform::PathFromUtf8("図面").native()),
              std::wstring::npos);
}

}  // namespace
}  // namespace kestrin::cli
