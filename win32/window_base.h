// Win32 front-end: what every window of the program shares: its handle, its dpi, and the one
// window procedure that hands each message to the object that made the window. A window moved
// to a monitor of another dpi takes the frame the system suggests and places itself again.
#pragma once

#include <windows.h>

#include "win32/gdi_objects.h"

namespace kestrin::win32 {

class WindowBase {
public:
    WindowBase() = default;
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND handle() const { return window_; }
    HWND control(int id) const { return ::GetDlgItem(window_, id); }
    UINT dpi() const { return dpi_; }

protected:
    // Registers a window class whose windows this procedure serves; once per class name. A null
    // background leaves painting it all to the window.
    static void RegisterWindowClass(const wchar_t* className, HICON icon = nullptr, UINT style = 0,
                                    const wchar_t* cursor = IDC_ARROW,
                                    HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Makes a window of such a class for this object: the first window made is the object's own
    // (handle()); a later one (a pane inside it) comes to the same object's onMessage.
    HWND createWindow(DWORD extendedStyle, const wchar_t* className, const wchar_t* caption, DWORD style, int x,
                      int y, int width, int height, HWND parent, HMENU menu = nullptr);

    // A message for `window` (handle(), or another window this object made).
    virtual LRESULT onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The window's dpi has changed to dpi() and its frame to the suggested one: every place and
    // font again.
    virtual void dpiChanged() {}
    // The program's icon on the window's title bar and taskbar button, each drawn from the
    // icon's own image for the size the window's dpi asks for (not the large one scaled down),
    // and again whenever the dpi changes.
    void showProgramIcon();

    HWND window_ = nullptr;
    UINT dpi_ = 96;

private:
    UniqueIcon smallIcon_;
    UniqueIcon largeIcon_;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace kestrin::win32
