/*
 * Paints a drawing into a pane under a path line, a toggle and a fit button, with two lines of
 * text below. What is shown lives in state_; the show methods and setMarks() change it, then
 * sceneChanged() drops the built scene and viewChanged() the painted pixels. Nothing is drawn at
 * that point: the pane's next WM_PAINT calls picture(), which builds again just what is missing
 * and hands over the back buffer. Panning and zooming change view_ and drop the pixels alone, so
 * they reuse scene_ and frame_.
 */
#include "win32/preview_window.h"

#include <commctrl.h>
#include <imm.h>
#include <windowsx.h>

#include "desk/preview_placement.h"
#include "messages/preview_texts.h"
#include "platform/wide_text_win.h"
#include "render_gdiplus/gdiplus_fonts.h"
#include "render_gdiplus/gdiplus_scene_painter.h"
#include "scene/build_scene.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

using platform::windows::WideFromUtf8;

constexpr DWORD kPreviewStyle = WS_OVERLAPPEDWINDOW;
// A window owned by the main window has no button on the taskbar of its own, and minimised it
// would shrink to a stub above the desktop's corner: it gets a taskbar button.
constexpr DWORD kPreviewExtendedStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;

// Places at 96 dpi: the row of the path, the toggle and the fit button over the pane, the two
// lines under it.
constexpr int kMargin = 6;
constexpr int kSpacing = 4;
constexpr int kRowHeight = 24;
constexpr int kLineHeight = 18;
constexpr int kToggleWidth = 190;
constexpr int kFitWidth = 90;
// The least room the path line keeps beside the buttons before it takes a row of its own.
constexpr int kLeastPathWidth = 140;

