// Folders listed the Windows way: one FindFirstFileExW pass, Explorer's order.
#include "platform/folder_listing.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/long_path_win.h"

namespace kestrin::platform {

std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    std::wstring search = folder.native();
    if (!search.empty() && search.back() != L'\\' && search.back() != L'/' && search.back() != L':') search += L'\\';
    search = windows::LongPathForm(search + L"*");
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchLimitToDirectories,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return {};
    do {
        // FindExSearchLimitToDirectories is only a hint: files may come too.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        names.push_back(name);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        const int order = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE | SORT_DIGITSASNUMBERS, a.data(),
                                            static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), nullptr,
                                            nullptr, 0);
        if (order == 0) return a < b;  // a system without the flag (before Windows 7)
        return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
    });
    std::vector<std::filesystem::path> subfolders;
    subfolders.reserve(names.size());
    for (const std::wstring& name : names) subfolders.push_back(folder / name);
    return subfolders;
}

}  // namespace kestrin::platform
