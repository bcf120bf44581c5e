/*
 * Draws the controller's names as rows with check boxes and hands changed checks back to it.
 * refresh() is the centre: it asks for the rows that match the filter field, keeps them in shown_
 * and fills the list from them, so that list row i and shown_[i] stay the same name. Typing in the
 * filter, and showing the window after it was hidden, both lead there. Notifications from the list
 * come back through onMessage, which looks their row up in shown_; filling_ tells it to ignore the
 * check changes that refresh() causes itself.
 */
#include "win32/name_choice_window.h"

#include <commctrl.h>

#include <algorithm>

#include "desk/main_window_controller.h"
#include "desk/preview_placement.h"
#include "messages/name_view_texts.h"
#include "messages/window_layout.h"
#include "platform/wide_text_win.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

using platform::windows::Utf8FromWide;
using platform::windows::WideFromUtf8;

// The margins and heights of the controls at 96 dpi.
constexpr int kMargin = 8;
constexpr int kFieldHeight = 22;
constexpr int kStatusHeight = 18;
constexpr int kDrawingsColumn = 48;
constexpr int kObjectsColumn = 64;
// The frame's size is computed from this style and the window is created with it, so both uses
// must agree, or the client area would miss the wanted size.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// A list view check box's state image: 1 clear, 2 checked.
bool CheckedState(UINT state) { return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2; }

}  // namespace

NameChoiceWindow::NameChoiceWindow(HWND owner, desk::MainWindowController& controller)
    : owner_(owner), controller_(controller) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(kNameChoiceClass);
    dpi_ = ::GetDpiForWindow(owner);
    RECT frame{0, 0, Scaled(messages::kNameViewClientWidth, dpi_), Scaled(messages::kNameViewClientHeight, dpi_)};
    ::AdjustWindowRectExForDpi(&frame, kStyle, FALSE, WS_EX_CONTROLPARENT, dpi_);
    const std::wstring title = WideFromUtf8(messages::NameViewTitle());
    createWindow(WS_EX_CONTROLPARENT, kNameChoiceClass, title.c_str(), kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                 frame.right - frame.left, frame.bottom - frame.top, owner);

    const HWND filter = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                          0, 0, 0, 0, window_, reinterpret_cast<HMENU>(kFilterField), instance, nullptr);
    // TRUE in the message below keeps the cue visible while the empty field has the focus, which
    // matters because present() puts the focus there.
    const std::wstring cue = WideFromUtf8(messages::NameFilterCue());
    ::SendMessageW(filter, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
    const HWND list = ::CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                            LVS_NOSORTHEADER,
                                        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(kNameList), instance, nullptr);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP |
                                                LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    const std::wstring captions[] = {WideFromUtf8(messages::NameColumnCaption()),
                                     WideFromUtf8(messages::NameDrawingsColumnCaption()),
                                     WideFromUtf8(messages::NameObjectsColumnCaption())};
    for (int column = 0; column < 3; ++column) {
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_FMT | LVCF_SUBITEM;
        entry.fmt = column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT;
        entry.pszText = const_cast<wchar_t*>(captions[column].c_str());
        entry.iSubItem = column;
        ListView_InsertColumn(list, column, &entry);
    }
    ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 0, 0, 0,
                      window_, reinterpret_cast<HMENU>(kStatusLine), instance, nullptr);
    font_.reset(CreateWindowFont(dpi_));
    SetFontOfChildren(window_, font_.get());
    placeControls();
}

void NameChoiceWindow::placeControls() {
    RECT client{};
    ::GetClientRect(window_, &client);
    const int margin = Scaled(kMargin, dpi_);
    const int width = client.right - 2 * margin;
    const int field = Scaled(kFieldHeight, dpi_);
    const int status = Scaled(kStatusHeight, dpi_);
    ::MoveWindow(control(kFilterField), margin, margin, width, field, TRUE);
    const int listTop = margin + field + Scaled(6, dpi_);
    // At 96 dpi with a client height of 400 the list starts at 8 + 22 + 6 = 36 and gets 400 - 36 -
    // 18 - 6 - 4 = 336; the status line then runs from 376 to 394. In a very low window the
    // difference turns negative, and max holds the height at 0.
    const int listHeight = std::max(0, static_cast<int>(client.bottom) - listTop - status - Scaled(6, dpi_) - margin / 2);
    ::MoveWindow(control(kNameList), margin, listTop, width, listHeight, TRUE);
    ::MoveWindow(control(kStatusLine), margin, listTop + listHeight + Scaled(4, dpi_), width, status, TRUE);
    const HWND list = control(kNameList);
    const int drawings = Scaled(kDrawingsColumn, dpi_);
    const int objects = Scaled(kObjectsColumn, dpi_);
    ListView_SetColumnWidth(list, 1, drawings);
    ListView_SetColumnWidth(list, 2, objects);
    // The name takes what is left beside the vertical scroll bar.
    const int scrollBar = ::GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    // At 96 dpi, with 284 pixels of width and a 17-pixel scroll bar, the name gets 284 - 48 - 64 -
    // 17 - 4 = 151. It never goes below 80; the list scrolls sideways instead.
    ListView_SetColumnWidth(list, 0, std::max(Scaled(80, dpi_), width - drawings - objects - scrollBar - Scaled(4, dpi_)));
}