// The width of `text` in the control's own font, in pixels.
int TextWidth(HWND control, const std::wstring& text) {
    const HDC context = ::GetDC(control);
    // A fresh DC has the system font selected, so measuring without this would give widths for the
    // wrong font. The old font goes back before the DC is released.
    const HGDIOBJ previous =
        ::SelectObject(context, reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(context, previous);
    ::ReleaseDC(control, context);
    return size.cx;
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

PreviewWindow::PreviewWindow(HWND owner) : owner_(owner), glyphs_(std::make_unique<render_gdiplus::GlyphFonts>()) {
    RegisterWindowClass(kPreviewWindowClass, ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
    // CS_DBLCLKS is what makes Windows send WM_LBUTTONDBLCLK, on which the pane fits the view;
    // without it a second press would just start another drag.
    RegisterWindowClass(kPreviewPaneClass, nullptr, CS_DBLCLKS, IDC_HAND, nullptr);
    const UINT ownerDpi = ::GetDpiForWindow(owner);
    dpi_ = ownerDpi != 0 ? ownerDpi : 96;
    font_ = CreateWindowFont(dpi_);
    const std::wstring title = WideFromUtf8(messages::PreviewWindowTitle());
    RECT frame{0, 0, Scaled(desk::kPreviewWantedSize.width, dpi_), Scaled(desk::kPreviewWantedSize.height, dpi_)};
    createWindow(kPreviewExtendedStyle, kPreviewWindowClass, title.c_str(), kPreviewStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                 frame.right, frame.bottom, owner);
    showProgramIcon();
    createControls();
    placeControls();
    updateTexts();
}

PreviewWindow::~PreviewWindow() {
    // The bitmap must leave its DC before either is deleted. DestroyWindow then takes the controls
    // and the tooltip along, and the font goes last, when no control uses it any more.
    releaseBuffer();
    // The pane lets go of this object with the window; the window itself goes with the base.
    if (pane_ != nullptr) ::SetWindowLongPtrW(pane_, GWLP_USERDATA, 0);
    if (window_ != nullptr) {
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        ::DestroyWindow(window_);
        window_ = nullptr;
    }
    if (font_ != nullptr) ::DeleteObject(font_);
}

void PreviewWindow::createControls() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    const auto make = [&](int id, const wchar_t* className, const std::wstring& caption, DWORD style,
                          DWORD extendedStyle = 0) {
        // The object goes along as the creation parameter so that the pane's messages reach
        // onMessage. The pointer travels as void*, so it is cast to the base type explicitly
        // first. The system's own controls make no use of it.
        const HWND control = ::CreateWindowExW(extendedStyle, className, caption.c_str(),
                                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0, window_,
                                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                                               static_cast<WindowBase*>(this));
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };
    // A long path is shortened in its middle, so the window keeps its size; the tooltip has it all.
    make(kPreviewFileName, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS | SS_NOTIFY | SS_CENTERIMAGE);
    make(kPreviewResultOnly, L"BUTTON", WideFromUtf8(messages::PreviewResultOnlyCaption()),
         WS_TABSTOP | BS_AUTOCHECKBOX);
    make(kPreviewFit, L"BUTTON", WideFromUtf8(messages::PreviewFitCaption()), WS_TABSTOP | BS_PUSHBUTTON);
    pane_ = make(kPreviewCanvas, kPreviewPaneClass, L"", WS_TABSTOP, WS_EX_CLIENTEDGE);
    // The pane takes keys, never text: without an input method on it, + - 0 arrive as keys also
    // where the Japanese input method is on (it would hold them in a composition otherwise).
    ::ImmAssociateContextEx(pane_, nullptr, 0);
    make(kPreviewStatus, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS);
    // SS_NOTIFY lets the label take mouse messages; without it they pass through to the window,
    // and the tooltip would not see the mouse over it. The status line above has no tooltip and
    // does without.
    make(kPreviewHiddenLayers, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_NOTIFY);

    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance,
                                 nullptr);
    ::SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, Scaled(640, dpi_));
    for (int id : {kPreviewFileName, kPreviewResultOnly, kPreviewFit, kPreviewCanvas, kPreviewHiddenLayers}) {
        // uId is the control's handle, and the tooltip watches its mouse by subclassing it. The
        // text is not given here: the tooltip asks window_ for it with TTN_GETDISPINFOW, so it
        // follows the current state.
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(control(id));
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void PreviewWindow::placeControls() {
    if (pane_ == nullptr) return;  // the window's first size comes before its controls
    RECT client{};
    ::GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int margin = Scaled(kMargin, dpi_);
    const int spacing = Scaled(kSpacing, dpi_);
    const int row = Scaled(kRowHeight, dpi_);
    const int line = Scaled(kLineHeight, dpi_);
    const int fitWidth = Scaled(kFitWidth, dpi_);
    const int toggleWidth = Scaled(kToggleWidth, dpi_);
    const auto move = [](HWND control, int x, int y, int w, int h) {
        ::SetWindowPos(control, nullptr, x, y, std::max(0, w), std::max(0, h), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const int fitX = width - margin - fitWidth;
    const int toggleX = fitX - spacing - toggleWidth;
    // A window as narrow as the room beside a centred main window gives the path a row of its own.
    const bool pathAbove = toggleX - spacing - margin < Scaled(kLeastPathWidth, dpi_);
    const int buttonsY = pathAbove ? margin + row + spacing : margin;
    move(control(kPreviewFileName), margin, margin, pathAbove ? width - 2 * margin : toggleX - spacing - margin, row);
    move(control(kPreviewResultOnly), toggleX, buttonsY, toggleWidth, row);
    move(control(kPreviewFit), fitX, buttonsY, fitWidth, row);
    // From here the places are counted up from the bottom, and the pane takes what remains: at 96
    // dpi, 400 pixels high with the buttons at 6, the lines lie at 376 and 358 and the pane runs
    // from 34 to 354.
    const int hiddenY = height - margin - line;
    const int statusY = hiddenY - line;
    const int paneY = buttonsY + row + spacing;
    move(pane_, margin, paneY, width - 2 * margin, statusY - spacing - paneY);
    move(control(kPreviewStatus), margin, statusY, width - 2 * margin, line);
    move(control(kPreviewHiddenLayers), margin, hiddenY, width - 2 * margin, line);
    showHiddenLayersForm();
}

// The longest form of the hidden-layers line that fits its width; the whole line is its tooltip.
void PreviewWindow::showHiddenLayersForm() {
    const HWND label = control(kPreviewHiddenLayers);
    RECT room{};
    ::GetClientRect(label, &room);
    std::wstring shown = hiddenLayersForms_.empty() ? std::wstring() : hiddenLayersForms_.front();
    // If no form fits, the loop ends with the last one, which the label then shortens with an
    // ellipsis. With forms of 320, 240 and 180 pixels, a label 250 wide shows the second, and one
    // 150 wide the third.
    for (const std::wstring& form : hiddenLayersForms_) {
        shown = form;
        if (TextWidth(label, form) <= room.right) break;
    }
    // Spares a repaint at each step of a resize where the form stays the same.
    if (shown != TextOf(label)) ::SetWindowTextW(label, shown.c_str());
}

void PreviewWindow::setPathText(const std::string& path) {
    fullPath_ = WideFromUtf8(path);
    ::SetWindowTextW(control(kPreviewFileName), fullPath_.c_str());
}

void PreviewWindow::updateTexts() {
    ::SetWindowTextW(control(kPreviewStatus), WideFromUtf8(state_.statusText()).c_str());
    hiddenLayersForms_.clear();
    for (const std::string& form : state_.hiddenLayersTexts()) hiddenLayersForms_.push_back(WideFromUtf8(form));
    showHiddenLayersForm();
}

void PreviewWindow::showDrawing(const std::string& path, std::shared_ptr<const JwwData> drawing) {
    setPathText(path);
    state_.showDrawing(path, std::move(drawing));
    // Another drawing has other bounds, so its frame is measured anew and the view goes back to
    // fitting it. setMarks() leaves both alone, and the picture stays where the user moved it when
    // marks change.
    frame_.reset();
    view_.fit();
    sceneChanged();
    updateTexts();
}

void PreviewWindow::showFailure(const std::string& path, const std::string& message) {
    setPathText(path);
    state_.showFailure(path, message);
    frame_.reset();
    sceneChanged();
    updateTexts();
}

void PreviewWindow::showNothing(bool reading) {
    setPathText({});
    state_.showNothing(reading);
    frame_.reset();
    sceneChanged();
    updateTexts();
}

void PreviewWindow::setMarks(const desk::PreviewMarks& marks) {
    // The scene is built again just where state_ reports a change; the texts are set either way.
    if (state_.setMarks(marks)) sceneChanged();
    updateTexts();
}

void PreviewWindow::placeBeside(int gridLeft, const RECT& runButtons) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT main{};
    ::GetWindowRect(owner_, &main);
    const RECT& work = monitor.rcWork;
    const desk::ScreenRect placed = desk::PreviewPlacement(
        {work.left, work.top, work.right - work.left, work.bottom - work.top},
        {{main.left, main.top, main.right - main.left, main.bottom - main.top},
         gridLeft,
         {runButtons.left, runButtons.top, runButtons.right - runButtons.left, runButtons.bottom - runButtons.top}},
        {Scaled(desk::kPreviewWantedSize.width, dpi_), Scaled(desk::kPreviewWantedSize.height, dpi_)},
        {Scaled(desk::kPreviewSmallestSize.width, dpi_), Scaled(desk::kPreviewSmallestSize.height, dpi_)});
    ::SetWindowPos(window_, nullptr, placed.x, placed.y, placed.width, placed.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// A minimised window needs SW_RESTORE, as SW_SHOW would leave it minimised. The focus goes to the
// pane so that its keys work at once, and UpdateWindow paints without waiting for the message
// loop.
void PreviewWindow::present() {
    ::ShowWindow(window_, ::IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetFocus(pane_);
    ::UpdateWindow(window_);
}

std::wstring PreviewWindow::statusText() const { return TextOf(control(kPreviewStatus)); }
std::wstring PreviewWindow::pathText() const { return fullPath_; }
std::wstring PreviewWindow::hiddenLayersText() const {
    return hiddenLayersForms_.empty() ? std::wstring() : hiddenLayersForms_.front();
}
std::wstring PreviewWindow::hiddenLayersShown() const { return TextOf(control(kPreviewHiddenLayers)); }

bool PreviewWindow::handleDialogMessage(MSG& message) { return ::IsDialogMessageW(window_, &message) != FALSE; }

// For changes of what is drawn; a change of place or zoom calls viewChanged() directly and spares
// building the scene.
void PreviewWindow::sceneChanged() {
    scene_.reset();
    viewChanged();
}

void PreviewWindow::viewChanged() {
    bufferValid_ = false;
    // No erasing, since the picture covers the pane. Windows merges invalid areas, so several
    // changes before the next WM_PAINT cost one painting.
    if (pane_ != nullptr) ::InvalidateRect(pane_, nullptr, FALSE);
}

scene::Box PreviewWindow::paneBox() const {
    RECT client{};
    ::GetClientRect(pane_, &client);
    return {0, 0, static_cast<double>(client.right), static_cast<double>(client.bottom)};
}

void PreviewWindow::releaseBuffer() {
    // A bitmap still selected into a DC cannot be deleted, so the DC's first bitmap is put back
    // before. The fields are cleared so that picture() makes a new buffer and a second call here
    // does nothing.
    if (bufferContext_ != nullptr) {
        ::SelectObject(bufferContext_, bufferPrevious_);
        ::DeleteDC(bufferContext_);
        bufferContext_ = nullptr;
    }
    if (buffer_ != nullptr) ::DeleteObject(buffer_);
    buffer_ = nullptr;
    bufferPixels_ = nullptr;
    bufferWidth_ = bufferHeight_ = 0;
    bufferValid_ = false;
}

PanePicture PreviewWindow::picture() {
    RECT client{};
    ::GetClientRect(pane_, &client);
    // A squeezed pane can have no area, and a bitmap of width or height 0 cannot be made.
    const int width = std::max<int>(1, client.right);
    const int height = std::max<int>(1, client.bottom);
    if (buffer_ == nullptr || width != bufferWidth_ || height != bufferHeight_) {
        releaseBuffer();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        buffer_ = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The caller sees null pixels and copies nothing; buffer_ stays null, so the next painting
        // tries again.
        if (buffer_ == nullptr) return {};
        bufferContext_ = ::CreateCompatibleDC(nullptr);
        bufferPrevious_ = ::SelectObject(bufferContext_, buffer_);
        bufferPixels_ = static_cast<std::uint32_t*>(bits);
        bufferWidth_ = width;
        bufferHeight_ = height;
    }
    if (!bufferValid_) {
        const scene::Box target{0, 0, static_cast<double>(width), static_cast<double>(height)};
        // GDI+ paints straight into the back buffer's pixels: through the memory DC it would
        // blend every stroke through GDI, which takes twice as long.
        Gdiplus::Bitmap pixels(width, height, width * 4, PixelFormat32bppPARGB,
                               reinterpret_cast<BYTE*>(bufferPixels_));
        // The bitmap borrows the back buffer's memory without owning it: four bytes a pixel, so a
        // row is width * 4 and needs no padding. Both objects end with this block, before the
        // caller copies the buffer to the screen.
        Gdiplus::Graphics graphics(&pixels);
        const std::shared_ptr<const JwwData>& drawing = state_.drawing();
        if (drawing && !scene_) {
            scene::SceneOptions options;
            options.selection = state_.selection() ? &*state_.selection() : nullptr;
            options.showResultOnly = state_.resultOnly();
            scene_ = scene::BuildScene(*drawing, options);
        }
        // Both views of a drawing share one frame, so that the toggle does not move the picture:
        // the marked scene holds every object, the one as written may not.
        if (drawing && !frame_) frame_ = state_.resultOnly() ? scene::BuildScene(*drawing).bounds : scene_->bounds;
        if (drawing && frame_) {
            render_gdiplus::PaintScene(graphics, *scene_, *frame_, target, view_.transform(), {}, *glyphs_);
        } else {
            // Also reached with a drawing whose scene gives no bounds: there is nothing to fit, so
            // its background colour alone is painted. Without a drawing the pane has the system's
            // window colour.
            const COLORREF face = drawing ? RGB(scene_->background.red, scene_->background.green,
                                                scene_->background.blue)
                                          : ::GetSysColor(COLOR_WINDOW);
            Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(face), GetGValue(face), GetBValue(face)));
            graphics.FillRectangle(&brush, 0, 0, width, height);
        }
        bufferValid_ = true;
        // Counts paintings into the buffer, not WM_PAINT messages: uncovering the window copies
        // the valid buffer and leaves this alone.
        ++paintCount_;
    }
    return {bufferWidth_, bufferHeight_, bufferPixels_};
}

// The window's own messages, and those of its pane (the only other window made for this object).
LRESULT PreviewWindow::onMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != window_) {
        // The pane gets its first messages while CreateWindowExW is still running, before
        // createControls() can store the handle, and handlePane() already needs it.
        if (pane_ == nullptr) pane_ = window;
        return handlePane(message, wParam, lParam);
    }
    if (message == WM_DPICHANGED) return WindowBase::onMessage(window, message, wParam, lParam);
    return handleWindow(message, wParam, lParam);
}

void PreviewWindow::dpiChanged() {
    const HFONT previous = font_;
    font_ = CreateWindowFont(dpi_);
    SetFontOfChildren(window_, font_);
    if (previous != nullptr) ::DeleteObject(previous);
    placeControls();
}

LRESULT PreviewWindow::handleWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) break;
        if (LOWORD(wParam) == kPreviewResultOnly) {
            // An auto check box has changed its own mark before it sends BN_CLICKED, so the new
            // state is read here rather than toggled.
            const bool on = ::SendMessageW(control(kPreviewResultOnly), BM_GETCHECK, 0, 0) == BST_CHECKED;
            if (state_.setResultOnly(on)) sceneChanged();
            updateTexts();
        } else if (LOWORD(wParam) == kPreviewFit) {
            view_.fit();
            viewChanged();
        }
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->hwndFrom != tooltip_ || header->code != TTN_GETDISPINFOW) break;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // The tool's id is the control's window handle, as set in createControls(), and leads back
        // to the control's number.
        const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
        std::string text;
        switch (id) {
        // The tooltip gets a bare pointer and reads it after this returns, so the texts live in
        // members, fullPath_ or tooltipText_, and not in a local string.
        case kPreviewFileName: info->lpszText = fullPath_.data(); return 0;
        case kPreviewResultOnly: text = messages::PreviewResultOnlyToolTip(); break;
        case kPreviewFit: text = messages::PreviewFitToolTip(); break;
        case kPreviewCanvas: text = messages::PreviewPaneToolTip(); break;
        case kPreviewHiddenLayers:
            // Only where the line is shown shorter than it is.
            tooltipText_ = hiddenLayersShown() != hiddenLayersText() ? hiddenLayersText() : std::wstring();
            info->lpszText = tooltipText_.data();
            return 0;
        default: return 0;
        }
        tooltipText_ = WideFromUtf8(text);
        info->lpszText = tooltipText_.data();
        return 0;
    }
    case WM_MOUSEWHEEL:
        // The wheel turns for the window that has the focus; the pane zooms wherever it is.
        return ::SendMessageW(pane_, message, wParam, lParam);
    case WM_SIZE:
        placeControls();
        viewChanged();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {Scaled(desk::kPreviewSmallestSize.width, dpi_),
                                  Scaled(desk::kPreviewSmallestSize.height, dpi_)};
        return 0;
    }
    case WM_CLOSE:
        // Closed, it is only hidden: the next click of the button shows it as it was.
        ::ShowWindow(window_, SW_HIDE);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT PreviewWindow::handlePane(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // the picture covers the whole pane
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC context = ::BeginPaint(pane_, &paint);
        const PanePicture shown = picture();
        if (shown.pixels != nullptr) {
            ::BitBlt(context, 0, 0, shown.width, shown.height, bufferContext_, 0, 0, SRCCOPY);
        }
        ::EndPaint(pane_, &paint);
        return 0;
    }
    case WM_SIZE:
        viewChanged();
        return 0;
    case WM_GETDLGCODE:
        // Keeps characters and arrow keys from handleDialogMessage(), which would use them to move
        // between controls. Tab is not claimed, so it still leaves the pane.
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_MOUSEWHEEL: {
        // Wheel positions are in screen coordinates, unlike those of the button and move messages
        // here, and can be negative on a monitor left of the main one.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(pane_, &at);
        // One notch is 120; a fine wheel that sends 30 gives 0.25, so partial turns are not lost
        // to rounding.
        const double notches = GET_WHEEL_DELTA_WPARAM(wParam) / static_cast<double>(WHEEL_DELTA);
        view_.wheel(paneBox(), {static_cast<double>(at.x), static_cast<double>(at.y)}, notches);
        viewChanged();
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
        ::SetFocus(pane_);
        ::SetCapture(pane_);
        dragging_ = true;
        dragFrom_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) {
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Each move pans by the step since the last one: from (100, 80) to (112, 75) that is
            // 12 and -5. Windows also sends WM_MOUSEMOVE when the pointer has not moved, and those
            // cost no repaint.
            if (at.x != dragFrom_.x || at.y != dragFrom_.y) {
                view_.pan(at.x - dragFrom_.x, at.y - dragFrom_.y);
                dragFrom_ = at;
                viewChanged();
            }
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
        // ReleaseCapture sends WM_CAPTURECHANGED, and that case clears dragging_. The drag thus
        // ends in one place, also when another window takes the capture away with no button
        // released.
        if (dragging_) ::ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        dragging_ = false;
        return 0;
    case WM_SETCURSOR:
        if (dragging_) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
            return TRUE;
        }
        break;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click arrives as this message in place of WM_LBUTTONDOWN,
        // so it starts no drag, and the release after it finds dragging_ false.
        view_.fit();
        viewChanged();
        return 0;
    case WM_CHAR:
    case WM_IME_CHAR:  // a full-width ＋ － ０ where an input method still gives characters
        if (const std::optional<desk::ViewKey> key = desk::ViewKeyOfCharacter(static_cast<char32_t>(wParam))) {
            view_.key(paneBox(), *key);
            viewChanged();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        // Home gives no character, so it has to be caught as a key press here.
        if (wParam == VK_HOME) {
            view_.fit();
            viewChanged();
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(pane_, message, wParam, lParam);
}

}  // namespace kestrin::win32
