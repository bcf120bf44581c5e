// Win32 front-end: the main window's target list List1: the rows the window core lists, each
// drawn with its path shortened in the middle to the list's width, the full path under the
// pointer, the Delete key, files dropped on it.
#include <windowsx.h>

#include <cwchar>

#include "desk/main_window_controller.h"
#include "platform/wide_text_win.h"
#include "win32/main_window_layout.h"
#include "win32/win32_main_window.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

// Between a row's text and the list's edges.
constexpr int kEntryMargin = 4;

}  // namespace

// WS_EX_ACCEPTFILES stays: it is what a drop falls back to where the registration fails.
void Win32MainWindow::acceptDrops() {
    targetListDrop_ = std::make_unique<DropRegistration>(
        control(kTargetList),
        TargetListDropTarget::Callbacks{
            [this] { return controller_ != nullptr && !running_; },
            [this](std::vector<std::string> paths) {
                // After the drop has returned: the source program is not kept waiting while the
                // list is filled or a question is asked.
                dispatcher_->post([this, paths = std::move(paths)] {
                    if (controller_ != nullptr) controller_->addDroppedFiles(paths);
                });
            },
        });
}

std::wstring Win32MainWindow::targetListToolTip(POINT point) const {
    const LRESULT found = ::SendMessageW(control(kTargetList), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word is 1 outside the list's rows.
    if (HIWORD(found) != 0 || LOWORD(found) >= entries_.size()) return {};
    return WideFromUtf8(entries_[LOWORD(found)]);
}

void Win32MainWindow::targetListPointerMoved(POINT point) {
    const LRESULT found = ::SendMessageW(control(kTargetList), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const int row = HIWORD(found) != 0 ? -1 : static_cast<int>(LOWORD(found));
    if (row == toolTipRow_) return;
    toolTipRow_ = row;
    // Shown again over the new row after the usual pause, asking for that row's path.
    ::SendMessageW(gridToolTip_, TTM_POP, 0, 0);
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

// The row's path as it is drawn: shortened in the middle of its folders to `width` pixels, its
// file name kept (DT_PATH_ELLIPSIS).
std::wstring Win32MainWindow::shownEntry(HDC context, const std::wstring& entry, int width) const {
    std::wstring shown = entry;
    shown.append(4, L'\0');  // room for the ellipsis DT_MODIFYSTRING writes
    RECT room{0, 0, width, 100};
    ::DrawTextW(context, shown.data(), static_cast<int>(entry.size()), &room,
                DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
    shown.resize(std::wcslen(shown.c_str()));
    return shown;
}

std::wstring Win32MainWindow::shownTargetEntry(std::size_t row) const {
    if (row >= entries_.size()) return {};
    const HWND list = control(kTargetList);
    RECT area{};
    ::GetClientRect(list, &area);
    const HDC context = ::GetDC(list);
    const HGDIOBJ previous = ::SelectObject(context, font_.get());
    std::wstring shown = shownEntry(context, WideFromUtf8(entries_[row]), area.right - 2 * Scaled(kEntryMargin, dpi_));
    ::SelectObject(context, previous);
    ::ReleaseDC(list, context);
    return shown;
}

void Win32MainWindow::drawTargetEntry(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID < entries_.size()) {
        const int saved = ::SaveDC(item.hDC);
        ::SelectObject(item.hDC, font_.get());
        ::SetBkMode(item.hDC, TRANSPARENT);
        ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = item.rcItem;
        text.left += Scaled(kEntryMargin, dpi_);
        text.right -= Scaled(kEntryMargin, dpi_);
        std::wstring shown = shownEntry(item.hDC, WideFromUtf8(entries_[item.itemID]), text.right - text.left);
        ::DrawTextW(item.hDC, shown.data(), static_cast<int>(shown.size()), &text,
                    DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
        ::RestoreDC(item.hDC, saved);
    }
    if ((item.itemState & ODS_FOCUS) != 0) ::DrawFocusRect(item.hDC, &item.rcItem);
}

void Win32MainWindow::setTargetRowHeight() {
    const HWND list = control(kTargetList);
    const HDC context = ::GetDC(list);
    const HGDIOBJ previous = ::SelectObject(context, font_.get());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(context, &metrics);
    ::SelectObject(context, previous);
    ::ReleaseDC(list, context);
    ::SendMessageW(list, LB_SETITEMHEIGHT, 0, metrics.tmHeight + Scaled(2, dpi_));
}

void Win32MainWindow::targetListDeletePressed() {
    if (controller_ != nullptr) controller_->clearSelectedEntry();
}

void Win32MainWindow::insertTargetEntries(const std::vector<desk::ListedEntry>& entries) {
    const HWND list = control(kTargetList);
    // Thousands of drawings from the dialog go in with the list drawn once, its storage made once.
    const bool many = entries.size() > 16;
    if (many) {
        std::size_t characters = 0;
        for (const desk::ListedEntry& entry : entries) characters += entry.entry.size() + 1;
        ::SendMessageW(list, LB_INITSTORAGE, entries.size(), characters * sizeof(wchar_t));
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        entries_.reserve(entries_.size() + entries.size());
    }
    for (const desk::ListedEntry& entry : entries) {
        const std::wstring text = WideFromUtf8(entry.entry);
        const auto row = ::SendMessageW(list, LB_INSERTSTRING, entry.row, reinterpret_cast<LPARAM>(text.c_str()));
        if (row < 0) continue;
        entries_.insert(entries_.begin() + row, entry.entry);
    }
    if (many) {
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        ::InvalidateRect(list, nullptr, TRUE);
    }
}

void Win32MainWindow::removeTargetEntry(std::size_t row) {
    if (row >= entries_.size()) return;
    ::SendMessageW(control(kTargetList), LB_DELETESTRING, row, 0);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
    ::SendMessageW(control(kTargetList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void Win32MainWindow::clearTargetEntries() {
    ::SendMessageW(control(kTargetList), LB_RESETCONTENT, 0, 0);
    entries_.clear();
}

void Win32MainWindow::highlightTargetEntry(std::optional<std::size_t> row) {
    ::SendMessageW(control(kTargetList), LB_SETCURSEL, row ? static_cast<WPARAM>(*row) : static_cast<WPARAM>(-1), 0);
}

}  // namespace kestrin::win32
