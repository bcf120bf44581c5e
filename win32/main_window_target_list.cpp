// Win32 front-end: the main window's target list List1: the rows the window core lists, their
// widths and sideways scrolling, the full path under the pointer, files dropped on it.
#include <windowsx.h>

#include <algorithm>

#include "desk/main_window_controller.h"
#include "platform/wide_text_win.h"
#include "win32/main_window_layout.h"
#include "win32/win32_main_window.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

// Room beside the longest entry of a list, so that its last character is not at the edge.
constexpr int kEntryMargin = 8;

}  // namespace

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

int Win32MainWindow::measureEntry(const std::wstring& entry) const {
    const SIZE size = TextExtent(control(kTargetList), font_.get(), entry.c_str(), static_cast<int>(entry.size()));
    return static_cast<int>(size.cx) + Scaled(kEntryMargin, dpi_);
}

// The list scrolls sideways as far as its widest entry reaches, and no farther.
void Win32MainWindow::showWidestEntry() {
    widestEntry_ = entryWidths_.empty() ? 0 : *std::max_element(entryWidths_.begin(), entryWidths_.end());
    ::SendMessageW(control(kTargetList), LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widestEntry_), 0);
}

void Win32MainWindow::insertTargetEntries(const std::vector<desk::ListedEntry>& entries) {
    const HWND list = control(kTargetList);
    for (const desk::ListedEntry& entry : entries) {
        const std::wstring text = WideFromUtf8(entry.entry);
        const auto row = ::SendMessageW(list, LB_INSERTSTRING, entry.row, reinterpret_cast<LPARAM>(text.c_str()));
        if (row < 0) continue;
        entries_.insert(entries_.begin() + row, entry.entry);
        entryWidths_.insert(entryWidths_.begin() + row, measureEntry(text));
    }
    showWidestEntry();
    if (!entries.empty()) showEndsOfNames();
}

// Scrolled to the end of the longest name, so that the file names show; a run's highlighting of
// each entry in turn moves the list up and down only.
void Win32MainWindow::showEndsOfNames() {
    const HWND list = control(kTargetList);
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(list, SB_HORZ, &scroll)) return;
    const int end = std::max(0, scroll.nMax - static_cast<int>(scroll.nPage) + 1);
    ::SendMessageW(list, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, end), 0);
}

void Win32MainWindow::removeTargetEntry(std::size_t row) {
    if (row >= entries_.size()) return;
    ::SendMessageW(control(kTargetList), LB_DELETESTRING, row, 0);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(row));
    entryWidths_.erase(entryWidths_.begin() + static_cast<std::ptrdiff_t>(row));
    showWidestEntry();
    ::SendMessageW(control(kTargetList), LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void Win32MainWindow::clearTargetEntries() {
    ::SendMessageW(control(kTargetList), LB_RESETCONTENT, 0, 0);
    entries_.clear();
    entryWidths_.clear();
    showWidestEntry();
}

void Win32MainWindow::highlightTargetEntry(std::optional<std::size_t> row) {
    ::SendMessageW(control(kTargetList), LB_SETCURSEL, row ? static_cast<WPARAM>(*row) : static_cast<WPARAM>(-1), 0);
}

}  // namespace kestrin::win32
