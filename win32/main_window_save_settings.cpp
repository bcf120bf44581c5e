// Win32 front-end: the main window's frame "保存条件の指定": the output folder's path field,
// Drive1 and Dir1 as the window core lists them, the note of a typed folder not found, and the
// save mode's linked boxes.
#include <algorithm>

#include "desk/output_folder.h"
#include "desk/save_mode.h"
#include "messages/window_captions.h"
#include "platform/file_access.h"
#include "platform/wide_text_win.h"
#include "win32/main_window_layout.h"
#include "win32/win32_main_window.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

const ControlLayout& LayoutOf(int id) {
    const auto& controls = SingleControls();
    return *std::find_if(controls.begin(), controls.end(), [id](const ControlLayout& control) { return control.id == id; });
}

std::wstring ListText(HWND list, WPARAM row, UINT lengthMessage, UINT textMessage) {
    const auto length = ::SendMessageW(list, lengthMessage, row, 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, textMessage, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

// Right of Frame1's title, in the room the title leaves, where it moves nothing.
void Win32MainWindow::placeFolderNote() {
    const HWND note = control(kFolderNote);
    if (note == nullptr) return;
    const ControlLayout& frame = LayoutOf(kSaveSettingsFrame);
    const std::wstring title = WideFromUtf8(messages::MainControlCaption(frame.name));
    const SIZE size = TextExtent(window_, font_.get(), title.c_str(), static_cast<int>(title.size()));
    const Place& place = frame.place;
    const int left = Scaled(place.x + 8, dpi_) + size.cx + Scaled(12, dpi_);
    const int right = Scaled(place.x + place.width - 6, dpi_);
    ::MoveWindow(note, left, Scaled(place.y, dpi_), std::max(0, right - left), Scaled(16, dpi_), TRUE);
}

// Enter in the path field: the folder typed or pasted there becomes the output folder when it is
// one; otherwise the field shows the output folder again, and the note says what was not found.
void Win32MainWindow::typedFolderEntered() {
    const desk::TypedFolderEntered entered = desk::EnterTypedFolder(outputFolderField(), folder_);
    if (!entered.folder.empty() && setOutputFolder(entered.folder)) return;
    showFolder();
    const std::wstring note = WideFromUtf8(entered.note);
    ::SetWindowTextW(control(kFolderNote), note.c_str());
    ::ShowWindow(control(kFolderNote), SW_SHOWNA);
    ::SetTimer(window_, kFolderNoteTimer, desk::kFolderNoteMilliseconds, nullptr);
}

batch::SaveSettings Win32MainWindow::saveSettings() const {
    batch::SaveSettings settings;
    settings.newName = checked(kNewNameBox);
    settings.prefix = checked(kPrefixBox);
    const HWND text = control(kAffixText);
    std::wstring affix(static_cast<std::size_t>(::GetWindowTextLengthW(text)) + 1, L'\0');
    affix.resize(static_cast<std::size_t>(::GetWindowTextW(text, affix.data(), static_cast<int>(affix.size()))));
    settings.text = Utf8FromWide(affix);
    settings.folder = platform::PathToUtf8(folder_);
    settings.backup = checked(kBackupBox);
    return settings;
}

std::string Win32MainWindow::outputFolderField() const {
    const HWND field = control(kFolderPathField);
    std::wstring shown(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(::GetWindowTextW(field, shown.data(), static_cast<int>(shown.size()))));
    return Utf8FromWide(shown);
}

bool Win32MainWindow::setOutputFolder(const std::filesystem::path& folder) {
    const std::filesystem::path normalised = desk::NormalisedFolder(folder);
    if (normalised.empty()) return false;
    folder_ = normalised;
    showFolder();
    ::ShowWindow(control(kFolderNote), SW_HIDE);
    return true;
}

// Drive1 lists the drives with the output folder's selected; Dir1 the chain of folders from
// the drive's root down to the output folder, then the output folder's own subfolders.
void Win32MainWindow::showFolder() {
    const HWND drives = control(kDriveList);
    ::SendMessageW(drives, CB_RESETCONTENT, 0, 0);
    std::wstring names(512, L'\0');
    const DWORD length = ::GetLogicalDriveStringsW(static_cast<DWORD>(names.size()), names.data());
    names.resize(length <= names.size() ? length : 0);
    const std::wstring folderDrive = folder_.root_name().wstring();
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find(L'\0', start);
        std::wstring drive = names.substr(start, end - start);
        start = end == std::wstring::npos ? names.size() : end + 1;
        if (drive.empty()) continue;
        if (drive.back() == L'\\') drive.pop_back();
        const auto row = ::SendMessageW(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.c_str()));
        if (::CompareStringOrdinal(drive.c_str(), -1, folderDrive.c_str(), -1, TRUE) == CSTR_EQUAL) {
            ::SendMessageW(drives, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        }
    }

    const HWND list = control(kFolderList);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    folderRows_.clear();
    // The chain at once; the subfolders once they have been listed, away from this thread.
    addFolderRows(desk::FolderChainRows(folder_));
    ::SendMessageW(list, LB_SETCURSEL, folderRows_.empty() ? 0 : folderRows_.size() - 1, 0);
    subfolders_->request(folder_);
    const std::wstring shown = folder_.wstring();
    ::SetWindowTextW(control(kFolderPathField), shown.c_str());
    // A long path shows its end.
    ::SendMessageW(control(kFolderPathField), EM_SETSEL, shown.size(), shown.size());
}

void Win32MainWindow::addFolderRows(const std::vector<desk::FolderRow>& rows) {
    const HWND list = control(kFolderList);
    // Thousands of subfolders go in with the list drawn once.
    const bool many = rows.size() > 16;
    if (many) {
        std::size_t characters = 0;
        for (const desk::FolderRow& row : rows) characters += row.name.size() + 2 * row.depth + 1;
        ::SendMessageW(list, LB_INITSTORAGE, rows.size(), characters * sizeof(wchar_t));
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    }
    for (const desk::FolderRow& row : rows) {
        folderRows_.push_back(row.folder);
        const std::wstring text = std::wstring(2 * static_cast<std::size_t>(row.depth), L' ') + WideFromUtf8(row.name);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (many) {
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
    }
}

void Win32MainWindow::subfoldersListed(const std::filesystem::path& folder, const std::vector<desk::FolderRow>& rows) {
    if (folder != folder_) return;  // the output folder has moved on meanwhile
    addFolderRows(rows);
}

void Win32MainWindow::driveChosen() {
    const HWND drives = control(kDriveList);
    const auto row = ::SendMessageW(drives, CB_GETCURSEL, 0, 0);
    if (row == CB_ERR) return;
    const std::wstring drive = ListText(drives, static_cast<WPARAM>(row), CB_GETLBTEXTLEN, CB_GETLBTEXT);
    // A drive without a medium leaves the output folder where it was.
    if (!setOutputFolder(std::filesystem::path(drive + L"\\"))) showFolder();
}

void Win32MainWindow::folderChosen() {
    const auto row = ::SendMessageW(control(kFolderList), LB_GETCURSEL, 0, 0);
    if (row == LB_ERR || static_cast<std::size_t>(row) >= folderRows_.size()) return;
    const std::filesystem::path chosen = folderRows_[static_cast<std::size_t>(row)];
    if (!setOutputFolder(chosen)) showFolder();
}

void Win32MainWindow::setSaveSettings(const batch::SaveSettings& save) {
    const desk::SaveMode mode{save.newName, !save.newName, save.prefix, !save.prefix};
    setChecked(kNewNameBox, mode.newName);
    setChecked(kSameNameBox, mode.sameName);
    setChecked(kPrefixBox, mode.prefix);
    setChecked(kSuffixBox, mode.suffix);
    for (int affix : {kPrefixBox, kSuffixBox, kAffixText}) ::EnableWindow(control(affix), mode.affixEnabled());
    ::SetWindowTextW(control(kAffixText), platform::windows::WideFromUtf8(save.text).c_str());
    setChecked(kBackupBox, save.backup);
}

void Win32MainWindow::saveModeClicked(int id) {
    // Each pair behaves as two linked options switchable from either box (desk/save_mode.h).
    const desk::SaveModeBox box = id == kNewNameBox   ? desk::SaveModeBox::newName
                                  : id == kSameNameBox ? desk::SaveModeBox::sameName
                                  : id == kPrefixBox ? desk::SaveModeBox::prefix
                                                  : desk::SaveModeBox::suffix;
    const desk::SaveMode shown{checked(kNewNameBox), checked(kSameNameBox), checked(kPrefixBox), checked(kSuffixBox)};
    showSaveMode(desk::SaveModeAfter(shown, box, checked(id)));
}

void Win32MainWindow::showSaveMode(const desk::SaveMode& mode) {
    setChecked(kNewNameBox, mode.newName);
    setChecked(kSameNameBox, mode.sameName);
    setChecked(kPrefixBox, mode.prefix);
    setChecked(kSuffixBox, mode.suffix);
    for (int affix : {kPrefixBox, kSuffixBox, kAffixText}) ::EnableWindow(control(affix), mode.affixEnabled());
}

}  // namespace kestrin::win32
