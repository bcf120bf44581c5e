/*
 * Puts the program's questions and notices to the user through modal system dialogs, each owned by
 * the window boxOwner() picks. Text comes in as UTF-8, is widened for the system call, and chosen
 * paths go back as UTF-8. The file dialogs build their filter with OpenDialogFilter(), and the one
 * for several files splits its result with ChosenFiles(). A cancelled dialog and a failed one look
 * the same to the caller: an empty string or list. Only openFile() reports why it failed, as a
 * text ready to show.
 */
#include "win32/win32_prompter.h"

#include <algorithm>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <memory>

#include "messages/error_report.h"
#include "platform/file_access.h"
#include "platform/wide_text_win.h"

namespace kestrin::win32 {
namespace {

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

// Room for the paths of a few thousand drawings chosen at once.
constexpr DWORD kChosenFilesBuffer = 1 << 20;

// A COM object released at scope exit.
struct ComRelease {
    // No null check is needed: unique_ptr calls its deleter only for a non-null pointer.
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using ComOwner = std::unique_ptr<T, ComRelease>;

// Returns the identifier of the button pressed, or 0 when the box could not be shown. The owner is
// brought to the front afterwards only if it is visible.
int ShowBox(HWND owner, const std::string& title, const std::string& text, UINT style) {
    const int answer = ::MessageBoxW(owner, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(), style);
    if (owner != nullptr && ::IsWindowVisible(owner)) ::SetForegroundWindow(owner);
    return answer;
}

}  // namespace

// GetActiveWindow sees only windows of the calling thread. The active window is taken when it is
// owner_ itself or is directly owned by it; with another window active, or none, the box falls
// back to owner_.
HWND Win32Prompter::boxOwner() const {
    const HWND active = ::GetActiveWindow();
    if (active != nullptr && (active == owner_ || ::GetWindow(active, GW_OWNER) == owner_)) return active;
    return owner_;
}

void Win32Prompter::warn(const std::string& title, const std::string& text) {
    ShowBox(boxOwner(), title, text, MB_OK | MB_ICONEXCLAMATION);
}

void Win32Prompter::inform(const std::string& title, const std::string& text) {
    ShowBox(boxOwner(), title, text, MB_OK);
}

bool Win32Prompter::informOfferingToStop(const std::string& title, const std::string& text,
                                         const std::string& stopCaption) {
    // Looked up, not linked: a program without the manifest that asks for version 6 of the common
    // controls (a test program) gets version 5, which has no task dialog.
    using TaskDialogIndirectFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
    // GetModuleHandleW finds the library only if it is already loaded and adds no reference, so
    // there is nothing to free. Null leads to the plain box below.
    const HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
    const FARPROC found = controls != nullptr ? ::GetProcAddress(controls, "TaskDialogIndirect") : nullptr;
    // The plain box has no check box, so the answer is false: the user has not asked to stop.
    if (found == nullptr) {
        inform(title, text);
        return false;
    }
    const auto taskDialog = reinterpret_cast<TaskDialogIndirectFunction>(reinterpret_cast<void*>(found));
    // The configuration keeps bare pointers into these three strings, so they have to live until
    // the dialog returns.
    const std::wstring wideTitle = WideFromUtf8(title);
    const std::wstring wideText = WideFromUtf8(text);
    const std::wstring wideStop = WideFromUtf8(stopCaption);
    const HWND owner = boxOwner();
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    // Cancellation lets Esc and the close button end the dialog although it has no Cancel button.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_OK_BUTTON;
    config.pszWindowTitle = wideTitle.c_str();
    config.pszContent = wideText.c_str();
    config.pszVerificationText = wideStop.c_str();
    int button = 0;
    BOOL ticked = FALSE;
    // The button pressed is received but not looked at; only the tick decides the result.
    if (FAILED(taskDialog(&config, &button, nullptr, &ticked))) {
        inform(title, text);
        return false;
    }
    if (owner != nullptr && ::IsWindowVisible(owner)) ::SetForegroundWindow(owner);
    return ticked != FALSE;
}

// True for Yes alone; a box that could not be shown counts as No. Yes is the default button, so
// Enter agrees.
bool Win32Prompter::ask(const std::string& title, const std::string& text) {
    return ShowBox(boxOwner(), title, text, MB_YESNO | MB_DEFBUTTON1) == IDYES;
}

// For "Data (*.csv *.json)" the result is "Data (*.csv *.json)", NUL, "*.csv;*.json", NUL, NUL:
// the label keeps its parentheses. The string holds NULs inside, so pass it on whole and never
// rebuild it from c_str().
std::wstring OpenDialogFilter(const std::wstring& filter) {
    // The last parentheses count, so "Data (old) (*.csv)" gives "*.csv".
    const std::size_t open = filter.rfind(L'(');
    const std::size_t close = filter.rfind(L')');
    std::wstring pattern = filter;
    // Empty parentheses fail the last test, and the whole text then stays the pattern.
    if (open != std::wstring::npos && close != std::wstring::npos && close > open + 1) {
        pattern = filter.substr(open + 1, close - open - 1);
        // "*.csv *.json" as the dialog lists several patterns: "*.csv;*.json".
        std::replace(pattern.begin(), pattern.end(), L' ', L';');
    }
    std::wstring pair = filter;
    pair.push_back(L'\0');
    pair += pattern;
    pair.push_back(L'\0');
    pair.push_back(L'\0');
    return pair;
}

// The buffer must end in two NULs even for a single path, because the character after the first
// NUL is read to tell the two forms apart. "C:\a", "x.csv", "y.csv" becomes "C:\a\x.csv" and
// "C:\a\y.csv"; a lone "C:\a\x.csv" is returned as it is.
std::vector<std::wstring> ChosenFiles(const wchar_t* buffer) {
    std::vector<std::wstring> files;
    const std::wstring first = buffer;
    if (first.empty()) return files;
    const wchar_t* name = buffer + first.size() + 1;
    if (*name == L'\0') {
        files.push_back(first);
        return files;
    }
    // A drive's root such as "C:\" already ends in a backslash; other folders need one added.
    const std::wstring folder = first.back() == L'\\' ? first : first + L'\\';
    for (; *name != L'\0'; name += std::wcslen(name) + 1) files.push_back(folder + name);
    return files;
}

std::vector<std::string> Win32Prompter::chooseFiles(const std::string& title, const std::string& filter) {
    // Filled with NULs because the dialog reads the buffer first, as the file name to start with.
    // It is on the heap: 1,048,576 wide characters take 2 MB.
    std::wstring buffer(kChosenFilesBuffer, L'\0');
    const std::wstring wideTitle = WideFromUtf8(title);
    const std::wstring wideFilter = OpenDialogFilter(WideFromUtf8(filter));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = boxOwner();
    dialog.lpstrFilter = wideFilter.c_str();
    // Filters are counted from 1; this is the only pair there is.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = kChosenFilesBuffer;
    dialog.lpstrTitle = wideTitle.c_str();
    // OFN_EXPLORER matters for the result as well as the looks: with it the names are separated by
    // NULs, as ChosenFiles() expects, and without it a multiple selection comes back separated by
    // spaces.
    dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                   OFN_NOCHANGEDIR;
    std::vector<std::string> chosen;
    // A selection too long for the buffer ends here too, as if nothing had been chosen.
    if (!::GetOpenFileNameW(&dialog)) return chosen;
    for (const std::wstring& file : ChosenFiles(buffer.c_str())) chosen.push_back(Utf8FromWide(file));
    return chosen;
}

// COM has to be initialised on the calling thread; otherwise the dialog cannot be created and the
// result is empty.
std::string Win32Prompter::chooseFolder(const std::string& title) {
    IFileOpenDialog* made = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made)))) return {};
    // Owned from here on, so every early return below releases it.
    const ComOwner<IFileOpenDialog> dialog(made);
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // Added to the options already set, so that the dialog's defaults are kept.
    // FOS_FORCEFILESYSTEM limits the choice to items with a file system path, which GetDisplayName
    // is asked for below.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
    dialog->SetTitle(WideFromUtf8(title).c_str());
    if (FAILED(dialog->Show(boxOwner()))) return {};  // cancelled, too
    IShellItem* chosen = nullptr;
    if (FAILED(dialog->GetResult(&chosen))) return {};
    const ComOwner<IShellItem> item(chosen);
    PWSTR path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) return {};
    // Copied before the shell's string is freed; that string belongs to the caller and needs
    // CoTaskMemFree, not delete.
    std::string folder = Utf8FromWide(path);
    ::CoTaskMemFree(path);
    return folder;
}

