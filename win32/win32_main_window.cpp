#include "win32/win32_main_window.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <system_error>

#include "batch/output_path.h"
#include "desk/layer_insight.h"
#include "desk/main_window_controller.h"
#include "desk/window_menu.h"
#include "messages/last_run_texts.h"
#include "messages/option_tooltips.h"
#include "messages/window_captions.h"
#include "messages/window_layout.h"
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

using platform::windows::WideFromUtf8;

// Posted to itself: the error report window closed by its own button goes once that button's
// click has been handled.
constexpr UINT kDeleteDiscardedReport = WM_APP + 2;
// The window core's timers come after the window's own.
constexpr UINT_PTR kFirstCoreTimer = 16;
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // frames need their parent to paint under them
constexpr DWORD kMainExtendedStyle = WS_EX_CONTROLPARENT;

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
        if (control.id == kTargetList) {
            // In the rows the window core gives, never sorted by the list box itself; drawn by the
            // window: each row's path shortened in its middle to the list's width.
            return {L"LISTBOX",
                    tab | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL,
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

LRESULT CALLBACK TargetListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR window) {
    if (message == WM_DROPFILES) {
        reinterpret_cast<Win32MainWindow*>(window)->dropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    }
    if (message == WM_MOUSEMOVE) {
        reinterpret_cast<Win32MainWindow*>(window)->targetListPointerMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    }
    // Delete removes the highlighted entry, as "選択クリア" does.
    if (message == WM_KEYDOWN && wParam == VK_DELETE) {
        reinterpret_cast<Win32MainWindow*>(window)->targetListDeletePressed();
        return 0;
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

// The progress bar draws itself, then the run's summary goes over it.
LRESULT CALLBACK ProgressBarProcedure(HWND bar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR window) {
    const LRESULT result = ::DefSubclassProc(bar, message, wParam, lParam);
    if (message == WM_PAINT) reinterpret_cast<const Win32MainWindow*>(window)->paintRunSummary(bar);
    return result;
}


// The menus of desk/window_menu.h, each item identified by its role; the window destroys them
// with itself.
HMENU MakeMenuBar() {
    const HMENU bar = ::CreateMenu();
    for (const desk::MenuEntry& entry : desk::WindowMenus()) {
        const HMENU menu = ::CreatePopupMenu();
        for (const desk::MenuItemEntry& item : entry.items) {
            if (item.startsGroup) ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(MenuItemId(static_cast<int>(item.role))),
                          WideFromUtf8(item.caption).c_str());
        }
        ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), WideFromUtf8(entry.caption).c_str());
    }
    return bar;
}

}  // namespace

Win32MainWindow::Win32MainWindow() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(kMainWindowClass, ::LoadIconW(instance, MAKEINTRESOURCEW(1)));

    // The dpi of the primary monitor until the window is shown on its own.
    const HDC screen = ::GetDC(nullptr);
    dpi_ = static_cast<UINT>(::GetDeviceCaps(screen, LOGPIXELSX));
    ::ReleaseDC(nullptr, screen);
    // The menu bar lies above the client area, which keeps its size.
    RECT frame{0, 0, Scaled(kClientWidth, dpi_), Scaled(kClientHeight, dpi_)};
    ::AdjustWindowRectExForDpi(&frame, kMainStyle, TRUE, kMainExtendedStyle, dpi_);
    const std::wstring caption = WideFromUtf8(messages::MainCaption());
    createWindow(kMainExtendedStyle, kMainWindowClass, caption.c_str(), kMainStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                 frame.right - frame.left, frame.bottom - frame.top, nullptr, MakeMenuBar());
    dispatcher_ = std::make_shared<Win32Dispatcher>(window_);
    subfolders_ = std::make_unique<desk::SubfolderLister>(
        dispatcher_, [this](const std::filesystem::path& folder, std::vector<desk::FolderRow> rows) {
            subfoldersListed(folder, rows);
        });
    // The system's dpi sized the frame; the monitor the window is on may have another.
    const UINT windowDpi = ::GetDpiForWindow(window_);
    if (windowDpi != 0 && windowDpi != dpi_) {
        dpi_ = windowDpi;
        RECT atDpi{0, 0, Scaled(kClientWidth, dpi_), Scaled(kClientHeight, dpi_)};
        ::AdjustWindowRectExForDpi(&atDpi, kMainStyle, TRUE, kMainExtendedStyle, dpi_);
        ::SetWindowPos(window_, nullptr, 0, 0, atDpi.right - atDpi.left, atDpi.bottom - atDpi.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    showProgramIcon();
    font_.reset(CreateWindowFont(dpi_));
    makeCountFont();
    createControls();
    createGridToolTips();
    createPreviewToolTip();
    timers_ = std::make_unique<Win32Timers>(window_, kFirstCoreTimer);
    follower_ = std::make_unique<desk::HighlightFollower>(dispatcher_, *timers_,
                                                          [this](bool answered) { highlightShown(answered); });
    acceptDrops();
}

// Work posted from now on is dropped: nothing answers once the window has gone. A drawing still
// being read for the insight is abandoned, not awaited.
Win32MainWindow::~Win32MainWindow() {
    dispatcher_->close();
    targetListDrop_.reset();  // revoked while List1 is still there
    subfolders_.reset();
    follower_.reset();
    timers_.reset();
    nameChoice_.reset();
    preview_.reset();
    errorReport_.reset();
    discardedReport_.reset();
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
        window_ = nullptr;  // gone before the fonts its controls hold
    }
}

