/*
 * Builds a popup window with two list boxes, one for files that failed to read and one for files
 * that failed to write, and a button under them. Each entry is held twice: its path as a list box
 * row, and the whole record in a vector whose index matches the row. Double-clicks take the path
 * from the row, while tooltips take the reason from the vector. The window is made hidden, may be
 * filled at any time after that, and appears when `present` is called. What closing or opening a
 * file means is left to the callbacks.
 */
#include "win32/error_report_window.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "messages/window_captions.h"
#include "messages/window_layout.h"
#include "platform/wide_text_win.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

// 4680 x 3840 twips at 15 twips a pixel.
constexpr int kReportWidth = messages::kErrorReportClientWidth;
constexpr int kReportHeight = messages::kErrorReportClientHeight;

struct ReportControl {
    int id;
    const wchar_t* className;
    const char* name;  // the object name its caption is known by
    DWORD style;
    Place place;
};

// There is no LBS_SORT, so rows keep the order they were added in and row n stays entry n of the
// matching vector; the tooltip lookup relies on this. LBS_NOTIFY is what makes a list send
// LBN_DBLCLK, and WS_HSCROLL gives the horizontal extent a bar to scroll with.
constexpr DWORD kListStyle = WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

// Places are in unscaled pixels of the client area: the button at 108, 96 wide, sits centred in
// 312. The order of the rows is also the Tab order.
const ReportControl kControls[] = {
    {ErrorReportWindow::kReadErrorLabel, L"STATIC", "Label1", SS_LEFT, {10, 8, 292, 16}},
    {ErrorReportWindow::kReadErrorList, L"LISTBOX", "List1", kListStyle, {10, 26, 292, 88}},
    {ErrorReportWindow::kWriteErrorLabel, L"STATIC", "Label2", SS_LEFT, {10, 122, 292, 16}},
    {ErrorReportWindow::kWriteErrorList, L"LISTBOX", "List2", kListStyle, {10, 140, 292, 74}},
    {ErrorReportWindow::kCloseButton, L"BUTTON", "Command1", WS_TABSTOP | BS_PUSHBUTTON, {108, 222, 96, 26}},
};

}  // namespace

ErrorReportWindow::ErrorReportWindow(HWND owner, Callbacks callbacks)
    : owner_(owner), callbacks_(std::move(callbacks)) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(kErrorReportClass);

    // The owner's dpi stands in until this window exists, since the frame size has to be known
    // before it is created.
    dpi_ = ::GetDpiForWindow(owner);
    const UINT dpi = dpi_;
    const DWORD style = WS_POPUP | WS_CAPTION;
    // Starts as the client area and is grown by the caption and borders; left and top turn
    // negative, so the full size is right minus left and bottom minus top.
    RECT frame{0, 0, Scaled(kReportWidth, dpi), Scaled(kReportHeight, dpi)};
    ::AdjustWindowRectExForDpi(&frame, style, FALSE, WS_EX_CONTROLPARENT, dpi);
    const std::wstring title = WideFromUtf8(messages::ErrorReportFirstTitle());
    createWindow(WS_EX_CONTROLPARENT, kErrorReportClass, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                 frame.right - frame.left, frame.bottom - frame.top, owner);
    for (const ReportControl& control : kControls) {
        const Place place = Scaled(control.place, dpi);
        const std::wstring caption = WideFromUtf8(messages::ErrorReportControlCaption(control.name));
        ::CreateWindowExW(0, control.className, caption.c_str(), WS_CHILD | WS_VISIBLE | control.style, place.x,
                          place.y, place.width, place.height, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance, nullptr);
    }
    font_.reset(CreateWindowFont(dpi));
    SetFontOfChildren(window_, font_.get());

    // Each entry's reason as the tooltip of the list it is in.
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                                 nullptr);
    ::SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(480, dpi));
    // Each list is one tool, identified by its window handle, so that handle comes back as
    // `idFrom` when the text is asked for. Subclassing lets the tooltip see the list's mouse
    // messages without any relaying here.
    for (int list : {kReadErrorList, kWriteErrorList}) {
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control(list));
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void ErrorReportWindow::add(int list, const desk::ReportedFile& entry) {
    const HWND box = control(list);
    const std::wstring text = WideFromUtf8(entry.path);
    ::SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // Scrolls as far as the longest entry reaches.
    const SIZE size = TextExtent(box, font_.get(), text.c_str(), static_cast<int>(text.size()));
    const auto extent = static_cast<int>(::SendMessageW(box, LB_GETHORIZONTALEXTENT, 0, 0));
    // The extent only grows here. With 300 set, a path 310 wide raises it to 318, and one 290 wide
    // leaves it alone.
    if (size.cx + 8 > extent) ::SendMessageW(box, LB_SETHORIZONTALEXTENT, size.cx + 8, 0);
}

