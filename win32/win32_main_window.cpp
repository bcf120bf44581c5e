#include "win32/win32_main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <system_error>

#include "batch/output_path.h"
#include "desk/layer_insight.h"
#include "desk/main_window_controller.h"
#include "desk/output_folder.h"
#include "desk/save_mode.h"
#include "messages/window_texts.h"
#include "platform/file_access.h"
#include "platform/wide_text_win.h"
#include "win32/handover_win32.h"
#include "win32/layer_box_look.h"
#include "win32/main_window_layout.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

// The note that a typed folder was not found goes after this long.
constexpr UINT_PTR kFolderNoteTimer = 2;

const ControlLayout& LayoutOf(int id) {
    const auto& controls = SingleControls();
    return *std::find_if(controls.begin(), controls.end(), [id](const ControlLayout& control) { return control.id == id; });
}

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

// Posted to itself: the error report window closed by its own button goes once that button's
// click has been handled.
constexpr UINT kDeleteDiscardedReport = WM_APP + 2;
// The window core's timers come after the window's own.
constexpr UINT_PTR kFirstCoreTimer = 16;
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // frames need their parent to paint under them
constexpr DWORD kMainExtendedStyle = WS_EX_CONTROLPARENT;
// Room beside the longest entry of a list, so that its last character is not at the edge.
constexpr int kEntryMargin = 8;

struct ControlClass {
    const wchar_t* name;
    DWORD style;
    DWORD extendedStyle;
};