void Win32MainWindow::createControls() {
    for (const ControlLayout& control : SingleControls()) {
        const std::wstring caption = WideFromUtf8(messages::MainControlCaption(control.name));
        MakeControl(window_, control.id, ClassOf(control), caption, control.place, dpi_, font_.get());
        if (control.id == kLayerFrame) {
            const ControlClass box{L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
            for (int g = 0; g < kGroupCount; ++g) {
                MakeControl(window_, GroupBoxId(g), box, WideFromUtf8(messages::GroupBoxCaption(g)), GroupBoxPlace(g),
                            dpi_, font_.get());
                for (int l = 0; l < kLayersPerGroup; ++l) {
                    MakeControl(window_, LayerBoxId(g, l), box, WideFromUtf8(messages::LayerBoxCaption(l)),
                                LayerBoxPlace(g, l), dpi_, font_.get());
                }
            }
        } else if (control.id == kOptionFrame) {
            const ControlClass box{L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
            for (int k = 0; k < kExcludeOptionCount; ++k) {
                MakeControl(window_, OptionBoxId(k), box, WideFromUtf8(messages::ExcludeOptionCaption(k)),
                            OptionBoxPlace(k), dpi_, font_.get());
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
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFolderNote)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control(kFolderNote), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    placeFolderNote();
    ::SetWindowSubclass(control(kTargetList), TargetListProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
    setTargetRowHeight();
    ::SendMessageW(control(kProgressBar), PBM_SETRANGE32, 0, 100);
    ::SetWindowSubclass(control(kProgressBar), ProgressBarProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
    showSaveMode(desk::SaveMode{});
    ::SetWindowTextW(control(kAffixText), WideFromUtf8(messages::kInitialAffixText).c_str());
    ::SendMessageW(control(kAffixText), EM_LIMITTEXT, 255, 0);
    ::SendMessageW(control(kDriveList), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scaled(18, dpi_));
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
    ::SendMessageW(control(kDriveList), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), Scaled(18, dpi_));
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
    for (int k = 0; k < kExcludeOptionCount; ++k) addTool(control(OptionBoxId(k)));
    addTool(control(kProgressBar));
    addTool(control(kBackupBox));
    addTool(control(kTargetList));
}

std::wstring Win32MainWindow::layerGridToolTip(int layerGroup, int layer) const {
    if (!insight()) return {};
    return WideFromUtf8(layer < 0 ? desk::GroupBoxToolTip(*insight(), layerGroup)
                                  : desk::LayerBoxToolTip(*insight(), layerGroup, layer));
}

// The grid shows the new insight at once, in one pass, before the preview's part.
void Win32MainWindow::highlightShown(bool answered) {
    if (answered) {
        gridLooks_.reset();
        // The insight stays while the next drawing is read: so do the name marks of its drawing.
        marked_ = follower_->shown().drawing;
        nameChecksChanged();
        repaintGrid();
    }
    showInPreview();
}

void Win32MainWindow::attach(desk::MainWindowController& controller) {
    controller_ = &controller;
    controller.follow(*follower_);
    controller.listenToNames({[this] {
                                  if (nameChoice_) nameChoice_->refresh();
                              },
                              [this] { nameChecksChanged(); }});
}

void Win32MainWindow::openNameChoice() {
    if (controller_ == nullptr) return;
    if (!nameChoice_) nameChoice_ = std::make_unique<NameChoiceWindow>(window_, *controller_);
    nameChoice_->present();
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
    // The title bar keeps working, so the window still moves; its client area refuses, and so
    // does the name window's: the run has taken its names.
    if (nameChoice_ && (message.hwnd == nameChoice_->handle() || ::IsChild(nameChoice_->handle(), message.hwnd))) {
        return true;
    }
    return message.hwnd == window_ || ::IsChild(window_, message.hwnd);
}

void Win32MainWindow::deliver(MSG& message) {
    if (refusesInput(message)) return;
    if (errorReport_ && ::IsDialogMessageW(errorReport_->handle(), &message)) return;
    if (preview_ && preview_->handleDialogMessage(message)) return;
    if (nameChoice_ && nameChoice_->handleDialogMessage(message)) return;
    if (::IsDialogMessageW(window_, &message)) return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

int Win32MainWindow::runMessageLoop() {
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) deliver(message);
    return static_cast<int>(message.wParam);
}

void Win32MainWindow::focusFileButton() { ::SetFocus(control(kFileButton)); }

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

void Win32MainWindow::setProgressMaximum(int maximum) {
    ::SendMessageW(control(kProgressBar), PBM_SETRANGE32, 0, maximum);
}

void Win32MainWindow::setProgressValue(int value) { ::SendMessageW(control(kProgressBar), PBM_SETPOS, value, 0); }

// The longest form that fits the bar; all of it in the bar's tooltip.
void Win32MainWindow::showRunSummary(const std::vector<std::string>& forms, const std::string& toolTip) {
    const HWND bar = control(kProgressBar);
    RECT area{};
    ::GetClientRect(bar, &area);
    const int room = area.right - Scaled(8, dpi_);
    runSummary_.clear();
    for (const std::string& form : forms) {
        runSummary_ = WideFromUtf8(form);
        const SIZE size = TextExtent(bar, font_.get(), runSummary_.c_str(), static_cast<int>(runSummary_.size()));
        if (size.cx <= room) break;
    }
    runSummaryToolTip_ = WideFromUtf8(toolTip);
    ::InvalidateRect(bar, nullptr, TRUE);
}

void Win32MainWindow::paintRunSummary(HWND bar) const {
    if (runSummary_.empty()) return;
    RECT area{};
    ::GetClientRect(bar, &area);
    const HDC context = ::GetDC(bar);
    const int saved = ::SaveDC(context);
    ::SelectObject(context, font_.get());
    ::SetBkMode(context, TRANSPARENT);
    ::SetTextColor(context, ::GetSysColor(COLOR_BTNTEXT));
    std::wstring text = runSummary_;
    ::DrawTextW(context, text.data(), static_cast<int>(text.size()), &area,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::RestoreDC(context, saved);
    ::ReleaseDC(bar, context);
}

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

// Each item enabled as the window core says at this moment.
void Win32MainWindow::menuOpens(HMENU menu) {
    if (controller_ == nullptr) return;
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const UINT id = ::GetMenuItemID(menu, position);
        if (id < static_cast<UINT>(kMenuItemBase) || id >= static_cast<UINT>(kMenuItemEnd)) continue;
        const bool enabled = desk::MenuItemEnabled(*controller_, static_cast<desk::MenuRole>(id - kMenuItemBase));
        ::EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
}

void Win32MainWindow::setSelectionBoxes(const SelectionBoxes& boxes) {
    for (int g = 0; g < kGroupCount; ++g) {
        setChecked(GroupBoxId(g), boxes.group[g]);
        for (int l = 0; l < kLayersPerGroup; ++l) setChecked(LayerBoxId(g, l), boxes.layer[g][l]);
    }
    for (int k = 0; k < kExcludeOptionCount; ++k) setChecked(OptionBoxId(k), boxes.option[k]);
    // The preview reads every box once more: no click has told it of these.
    if (previewBoxes_) {
        previewBoxes_.emplace(selectionBoxes());
        preview_->setMarks(previewBoxes_->marks());
    }
}

void Win32MainWindow::groupBoxClicked(int layerGroup) {
    SelectionBoxes boxes = selectionBoxes();
    ApplyGroupBox(boxes, layerGroup);
    std::vector<std::pair<int, bool>> checks;
    for (int l = 0; l < kLayersPerGroup; ++l) checks.emplace_back(LayerBoxId(layerGroup, l), boxes.layer[layerGroup][l]);
    setBoxChecks(checks);
}

void Win32MainWindow::command(int id, int code) {
    if (id >= kMenuItemBase && id < kMenuItemEnd) {
        if (code == 0 && controller_ != nullptr) desk::ChooseMenuItem(*controller_, static_cast<desk::MenuRole>(id - kMenuItemBase));
        return;
    }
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
    if (id == kPreviewButton) {
        if (code == BN_CLICKED) openPreview();
        return;
    }
    if (id == kNewNameBox || id == kPrefixBox || id == kSuffixBox || id == kSameNameBox) {
        if (code == BN_CLICKED) saveModeClicked(id);
        return;
    }
    if (id == kDriveList && code == CBN_SELCHANGE) return driveChosen();
    if (id == kFolderList && code == LBN_DBLCLK) return folderChosen();
    if (id == kTargetList && code == LBN_SELCHANGE) {
        const auto row = ::SendMessageW(control(kTargetList), LB_GETCURSEL, 0, 0);
        if (controller_ != nullptr) {
            controller_->targetHighlightMoved(row < 0 ? std::nullopt : std::optional<std::size_t>(row));
        }
        return;
    }
    // Leaving the path field for another control takes back what was typed: it never shows a
    // folder the run would not write into. Switching to another program (to copy a path) keeps it.
    if (id == kFolderPathField && code == EN_KILLFOCUS) {
        if (::IsChild(window_, ::GetFocus())) showFolder();
        return;
    }
    if (id == IDCANCEL) {
        if (::GetFocus() == control(kFolderPathField)) showFolder();  // Esc takes back what was typed
        return;
    }
    // Enter where the window has no default button: a focused button is pressed, and on Dir1 the
    // highlighted folder becomes the output folder, as a double-click makes it.
    if (id == IDOK) {
        const HWND focus = ::GetFocus();
        if (focus == control(kFolderList)) {
            folderChosen();
        } else if (focus == control(kFolderPathField)) {
            typedFolderEntered();
        } else if (::IsChild(window_, focus) &&
                   (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            ::SendMessageW(focus, BM_CLICK, 0, 0);
        }
        return;
    }
    if (controller_ == nullptr || code != BN_CLICKED) return;
    switch (id) {
    case kFileButton: controller_->chooseFiles(); break;
    case kClearSelectedButton: controller_->clearSelectedEntry(); break;
    case kClearAllButton: controller_->clearAllEntries(); break;
    case kFolderOfFirstButton: controller_->useFolderOfFirstEntry(); break;
    case kRunButton: controller_->run(); break;
    case kEndButton: controller_->endProgram(); break;
    default: break;
    }
}

LRESULT Win32MainWindow::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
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
            ::ShowWindow(control(kFolderNote), SW_HIDE);
            return 0;
        }
        if (timers_ && timers_->fire(wParam)) return 0;
        break;
    case WM_COMMAND:
        command(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_INITMENUPOPUP:
        if (HIWORD(lParam) == 0) menuOpens(reinterpret_cast<HMENU>(wParam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == NM_CUSTOMDRAW) return layerBoxDrawn(*reinterpret_cast<NMCUSTOMDRAW*>(lParam));
        if (header->hwndFrom != gridToolTip_ || header->code != TTN_GETDISPINFOW) break;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
        toolTipText_.clear();
        if (reinterpret_cast<HWND>(header->idFrom) == control(kTargetList)) {
            POINT pointer{};
            ::GetCursorPos(&pointer);
            ::ScreenToClient(control(kTargetList), &pointer);
            toolTipText_ = targetListToolTip(pointer);
        } else if (id >= kLayerBoxBase && id < kLayerBoxBase + kLayerCount) {
            toolTipText_ = layerGridToolTip((id - kLayerBoxBase) / kLayersPerGroup, (id - kLayerBoxBase) % kLayersPerGroup);
        } else if (id >= kGroupBoxBase && id < kGroupBoxBase + kGroupCount) {
            toolTipText_ = layerGridToolTip(id - kGroupBoxBase, -1);
        } else if (id == kBackupBox) {
            toolTipText_ = WideFromUtf8(messages::BackupBoxToolTip());
        } else if (id == kProgressBar) {
            toolTipText_ = runSummaryToolTip_;
        } else if (id >= kOptionBoxBase && id < kOptionBoxBase + kExcludeOptionCount) {
            toolTipText_ = WideFromUtf8(messages::ExcludeOptionToolTip(id - kOptionBoxBase));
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
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID != static_cast<UINT>(kTargetList)) break;
        drawTargetEntry(*item);
        return TRUE;
    }
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) != control(kFolderNote)) break;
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
    default:
        break;
    }
    return WindowBase::onMessage(window, message, wParam, lParam);
}

// Every place, the fonts and the list's widths for the window's new dpi.
void Win32MainWindow::dpiChanged() {
    gridLooks_.reset();
    placeControls();
    setTargetRowHeight();
}

}  // namespace kestrin::win32
