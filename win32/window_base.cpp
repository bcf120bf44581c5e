/*
 * Ties system windows to C++ objects. createWindow() passes the object along as the creation
 * parameter, Procedure() stores it in the window's user data at WM_NCCREATE, and from then on each
 * message goes to that object's virtual onMessage(). The base version handles a change of dpi and
 * leaves the rest to the system.
 */
#include "win32/window_base.h"

namespace kestrin::win32 {

// The object lets go of its windows before they go, so that nothing reaches a half-destroyed
// object.
WindowBase::~WindowBase() {
    // Null when no window was ever made for this object.
    if (window_ == nullptr) return;
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    ::DestroyWindow(window_);
}

void WindowBase::RegisterWindowClass(const wchar_t* className, HICON icon, UINT style, const wchar_t* cursor,
                                     HBRUSH background) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = icon;
    windowClass.hIconSm = icon;
    // With a null instance the cursor is one of the system's own, such as IDC_ARROW.
    windowClass.hCursor = ::LoadCursorW(nullptr, cursor);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    ::RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

// window_ is set while CreateWindowExW is still running, so handle() already works in the handler
// of WM_CREATE.
HWND WindowBase::createWindow(DWORD extendedStyle, const wchar_t* className, const wchar_t* caption, DWORD style,
                              int x, int y, int width, int height, HWND parent, HMENU menu) {
    return ::CreateWindowExW(extendedStyle, className, caption, style, x, y, width, height, parent, menu,
                             ::GetModuleHandleW(nullptr), this);
}

void WindowBase::showProgramIcon() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    // The image of the icon's own sizes (16 to 256 pixels) nearest the size asked for.
    const auto load = [&](int width, int height) {
        // Loaded without LR_SHARED, so each icon has to be destroyed by its owner.
        return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, width, height, LR_DEFAULTCOLOR));
    };
    // The small icon is 16 pixels wide at 96 dpi and 24 at 144. Both are held locally until the
    // window has been given them.
    UniqueIcon small(load(::GetSystemMetricsForDpi(SM_CXSMICON, dpi_), ::GetSystemMetricsForDpi(SM_CYSMICON, dpi_)));
    UniqueIcon large(load(::GetSystemMetricsForDpi(SM_CXICON, dpi_), ::GetSystemMetricsForDpi(SM_CYICON, dpi_)));
    // An image that fails to load changes nothing: the window keeps the icon it had.
    if (small.get() != nullptr) ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    if (large.get() != nullptr) ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(large.get()));
    // The window shows the new ones from now on; the old ones may go.
    if (small.get() != nullptr) smallIcon_ = std::move(small);
    if (large.get() != nullptr) largeIcon_ = std::move(large);
}

// An override should pass on the messages it does not handle, or the dpi handling here is lost.
LRESULT WindowBase::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED && window == window_) {
        // Set before everything below, which relies on the new dpi: the icons, the messages
        // SetWindowPos sends, and dpiChanged().
        dpi_ = HIWORD(wParam);
        // Only a window that has shown the program's icon before loads it again.
        if (smallIcon_.get() != nullptr || largeIcon_.get() != nullptr) showProgramIcon();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        // Called last, when the window already has its new size.
        dpiChanged();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK WindowBase::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Only the first window becomes the object's own; later panes leave window_ alone.
        if (self->window_ == nullptr) self->window_ = window;
    }
    auto* self = reinterpret_cast<WindowBase*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, and others after the
    // destructor has cleared the user data.
    if (self == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
    return self->onMessage(window, message, wParam, lParam);
}

}  // namespace kestrin::win32