void NameChoiceWindow::dpiChanged() {
    UniqueFont previous = std::move(font_);  // goes once no control holds it
    font_.reset(CreateWindowFont(dpi_));
    SetFontOfChildren(window_, font_.get());
    placeControls();
}

std::string NameChoiceWindow::filter() const {
    const HWND field = control(kFilterField);
    const int length = ::GetWindowTextLengthW(field);
    // GetWindowTextW writes a terminating null too, hence one more character than the length. The
    // resize below takes it off again: "abc" is read through four characters and returned as
    // three.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(field, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return Utf8FromWide(text);
}

void NameChoiceWindow::refresh() {
    const HWND list = control(kNameList);
    const desk::NameChoice& choice = controller_.nameChoice();
    using Reading = desk::MainWindowController::NameReading;
    const Reading reading = controller_.nameReading();
    // Object counts are taken as final once no reading is under way. The cells and the tooltip
    // both use this flag, so they describe a row alike until the next refresh().
    counted_ = reading == Reading::idle;

    // Scroll place and focus must be read before shown_ is replaced and the list emptied. The
    // focus is remembered by name rather than by row number, because another filter or newly read
    // names can move that name to another row or drop it.
    const int top = ListView_GetTopIndex(list);
    const int focused = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    const std::string focusedName = focused >= 0 && static_cast<std::size_t>(focused) < shown_.size()
                                        ? shown_[static_cast<std::size_t>(focused)].folded
                                        : std::string();
    shown_ = choice.rows(filter());

    // Filling the check boxes makes the list send LVN_ITEMCHANGED; while this is set, onMessage
    // does not take that for clicks, which would send the controller its own state back.
    filling_ = true;
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list);
    ListView_SetItemCount(list, static_cast<int>(shown_.size()));
    int focusRow = -1;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const desk::NameChoiceRow& row = shown_[i];
        const int at = static_cast<int>(i);
        std::wstring texts[3] = {WideFromUtf8(row.shown), std::to_wstring(row.drawings),
                                 WideFromUtf8(messages::NameRowObjectsText(row.objects, counted_))};
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = at;
        item.pszText = texts[0].data();
        ListView_InsertItem(list, &item);
        ListView_SetItemText(list, at, 1, texts[1].data());
        ListView_SetItemText(list, at, 2, texts[2].data());
        ListView_SetCheckState(list, at, row.checked ? TRUE : FALSE);
        if (row.folded == focusedName) focusRow = at;
    }
    if (focusRow >= 0) ListView_SetItemState(list, focusRow, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // Back to the rows that were at the top.
    const int count = static_cast<int>(shown_.size());
    // Scrolling down to a row leaves it at the bottom edge, so the last row of the old page is
    // shown first. With top 40, 10 rows a page and 100 rows, row 49 comes into view and row 40 is
    // then at the top. If the filter leaves 5 rows, both calls stop at row 4.
    if (count > 0 && top > 0) {
        const int perPage = ListView_GetCountPerPage(list);
        ListView_EnsureVisible(list, std::min(count - 1, top + std::max(0, perPage - 1)), FALSE);
        ListView_EnsureVisible(list, std::min(count - 1, top), FALSE);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    filling_ = false;

    ::SetWindowTextW(control(kStatusLine), statusText().c_str());
}

std::wstring NameChoiceWindow::statusText() const {
    return WideFromUtf8(controller_.nameViewStatusText(shown_.size()));
}

std::wstring NameChoiceWindow::cellText(int row, int column) const {
    wchar_t text[512] = {};
    ListView_GetItemText(control(kNameList), row, column, text, 512);
    return text;
}

bool NameChoiceWindow::rowChecked(int row) const { return ListView_GetCheckState(control(kNameList), row) != FALSE; }

// The list answers the change with LVN_ITEMCHANGED before this returns, so the controller learns
// of it through onMessage, just as for a click.
void NameChoiceWindow::setRowChecked(int row, bool checked) {
    ListView_SetCheckState(control(kNameList), row, checked ? TRUE : FALSE);
}

// A single-line edit field reports a text set by code with EN_CHANGE as well, so the list is
// refreshed before this returns.
void NameChoiceWindow::setFilter(const std::wstring& text) { ::SetWindowTextW(control(kFilterField), text.c_str()); }

void NameChoiceWindow::showRow(int row) {
    const HWND list = control(kNameList);
    const int perPage = ListView_GetCountPerPage(list);
    // Shows a row half a page further on first, so that the list, coming from above, stops with
    // the wanted row in the middle: with 20 rows a page, row 50 is brought up by way of row 60.
    // Near the end the last row limits that step.
    ListView_EnsureVisible(list, std::min(static_cast<int>(shown_.size()) - 1, row + perPage / 2), FALSE);
    ListView_EnsureVisible(list, row, FALSE);
    ListView_SetItemState(list, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

void NameChoiceWindow::present() {
    if (!placed_) {
        RECT owner{}, frame{};
        ::GetWindowRect(owner_, &owner);
        ::GetWindowRect(window_, &frame);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfoW(::MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
        const RECT& work = monitor.rcWork;
        const desk::ScreenPoint placed = desk::NameViewPlacement(
            {work.left, work.top, work.right - work.left, work.bottom - work.top},
            {owner.left, owner.top, owner.right - owner.left, owner.bottom - owner.top}, frame.right - frame.left,
            Scaled(desk::kNameViewGap, dpi_));
        ::SetWindowPos(window_, nullptr, placed.x, placed.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        placed_ = true;
    }
    // Read before ShowWindow changes the answer. A window already showing is merely brought
    // forward and keeps its list; for one that was hidden the watch starts first, so that
    // refresh() shows the reading state after it.
    const bool shown = isShown();
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    if (!shown) {
        controller_.watchNames(true);
        refresh();
        ::SetFocus(control(kFilterField));
    }
}

void NameChoiceWindow::hide() {
    ::ShowWindow(window_, SW_HIDE);
    controller_.watchNames(false);
    // The main window takes the focus back, not whatever window the system would pick.
    ::SetForegroundWindow(owner_);
}

bool NameChoiceWindow::handleDialogMessage(MSG& message) {
    // Messages for other windows go back to the caller's loop untouched, as do all while this
    // window is hidden.
    if (!isShown()) return false;
    if (message.hwnd != window_ && !::IsChild(window_, message.hwnd)) return false;
    return ::IsDialogMessageW(window_, &message) != FALSE;
}

LRESULT NameChoiceWindow::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (window == window_) placeControls();
        break;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {Scaled(220, dpi_), Scaled(200, dpi_)};
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == kFilterField && HIWORD(wParam) == EN_CHANGE) {
            refresh();
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != static_cast<UINT_PTR>(kNameList)) break;
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // The state image sits in bits 12 to 15: checking a row takes it from 0x1000 to
            // 0x2000, and the two differ under the mask. An old image of 0 is a row just getting
            // its check box, not a click. Focus and selection changes leave these bits alone and
            // are dropped here.
            const bool checkChanged = (change->uChanged & LVIF_STATE) != 0 &&
                                      ((change->uOldState ^ change->uNewState) & LVIS_STATEIMAGEMASK) != 0 &&
                                      (change->uOldState & LVIS_STATEIMAGEMASK) != 0;
            if (!filling_ && checkChanged && change->iItem >= 0 &&
                static_cast<std::size_t>(change->iItem) < shown_.size()) {
                desk::NameChoiceRow& row = shown_[static_cast<std::size_t>(change->iItem)];
                row.checked = CheckedState(change->uNewState);
                controller_.checkName(row.folded, row.checked);
            }
            return 0;
        }
        if (header->code == LVN_GETINFOTIPW) {
            auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(lParam);
            if (tip->iItem < 0 || static_cast<std::size_t>(tip->iItem) >= shown_.size()) return 0;
            const desk::NameChoiceRow& row = shown_[static_cast<std::size_t>(tip->iItem)];
            toolTip_ = WideFromUtf8(messages::NameRowToolTip(row.spellings, row.drawings, row.objects, counted_));
            // The list view gives the label's text first, for a label it had to shorten.
            tip->pszText[0] = L'\0';
            ::lstrcpynW(tip->pszText, toolTip_.c_str(), tip->cchTextMax);
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        // Returning without the default handling, which would destroy the window, keeps it and its
        // filter for the next present().
        hide();
        return 0;
    default:
        break;
    }
    return WindowBase::onMessage(window, message, wParam, lParam);
}

}  // namespace kestrin::win32