std::string Win32Prompter::chooseFileToOpen(const std::string& title, const std::string& filter) {
    // Room for 2080 characters (260 * 8), NUL included; a longer path makes the dialog fail and
    // the result empty.
    std::wstring buffer(MAX_PATH * 8, L'\0');
    const std::wstring wideTitle = WideFromUtf8(title);
    const std::wstring wideFilter = OpenDialogFilter(WideFromUtf8(filter));
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = boxOwner();
    dialog.lpstrFilter = wideFilter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = wideTitle.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&dialog)) return {};
    return Utf8FromWide(buffer.c_str());
}

// The path returned may name an existing file: the dialog has then already asked whether to
// replace it. The extension is added when the user types a name without one.
std::string Win32Prompter::chooseFileToSave(const std::string& title, const std::string& filter,
                                            const std::string& extension) {
    std::wstring buffer(MAX_PATH * 8, L'\0');
    const std::wstring wideTitle = WideFromUtf8(title);
    const std::wstring wideFilter = OpenDialogFilter(WideFromUtf8(filter));
    // Without its dot, as the dialog wants it.
    const std::wstring wideExtension = WideFromUtf8(extension.starts_with('.') ? extension.substr(1) : extension);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = boxOwner();
    dialog.lpstrFilter = wideFilter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrTitle = wideTitle.c_str();
    dialog.lpstrDefExt = wideExtension.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetSaveFileNameW(&dialog)) return {};
    return Utf8FromWide(buffer.c_str());
}

Result<void, std::string> Win32Prompter::openFile(const std::filesystem::path& file) {
    std::error_code error;
    // Made absolute so that neither the shell nor the messages depend on the current folder; if
    // that fails, the path is used as given.
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) absolute = file;
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner_, L"open", absolute.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a number disguised as a handle: above 32 means success, anything else
    // is an error code.
    if (result > 32) return {};
    // Read at once, before the calls that build the message can overwrite it.
    const DWORD code = ::GetLastError();
    // A missing association can show in either value, so both are tested; it gets a message of its
    // own.
    if (result == SE_ERR_NOASSOC || code == ERROR_NO_ASSOCIATION) {
        return Failure(messages::NoProgramOpensFileMessage(platform::PathToUtf8(absolute.make_preferred())));
    }
    std::string text = messages::CannotOpenFileMessage(platform::PathToUtf8(absolute.make_preferred()));
    // The system's explanation goes on a second line, and only when there is a code to explain.
    if (code != 0) text += "\n" + platform::windows::SystemErrorText(code);
    return Failure(std::move(text));
}

}  // namespace kestrin::win32
