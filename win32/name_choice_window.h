// Win32 front-end: the "名前で指定" window: the layer names of the target list's drawings
// (desk/name_choice.h) in a list view with a check box each, in how many drawings each is and
// the objects it holds there, a field that filters the names, and a line that says what has been
// read. The main window owns it; closing it hides it. The names are read away from the window's
// thread while it shows; it only draws the controller's rows and hands each click to it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "desk/name_choice.h"
#include "win32/gdi_objects.h"
#include "win32/window_base.h"

namespace kestrin::desk {
class MainWindowController;
}

namespace kestrin::win32 {

inline constexpr wchar_t kNameChoiceClass[] = L"Kestrin_names";

class NameChoiceWindow final : public WindowBase {
public:
    enum ControlId : int { kFilterField = 10, kNameList, kStatusLine };

    // Made hidden, owned by `owner`, at the owner's dpi.
    NameChoiceWindow(HWND owner, desk::MainWindowController& controller);

    // Shows it (beside its owner the first time) and starts the names' reading.
    void present();
    // The controller's rows and reading state shown again; the scroll and the focused row stay.
    void refresh();
    bool isShown() const { return ::IsWindowVisible(window_) != FALSE; }

    // The rows as shown, in the list's order; what the status line says.
    const std::vector<desk::NameChoiceRow>& shownRows() const { return shown_; }
    std::wstring statusText() const;
    // The cell texts of a row as the list shows them (column 0 the name, 1 drawings, 2 objects).
    std::wstring cellText(int row, int column) const;
    bool rowChecked(int row) const;
    // As a click on a row's check box does.
    void setRowChecked(int row, bool checked);
    // As typing into the filter field does.
    void setFilter(const std::wstring& text);
    // Scrolls `row` into the middle of the list and focuses it.
    void showRow(int row);

    // Tab and the arrow keys between the controls; true when it took the message.
    bool handleDialogMessage(MSG& message);

private:
    LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void dpiChanged() override;
    void placeControls();
    void hide();
    std::string filter() const;

    HWND owner_;
    desk::MainWindowController& controller_;
    UniqueFont font_;
    std::vector<desk::NameChoiceRow> shown_;
    bool counted_ = false;  // the shown rows' objects are counted
    std::wstring toolTip_;  // the list's tooltip while it shows
    bool filling_ = false;
    bool placed_ = false;
};

}  // namespace kestrin::win32