ControlClass ClassOf(const ControlLayout& control) {
    constexpr DWORD tab = WS_TABSTOP;
    switch (control.kind) {
    case ControlKind::label:
        return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::listBox:
        if (control.id == kList1) {
            // In the rows the window core gives, never sorted by the list box itself.
            return {L"LISTBOX", tab | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL,
                    WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES};
        }
        return {L"LISTBOX", tab | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::button:
        return {L"BUTTON", tab | BS_PUSHBUTTON, 0};
    case ControlKind::checkBox:
        return {L"BUTTON", tab | BS_AUTOCHECKBOX, 0};
    case ControlKind::groupBox:
        return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::edit:
        return {L"EDIT", tab | ES_AUTOHSCROLL | ES_CENTER, WS_EX_CLIENTEDGE};
    case ControlKind::comboBox:
        return {L"COMBOBOX", tab | CBS_DROPDOWNLIST | WS_VSCROLL, 0};
    case ControlKind::progressBar:
        return {PROGRESS_CLASSW, 0, 0};
    }
    return {L"STATIC", 0, 0};
}

// Made in its place at the window's dpi, with the window's font.
HWND MakeControl(HWND parent, int id, const ControlClass& kind, const std::wstring& caption, const Place& place,
                 UINT dpi, HFONT font) {
    const Place scaled = Scaled(place, dpi);
    const HWND control = ::CreateWindowExW(kind.extendedStyle, kind.name, caption.c_str(),
                                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style, scaled.x, scaled.y,
                                           scaled.width, scaled.height, parent,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                           ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void Move(HWND control, const Place& place, UINT dpi) {
    const Place scaled = Scaled(place, dpi);
    ::SetWindowPos(control, nullptr, scaled.x, scaled.y, scaled.width, scaled.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring ListText(HWND list, WPARAM row, UINT lengthMessage, UINT textMessage) {
    const auto length = ::SendMessageW(list, lengthMessage, row, 0);
    if (length < 0) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, textMessage, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

LRESULT CALLBACK TargetListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR window) {
    if (message == WM_DROPFILES) {
        reinterpret_cast<Win32MainWindow*>(window)->dropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    if (message == WM_MOUSEMOVE) {
        reinterpret_cast<Win32MainWindow*>(window)->targetListPointerMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}


}  // namespace

Win32MainWindow::Win32MainWindow() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainWindowClass;
    ::RegisterClassExW(&windowClass);  // fails harmlessly when already registered

    // The dpi of the primary monitor until the window is shown on its own.
    const HDC screen = ::GetDC(nullptr);
    dpi_ = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSX));
    ::ReleaseDC(nullptr, screen);
    RECT frame{0, 0, Scaled(kClientWidth, dpi_), Scaled(kClientHeight, dpi_)};
    ::AdjustWindowRectExForDpi(&frame, kMainStyle, FALSE, kMainExtendedStyle, dpi_);
    const std::wstring caption = WideFromUtf8(messages::MainCaption());
    window_ = ::CreateWindowExW(kMainExtendedStyle, kMainWindowClass, caption.c_str(), kMainStyle, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                instance, this);
    dispatcher_ = std::make_shared<Win32Dispatcher>(window_);
    // The system's dpi sized the frame; the monitor the window is on may have another.
    const UINT windowDpi = ::GetDpiForWindow(window_);
    if (windowDpi != 0 && windowDpi != dpi_) {
        dpi_ = windowDpi;
        RECT atDpi{0, 0, Scaled(kClientWidth, dpi_), Scaled(kClientHeight, dpi_)};
        ::AdjustWindowRectExForDpi(&atDpi, kMainStyle, FALSE, kMainExtendedStyle, dpi_);
        ::SetWindowPos(window_, nullptr, 0, 0, atDpi.right - atDpi.left, atDpi.bottom - atDpi.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    font_.reset(CreateWindowFont(dpi_));
    makeCountFont();
    createControls();
    createGridToolTips();
    createPreviewToolTip();
    timers_ = std::make_unique<Win32Timers>(window_, kFirstCoreTimer);
    follower_ = std::make_unique<desk::HighlightFollower>(dispatcher_, *timers_,
                                                          [this](bool answered) { highlightShown(answered); });
}

// Work posted from now on is dropped: nothing answers once the window has gone. A drawing still
// being read for the insight is abandoned, not awaited.
Win32MainWindow::~Win32MainWindow() {
    dispatcher_->close();
    follower_.reset();
    timers_.reset();
    preview_.reset();
    errorReport_.reset();
    discardedReport_.reset();
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
    }
}

void Win32MainWindow::createControls() {
    for (const ControlLayout& control : SingleControls()) {
        MakeControl(window_, control.id, ClassOf(control), std::wstring(control.caption), control.place, dpi_, font_.get());
        if (control.id == kFrame2) {
            const ControlClass box{L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
            for (int g = 0; g < kGroupCount; ++g) {
                MakeControl(window_, GroupBoxId(g), box, std::wstring(1, LayerDigit(g)) + L" Group", GroupBoxPlace(g),
                            dpi_, font_.get());
                for (int l = 0; l < kLayersPerGroup; ++l) {
                    MakeControl(window_, LayerBoxId(g, l), box, std::wstring(1, LayerDigit(l)), LayerBoxPlace(g, l),
                                dpi_, font_.get());
                }
            }
        } else if (control.id == kFrame3) {
            const ControlClass box{L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
            for (int k = 0; k < kExcludeOptionCount; ++k) {
                MakeControl(window_, OptionBoxId(k), box, std::wstring(OptionCaption(k)), OptionBoxPlace(k), dpi_,
                            font_.get());
            }
        }
    }
    // Each control made goes under those made before it; the frames go under everything, so that
    // they never hide what they hold, an outer frame under the frames in it (the table lists it
    // first). They are no tab stops: the tab order stays as made.
    const auto& controls = SingleControls();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        if (control->kind != ControlKind::groupBox) continue;
        ::SetWindowPos(this->control(control->id), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS, 0, 0, 0, 0, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDir1Note)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control(kDir1Note), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    placeFolderNote();
    ::SetWindowSubclass(control(kList1), TargetListProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
    ::SendMessageW(control(kProgressBar1), PBM_SETRANGE32, 0, 100);
    setChecked(kCheck1, true);
    setChecked(kCheck2, true);
    ::SendMessageW(control(kText13), EM_LIMITTEXT, 255, 0);
    ::SendMessageW(control(kDrive1), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scaled(18, dpi_));
}

// Every place and the font for the window's new dpi.
void Win32MainWindow::placeControls() {
    // The old font goes only once no control holds it any more; the error report window keeps a
    // font of its own at its own dpi.
    UniqueFont previous = std::move(font_);
    font_.reset(CreateWindowFont(dpi_));
    makeCountFont();
    for (const ControlLayout& control : SingleControls()) Move(this->control(control.id), control.place, dpi_);
    for (int g = 0; g < kGroupCount; ++g) {
        Move(control(GroupBoxId(g)), GroupBoxPlace(g), dpi_);
        for (int l = 0; l < kLayersPerGroup; ++l) Move(control(LayerBoxId(g, l)), LayerBoxPlace(g, l), dpi_);
    }
    for (int k = 0; k < kExcludeOptionCount; ++k) Move(control(OptionBoxId(k)), OptionBoxPlace(k), dpi_);
    SetFontOfChildren(window_, font_.get());
    placeFolderNote();
    ::SendMessageW(control(kDrive1), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scaled(18, dpi_));
}

// Right of Frame1's title, in the room the title leaves, where it moves nothing.
void Win32MainWindow::placeFolderNote() {
    const HWND note = control(kDir1Note);
    if (note == nullptr) return;
    const ControlLayout& frame = LayoutOf(kFrame1);
    const std::wstring title(frame.caption);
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
    ::SetWindowTextW(control(kDir1Note), note.c_str());
    ::ShowWindow(control(kDir1Note), SW_SHOWNA);
    ::SetTimer(window_, kFolderNoteTimer, desk::kFolderNoteMilliseconds, nullptr);
}

// One tooltip for the layer grid, asking the window for the text of the box under the mouse.
void Win32MainWindow::createGridToolTips() {
    gridToolTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(gridToolTip_, TTM_SETMAXTIPWIDTH, 0, Scaled(480, dpi_));
    auto addTool = [this](HWND box) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(box);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        ::SendMessageW(gridToolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    for (int g = 0; g < kGroupCount; ++g) {
        addTool(control(GroupBoxId(g)));
        for (int l = 0; l < kLayersPerGroup; ++l) addTool(control(LayerBoxId(g, l)));
    }
    addTool(control(kList1));
}

std::wstring Win32MainWindow::targetListToolTip(POINT point) const {
    const LRESULT found = ::SendMessageW(control(kList1), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word is 1 outside the list's rows.
    if (HIWORD(found) != 0 || LOWORD(found) >= entries_.size()) return {};
    return WideFromUtf8(entries_[LOWORD(found)]);
}

void Win32MainWindow::targetListPointerMoved(POINT point) {
    const LRESULT found = ::SendMessageW(control(kList1), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const int row = HIWORD(found) != 0 ? -1 : static_cast<int>(LOWORD(found));
    if (row == toolTipRow_) return;
    toolTipRow_ = row;
    // Shown again over the new row after the usual pause, asking for that row's path.
    ::SendMessageW(gridToolTip_, TTM_POP, 0, 0);
}

std::wstring Win32MainWindow::layerGridToolTip(int layerGroup, int layer) const {
    if (!insight()) return {};
    return WideFromUtf8(layer < 0 ? desk::GroupBoxToolTip(*insight(), layerGroup)
                                  : desk::LayerBoxToolTip(*insight(), layerGroup, layer));
}

void Win32MainWindow::highlightShown(bool answered) {
    if (answered) ::InvalidateRect(window_, nullptr, TRUE);
    showInPreview();
}

void Win32MainWindow::attach(desk::MainWindowController& controller) {
    controller_ = &controller;
    controller.follow(*follower_);
}

void Win32MainWindow::show(int how) {
    ::ShowWindow(window_, how);
    ::UpdateWindow(window_);
}

bool Win32MainWindow::refusesInput(const MSG& message) const {
    if (!running_) return false;
    const bool keyboard = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
                          message.message != WM_SYSKEYDOWN && message.message != WM_SYSKEYUP &&
                          message.message != WM_SYSCHAR;
    const bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST &&
                       message.message != WM_MOUSEMOVE;
    if (!keyboard && !mouse) return false;
    // The title bar keeps working, so the window still moves; its client area refuses.
    return message.hwnd == window_ || ::IsChild(window_, message.hwnd);
}

void Win32MainWindow::deliver(MSG& message) {
    if (refusesInput(message)) return;
    if (errorReport_ && ::IsDialogMessageW(errorReport_->handle(), &message)) return;
    if (preview_ && preview_->handleDialogMessage(message)) return;
    if (::IsDialogMessageW(window_, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

int Win32MainWindow::runMessageLoop() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) deliver(message);
    return static_cast<int>(message.wParam);
}

void Win32MainWindow::dropFiles(HDROP drop) {
    std::vector<std::string> paths;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        ::DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(Utf8FromWide(path));
    }
    ::DragFinish(drop);
    if (controller_ != nullptr) controller_->addDroppedFiles(paths);
}

int Win32MainWindow::measureEntry(const std::wstring& entry) const {
    const SIZE size = TextExtent(control(kList1), font_.get(), entry.c_str(), static_cast<int>(entry.size()));
    return static_cast<int>(size.cx) + Scaled(kEntryMargin, dpi_);
}

// The list scrolls sideways as far as its widest entry reaches, and no farther.
void Win32MainWindow::showWidestEntry() {
    widestEntry_ = entryWidths_.empty() ? 0 : *std::max_element(entryWidths_.begin(), entryWidths_.end());
    ::SendMessageW(control(kList1), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widestEntry_), 0);
}

void Win32MainWindow::insertTargetEntries(const std::vector<desk::ListedEntry>& entries) {
    const HWND list = control(kList1);
    // Thousands of drawings from the dialog go in with the list drawn once, its storage made once.
    const bool many = entries.size() > 16;
    if (many) {
        std::size_t characters = 0;
        for (const desk::ListedEntry& entry : entries) characters += entry.entry.size() + 1;
        ::SendMessageW(list, LB_INITSTORAGE, entries.size(), characters * sizeof(wchar_t));
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        entries_.reserve(entries_.size() + entries.size());
        entryWidths_.reserve(entryWidths_.size() + entries.size());
    }
    for (const desk::ListedEntry& entry : entries) {
        const std::wstring text = WideFromUtf8(entry.entry);
        const auto row = ::SendMessageW(list, LB_INSERTSTRING, entry.row, reinterpret_cast<LPARAM>(text.c_str()));
        if (row < 0) continue;
        entries_.insert(entries_.begin() + row, entry.entry);
        entryWidths_.insert(entryWidths_.begin() + row, measureEntry(text));
    }
    if (many) {
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
    }
    showWidestEntry();
    if (!entries.empty()) showEndsOfNames();
}

// Scrolled to the end of the longest name, so that the file names show; a run's highlighting of
// each entry in turn moves the list up and down only.
void Win32MainWindow::showEndsOfNames() {
    const HWND list = control(kList1);
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(list, SB_HORZ, &scroll)) return;
    const int end = std::max(0, scroll.nMax - static_cast<int>(scroll.nPage) + 1);
    ::SendMessageW(list, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, end), 0);
}

void Win32MainWindow::removeTargetEntry(std::size_t row) {
    if (row >= entries_.size()) return;
    ::SendMessageW(control(kList1), LB_DELETESTRING, row, 0);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
    entryWidths_.erase(entryWidths_.begin() + static_cast<std::ptrdiff_t>(row));
    showWidestEntry();
    ::SendMessageW(control(kList1), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void Win32MainWindow::clearTargetEntries() {
    ::SendMessageW(control(kList1), LB_RESETCONTENT, 0, 0);
    entries_.clear();
    entryWidths_.clear();
    showWidestEntry();
}

void Win32MainWindow::highlightTargetEntry(std::optional<std::size_t> row) {
    ::SendMessageW(control(kList1), LB_SETCURSEL, row ? static_cast<WPARAM>(*row) : static_cast<WPARAM>(-1), 0);
}

void Win32MainWindow::focusFileButton() { ::SetFocus(control(kCommand1)); }

void Win32MainWindow::bringToFront() {
    if (::IsIconic(window_)) ::ShowWindow(window_, SW_RESTORE);
    // Refused unless the copy that handed its names over allowed it; the taskbar entry then
    // asks for the user's attention.
    if (!::SetForegroundWindow(window_)) {
        FLASHWINFO flash{sizeof(flash), window_, FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0};
        ::FlashWindowEx(&flash);
    }
}

bool Win32MainWindow::checked(int id) const {
    return ::SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32MainWindow::setChecked(int id, bool on) {
    ::SendMessageW(control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

SelectionBoxes Win32MainWindow::selectionBoxes() const {
    SelectionBoxes boxes;
    for (int g = 0; g < kGroupCount; ++g) {
        boxes.group[g] = checked(GroupBoxId(g));
        for (int l = 0; l < kLayersPerGroup; ++l) boxes.layer[g][l] = checked(LayerBoxId(g, l));
    }
    for (int k = 0; k < kExcludeOptionCount; ++k) boxes.option[k] = checked(OptionBoxId(k));
    return boxes;
}

batch::SaveSettings Win32MainWindow::saveSettings() const {
    batch::SaveSettings settings;
    settings.newName = checked(kCheck1);
    settings.prefix = checked(kCheck2);
    const HWND text = control(kText13);
    std::wstring affix(static_cast<std::size_t>(::GetWindowTextLengthW(text)) + 1, L'\0');
    affix.resize(static_cast<std::size_t>(::GetWindowTextW(text, affix.data(), static_cast<int>(affix.size()))));
    settings.text = Utf8FromWide(affix);
    settings.folder = platform::PathToUtf8(folder_);
    return settings;
}

std::string Win32MainWindow::outputFolderField() const {
    const HWND field = control(kDir1Path);
    std::wstring shown(static_cast<std::size_t>(::GetWindowTextLengthW(field)) + 1, L'\0');
    shown.resize(static_cast<std::size_t>(::GetWindowTextW(field, shown.data(), static_cast<int>(shown.size()))));
    return Utf8FromWide(shown);
}

bool Win32MainWindow::setOutputFolder(const std::filesystem::path& folder) {
    const std::filesystem::path normalised = desk::NormalisedFolder(folder);
    if (normalised.empty()) return false;
    folder_ = normalised;
    showFolder();
    ::ShowWindow(control(kDir1Note), SW_HIDE);
    return true;
}

// Drive1 lists the drives with the output folder's selected; Dir1 the chain of folders from
// the drive's root down to the output folder, then the output folder's own subfolders.
void Win32MainWindow::showFolder() {
    const HWND drives = control(kDrive1);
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

    const HWND list = control(kDir1);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    folderRows_.clear();
    std::size_t outputFolderRow = 0;
    for (const desk::FolderRow& row : desk::FolderRows(folder_)) {
        if (row.open) outputFolderRow = folderRows_.size();
        folderRows_.push_back(row.folder);
        const std::wstring text = std::wstring(2 * static_cast<std::size_t>(row.depth), L' ') + WideFromUtf8(row.name);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessageW(list, LB_SETCURSEL, outputFolderRow, 0);
    const std::wstring shown = folder_.wstring();
    ::SetWindowTextW(control(kDir1Path), shown.c_str());
    // A long path shows its end.
    ::SendMessageW(control(kDir1Path), EM_SETSEL, shown.size(), shown.size());
}

void Win32MainWindow::driveChosen() {
    const HWND drives = control(kDrive1);
    const auto row = ::SendMessageW(drives, CB_GETCURSEL, 0, 0);
    if (row == CB_ERR) return;
    const std::wstring drive = ListText(drives, static_cast<WPARAM>(row), CB_GETLBTEXTLEN, CB_GETLBTEXT);
    // A drive without a medium leaves the output folder where it was.
    if (!setOutputFolder(std::filesystem::path(drive + L"\\"))) showFolder();
}

void Win32MainWindow::folderChosen() {
    const auto row = ::SendMessageW(control(kDir1), LB_GETCURSEL, 0, 0);
    if (row == LB_ERR || static_cast<std::size_t>(row) >= folderRows_.size()) return;
    const std::filesystem::path chosen = folderRows_[static_cast<std::size_t>(row)];
    if (!setOutputFolder(chosen)) showFolder();
}

void Win32MainWindow::setProgressMaximum(int maximum) {
    ::SendMessageW(control(kProgressBar1), PBM_SETRANGE32, 0, maximum);
}

void Win32MainWindow::setProgressValue(int value) { ::SendMessageW(control(kProgressBar1), PBM_SETPOS, value, 0); }

void Win32MainWindow::setRunning(bool running) {
    running_ = running;
    // A shutdown or a sign-out during a run is held off with the reason shown, so that no
    // drawing is cut off while it is written; the user may still shut down anyway.
    if (running) {
        ::ShutdownBlockReasonCreate(window_, WideFromUtf8(messages::ShutdownDuringRunReason()).c_str());
    } else {
        ::ShutdownBlockReasonDestroy(window_);
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::SetCursorPos(cursor.x, cursor.y);  // the cursor takes the busy shape, or its own, at once
}

ErrorReportWindow& Win32MainWindow::ensureErrorReport() {
    if (!errorReport_) {
        errorReport_ = std::make_unique<ErrorReportWindow>(
            window_,
            ErrorReportWindow::Callbacks{
                [this] {
                    if (controller_ != nullptr) controller_->closeErrorReport();
                },
                [this](const std::string& path) {
                    if (controller_ != nullptr) controller_->openListedFile(path);
                },
            });
    }
    return *errorReport_;
}

void Win32MainWindow::addReadError(const desk::ReportedFile& entry) { ensureErrorReport().addReadError(entry); }

void Win32MainWindow::addWriteError(const desk::ReportedFile& output) { ensureErrorReport().addWriteError(output); }

bool Win32MainWindow::showErrorReport() {
    if (!errorReport_ || errorReport_->isEmpty()) return false;
    errorReport_->present(WideFromUtf8(messages::MainCaption()));
    return true;
}

void Win32MainWindow::discardErrorReport() {
    if (!errorReport_) return;
    ::ShowWindow(errorReport_->handle(), SW_HIDE);
    discardedReport_ = std::move(errorReport_);
    ::PostMessageW(window_, kDeleteDiscardedReport, 0, 0);
}

void Win32MainWindow::saveModeClicked(int id) {
    // Each pair behaves as two linked options switchable from either box (desk/save_mode.h).
    const desk::SaveModeBox box = id == kCheck1   ? desk::SaveModeBox::newName
                                  : id == kCheck4 ? desk::SaveModeBox::sameName
                                  : id == kCheck2 ? desk::SaveModeBox::prefix
                                                  : desk::SaveModeBox::suffix;
    const desk::SaveMode shown{checked(kCheck1), checked(kCheck4), checked(kCheck2), checked(kCheck3)};
    const desk::SaveMode mode = desk::SaveModeAfter(shown, box, checked(id));
    setChecked(kCheck1, mode.newName);
    setChecked(kCheck4, mode.sameName);
    setChecked(kCheck2, mode.prefix);
    setChecked(kCheck3, mode.suffix);
    for (int affix : {kCheck2, kCheck3, kText13}) ::EnableWindow(control(affix), mode.affixEnabled());
}

void Win32MainWindow::groupBoxClicked(int layerGroup) {
    SelectionBoxes boxes = selectionBoxes();
    ApplyGroupBox(boxes, layerGroup);
    for (int l = 0; l < kLayersPerGroup; ++l) setChecked(LayerBoxId(layerGroup, l), boxes.layer[layerGroup][l]);
}

void Win32MainWindow::command(int id, int code) {
    if (id >= kGroupBoxBase && id < kGroupBoxBase + kGroupCount) {
        if (code == BN_CLICKED) {
            groupBoxClicked(id - kGroupBoxBase);
            boxesChanged(id);
        }
        return;
    }
    if ((id >= kLayerBoxBase && id < kLayerBoxBase + kLayerCount) ||
        (id >= kOptionBoxBase && id < kOptionBoxBase + kExcludeOptionCount)) {
        if (code == BN_CLICKED) boxesChanged(id);
        return;
    }
    if (id == kCommandPreview) {
        if (code == BN_CLICKED) openPreview();
        return;
    }
    if (id == kCheck1 || id == kCheck2 || id == kCheck3 || id == kCheck4) {
        if (code == BN_CLICKED) saveModeClicked(id);
        return;
    }
    if (id == kDrive1 && code == CBN_SELCHANGE) return driveChosen();
    if (id == kDir1 && code == LBN_DBLCLK) return folderChosen();
    if (id == kList1 && code == LBN_SELCHANGE) {
        const auto row = ::SendMessageW(control(kList1), LB_GETCURSEL, 0, 0);
        if (controller_ != nullptr) {
            controller_->targetHighlightMoved(row < 0 ? std::nullopt : std::optional<std::size_t>(row));
        }
        return;
    }
    // Leaving the path field for another control takes back what was typed: it never shows a
    // folder the run would not write into. Switching to another program (to copy a path) keeps it.
    if (id == kDir1Path && code == EN_KILLFOCUS) {
        if (::IsChild(window_, ::GetFocus())) showFolder();
        return;
    }
    if (id == IDCANCEL) {
        if (::GetFocus() == control(kDir1Path)) showFolder();  // Esc takes back what was typed
        return;
    }
    // Enter where the window has no default button: a focused button is pressed, and on Dir1 the
    // highlighted folder becomes the output folder, as a double-click makes it.
    if (id == IDOK) {
        const HWND focus = ::GetFocus();
        if (focus == control(kDir1)) {
            folderChosen();
        } else if (focus == control(kDir1Path)) {
            typedFolderEntered();
        } else if (::IsChild(window_, focus) &&
                   (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            ::SendMessageW(focus, BM_CLICK, 0, 0);
        }
        return;
    }
    if (controller_ == nullptr || code != BN_CLICKED) return;
    switch (id) {
    case kCommand1: controller_->chooseFiles(); break;
    case kCommand5: controller_->clearSelectedEntry(); break;
    case kCommand4: controller_->clearAllEntries(); break;
    case kCommand2: controller_->useFolderOfFirstEntry(); break;
    case kCommand6: controller_->run(); break;
    case kCommand7: controller_->endProgram(); break;
    default: break;
    }
}

LRESULT CALLBACK Win32MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<Win32MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT Win32MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRunPostedWork:
        if (dispatcher_) dispatcher_->runPosted();
        return 0;
    case kDeleteDiscardedReport:
        discardedReport_.reset();
        return 0;
    case WM_TIMER:
        if (wParam == kFolderNoteTimer) {
            ::KillTimer(window_, kFolderNoteTimer);
            ::ShowWindow(control(kDir1Note), SW_HIDE);
            return 0;
        }
        if (timers_ && timers_->fire(wParam)) return 0;
        break;
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == NM_CUSTOMDRAW) return layerBoxDrawn(*reinterpret_cast<NMCUSTOMDRAW*>(lParam));
        if (header->hwndFrom != gridToolTip_ || header->code != TTN_GETDISPINFOW) break;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
        toolTipText_.clear();
        if (reinterpret_cast<HWND>(header->idFrom) == control(kList1)) {
            POINT pointer{};
            ::GetCursorPos(&pointer);
            ::ScreenToClient(control(kList1), &pointer);
            toolTipText_ = targetListToolTip(pointer);
        } else if (id >= kLayerBoxBase && id < kLayerBoxBase + kLayerCount) {
            toolTipText_ = layerGridToolTip((id - kLayerBoxBase) / kLayersPerGroup, (id - kLayerBoxBase) % kLayersPerGroup);
        } else if (id >= kGroupBoxBase && id < kGroupBoxBase + kGroupCount) {
            toolTipText_ = layerGridToolTip(id - kGroupBoxBase, -1);
        }
        info->lpszText = toolTipText_.data();
        return 0;
    }
    case WM_COPYDATA: {
        // A second copy's drawings: taken, or answered FALSE when it is no handover message.
        bool isHandover = false;
        const std::vector<std::string> names =
            HandedOverNames(*reinterpret_cast<const COPYDATASTRUCT*>(lParam), isHandover);
        if (!isHandover || controller_ == nullptr) return FALSE;
        controller_->takeHandedOverNames(names);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) != control(kDir1Note)) break;
        ::SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0xC0, 0x00, 0x00));
        ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    case WM_QUERYENDSESSION:
        return running_ ? FALSE : TRUE;
    case WM_CLOSE:
        // The title bar, Alt+F4: as "終　了", refused while a run works.
        if (controller_ != nullptr) controller_->endProgram();
        return 0;
    case WM_SETCURSOR:
        if (running_) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_APPSTARTING));
            return TRUE;
        }
        break;
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        placeControls();
        for (std::size_t row = 0; row < entries_.size(); ++row) entryWidths_[row] = measureEntry(WideFromUtf8(entries_[row]));
        showWidestEntry();
        showEndsOfNames();
        return 0;
    }
    default:
        break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace kestrin::win32