// Lays the children out again from the unscaled table using `dpi_`, which must already hold the
// new value. The frame itself is not resized here.
void ErrorReportWindow::dpiChanged() {
    for (const ReportControl& control : kControls) {
        const Place place = Scaled(control.place, dpi_);
        ::SetWindowPos(this->control(control.id), nullptr, place.x, place.y, place.width, place.height,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UniqueFont previous = std::move(font_);  // goes once no control holds it
    // The move has left `font_` empty, so this deletes nothing; the old font lives in `previous`
    // until the function returns.
    font_.reset(CreateWindowFont(dpi_));
    SetFontOfChildren(window_, font_.get());
    ::SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(480, dpi_));
    // The lists scroll as far as their longest entries reach in the new font.
    for (int list : {kReadErrorList, kWriteErrorList}) {
        const auto& entries = list == kReadErrorList ? readErrors_ : writeErrors_;
        // Measured afresh from zero, unlike in `add`, so that the extent can also shrink when the
        // new font is smaller.
        int widest = 0;
        for (const desk::ReportedFile& entry : entries) {
            const std::wstring text = WideFromUtf8(entry.path);
            widest = std::max(widest, static_cast<int>(TextExtent(control(list), font_.get(), text.c_str(), static_cast<int>(text.size())).cx) + 8);
        }
        ::SendMessageW(control(list), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
    }
}

void ErrorReportWindow::addReadError(const desk::ReportedFile& entry) {
    readErrors_.push_back(entry);
    add(kReadErrorList, entry);
}

void ErrorReportWindow::addWriteError(const desk::ReportedFile& output) {
    writeErrors_.push_back(output);
    add(kWriteErrorList, output);
}

bool ErrorReportWindow::isEmpty() const { return readErrors_.empty() && writeErrors_.empty(); }

// Centres by the midpoint of the owner's frame: an owner from 100 to 900 and a width of 320 give a
// left edge of 340.
void ErrorReportWindow::present(const std::wstring& caption) {
    ::SetWindowTextW(window_, caption.c_str());
    RECT ownerFrame{}, frame{};
    ::GetWindowRect(owner_, &ownerFrame);
    ::GetWindowRect(window_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(window_, HWND_TOP, (ownerFrame.left + ownerFrame.right - width) / 2,
                   (ownerFrame.top + ownerFrame.bottom - height) / 2, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(window_);
    ::SetFocus(control(kCloseButton));
}

// Without a selected row nothing is reported. The length excludes the terminator that LB_GETTEXT
// writes, so a 12-character path needs a buffer of 13, cut back to 12 before conversion.
void ErrorReportWindow::activate(int list) {
    const HWND box = control(list);
    const auto row = ::SendMessageW(box, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR) return;
    const auto length = ::SendMessageW(box, LB_GETTEXTLEN, row, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(box, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    if (callbacks_.fileActivated) callbacks_.fileActivated(Utf8FromWide(text));
}

LRESULT ErrorReportWindow::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        if (id == kCloseButton && code == BN_CLICKED) {
            // The window neither hides nor destroys itself here; that is up to the callback.
            if (callbacks_.closeClicked) callbacks_.closeClicked();
            return 0;
        }
        if ((id == kReadErrorList || id == kWriteErrorList) && code == LBN_DBLCLK) {
            activate(id);
            return 0;
        }
        break;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            const auto box = reinterpret_cast<HWND>(header->idFrom);
            const auto& entries = box == control(kReadErrorList) ? readErrors_ : writeErrors_;
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(box, &cursor);
            const LRESULT hit = ::SendMessageW(box, LB_ITEMFROMPOINT, 0, MAKELPARAM(cursor.x, cursor.y));
            const auto row = static_cast<std::size_t>(LOWORD(hit));
            // The row check covers an empty list, where there is no entry to index. An empty text
            // means that no tooltip appears.
            tooltipText_ = HIWORD(hit) == 0 && row < entries.size() ? WideFromUtf8(entries[row].reason) : std::wstring();
            // The tooltip is handed a pointer, so the text sits in a member that outlives this
            // call.
            info->lpszText = tooltipText_.data();
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        return 0;  // only "閉じる" closes it
    default:
        break;
    }
    return WindowBase::onMessage(window, message, wParam, lParam);
}

}  // namespace kestrin::win32
