// Win32 front-end: the layer insight drawn on the main window's grid. Over the caption of each
// layer box go its digit, raised to the top of the box, and the layer's object count under it;
// an empty layer's digit, and an empty group's caption, are greyed; a group box shows the
// drawing's name for the group where the whole name fits. The boxes stay the system's check
// boxes (custom draw paints over their captions once the system has drawn them), so they keep
// their keys, focus and look; without a highlighted drawing they are drawn as they are.
#include "win32/win32_main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "desk/layer_box_captions.h"
#include "platform/wide_text_win.h"
#include "win32/main_window_layout.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

using platform::windows::WideFromUtf8;

// The counts' colour, as the Qt window draws them.
constexpr COLORREF kCountColour = RGB(0, 90, 180);

int TextWidth(HDC context, HFONT font, const std::wstring& text) {
    const HGDIOBJ previous = ::SelectObject(context, font);
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(context, previous);
    return static_cast<int>(size.cx);
}

COLORREF CaptionColour(HWND box, bool empty) {
    return ::GetSysColor(empty || !::IsWindowEnabled(box) ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
}

// The focus rectangle the system drew round the caption went with it: drawn again round the
// new one, when the keyboard cues are on.
void DrawFocus(const NMCUSTOMDRAW& draw, RECT around) {
    if ((draw.uItemState & CDIS_FOCUS) == 0) return;
    if ((::SendMessageW(draw.hdr.hwndFrom, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0) return;
    ::DrawFocusRect(draw.hdc, &around);
}

}  // namespace

// With the window's font, at its dpi.
void Win32MainWindow::makeCountFont() {
    countFont_.reset(CreateCountFont(font_.get(), dpi_));
    const HDC screen = ::GetDC(nullptr);
    boxFonts_ = {font_.get(), countFont_.get(), FigureInkOf(screen, font_.get()), FigureInkOf(screen, countFont_.get())};
    ::ReleaseDC(nullptr, screen);
}

LayerBoxLook Win32MainWindow::measureLayerBox(int layerGroup, int layer) const {
    const HWND box = control(LayerBoxId(layerGroup, layer));
    RECT area{};
    ::GetClientRect(box, &area);
    const HDC context = ::GetDC(box);
    LayerBoxLook look = LookOfLayerBox(context, area, dpi_, boxFonts_,
                                       insight()->objects[static_cast<std::size_t>(LayerIndex(layerGroup, layer))]);
    ::ReleaseDC(box, context);
    return look;
}

std::wstring Win32MainWindow::measureGroupCaption(int layerGroup) const {
    const HWND box = control(GroupBoxId(layerGroup));
    RECT area{};
    ::GetClientRect(box, &area);
    const int room = area.right - CaptionLeft(dpi_);
    const HDC context = ::GetDC(box);
    const std::string caption = desk::NamedGroupCaption(*insight(), layerGroup, [&](const std::string& text) {
        return TextWidth(context, font_.get(), WideFromUtf8(text)) <= room;
    });
    ::ReleaseDC(box, context);
    return WideFromUtf8(caption);
}

const Win32MainWindow::GridLooks& Win32MainWindow::gridLooks() const {
    if (!gridLooks_) {
        GridLooks& looks = gridLooks_.emplace();
        for (int g = 0; g < kGroupCount; ++g) {
            looks.groupCaptions[static_cast<std::size_t>(g)] = measureGroupCaption(g);
            for (int l = 0; l < kLayersPerGroup; ++l) {
                looks.layerBoxes[static_cast<std::size_t>(LayerIndex(g, l))] = measureLayerBox(g, l);
            }
        }
    }
    return *gridLooks_;
}

LayerBoxLook Win32MainWindow::layerBoxLook(int layerGroup, int layer) const {
    if (!insight()) return {};
    return gridLooks().layerBoxes[static_cast<std::size_t>(LayerIndex(layerGroup, layer))];
}

std::wstring Win32MainWindow::groupBoxCaption(int layerGroup) const {
    if (!insight()) return {};
    return gridLooks().groupCaptions[static_cast<std::size_t>(layerGroup)];
}

void Win32MainWindow::repaintGrid() {
    RECT frame{};
    ::GetWindowRect(control(kLayerFrame), &frame);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&frame), 2);
    ::RedrawWindow(window_, &frame, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void Win32MainWindow::setBoxChecks(const std::vector<std::pair<int, bool>>& checks) {
    std::vector<HWND> changed;
    for (const auto& [id, on] : checks) {
        const HWND box = control(id);
        if (box == nullptr || checked(id) == on) continue;
        // Held: the box would paint itself at once, one after the other.
        ::SendMessageW(box, WM_SETREDRAW, FALSE, 0);
        setChecked(id, on);
        changed.push_back(box);
    }
    if (changed.empty()) return;
    const UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    for (const HWND box : changed) {
        ::SendMessageW(box, WM_SETREDRAW, TRUE, 0);
        RECT place{};
        ::GetWindowRect(box, &place);
        ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
        const UniqueRegion part(::CreateRectRgnIndirect(&place));
        ::CombineRgn(region.get(), region.get(), part.get(), RGN_OR);
    }
    ::RedrawWindow(window_, nullptr, region.get(), RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT Win32MainWindow::layerBoxDrawn(NMCUSTOMDRAW& draw) const {
    const auto id = static_cast<int>(draw.hdr.idFrom);
    const bool layerBox = id >= kLayerBoxBase && id < kLayerBoxBase + kLayerCount;
    const bool groupBox = id >= kGroupBoxBase && id < kGroupBoxBase + kGroupCount;
    // A tooltip's notice carries its tool's handle as its number: only the boxes themselves.
    if (!insight() || (!layerBox && !groupBox) || draw.hdr.hwndFrom != control(id)) return CDRF_DODEFAULT;
    if (layerBox) {
        const int g = (id - kLayerBoxBase) / kLayersPerGroup;
        const int l = (id - kLayerBoxBase) % kLayersPerGroup;
        if (draw.dwDrawStage == CDDS_POSTPAINT) {
            paintLayerBox(draw, g, l);
            return CDRF_DODEFAULT;
        }
        if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
        const bool empty = insight()->objects[static_cast<std::size_t>(LayerIndex(g, l))] == 0;
        ::SetTextColor(draw.hdc, CaptionColour(draw.hdr.hwndFrom, empty));
        return CDRF_NOTIFYPOSTPAINT;
    }
    const int g = id - kGroupBoxBase;
    if (draw.dwDrawStage == CDDS_POSTPAINT) {
        paintGroupBox(draw, g);
        return CDRF_DODEFAULT;
    }
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    ::SetTextColor(draw.hdc, CaptionColour(draw.hdr.hwndFrom, insight()->groupObjects[static_cast<std::size_t>(g)] == 0));
    return CDRF_NOTIFYPOSTPAINT;
}

RECT Win32MainWindow::nameMarkRect(int layerGroup, int layer) const {
    RECT area{};
    ::GetClientRect(control(LayerBoxId(layerGroup, layer)), &area);
    const int square = CheckSquare(dpi_);
    const int top = area.top + (area.bottom - area.top - square) / 2;
    return {area.left, top, area.left + square, top + square};
}

// The check square's edge in the preview's highlight colour, drawn over what the system drew;
// the check mark inside stays.
void Win32MainWindow::paintNameMark(const NMCUSTOMDRAW& draw, int layerGroup, int layer) const {
    if (!nameMarks_.layers[static_cast<std::size_t>(LayerIndex(layerGroup, layer))]) return;
    const RECT square = nameMarkRect(layerGroup, layer);
    const int width = std::max(1, Scaled(desk::kNameMarkFramePixels, dpi_));
    const scene::Rgb colour = desk::kNameMarkColour;
    const UniqueGdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(colour.red, colour.green, colour.blue)));
    const RECT edges[] = {{square.left, square.top, square.right, square.top + width},
                          {square.left, square.bottom - width, square.right, square.bottom},
                          {square.left, square.top, square.left + width, square.bottom},
                          {square.right - width, square.top, square.right, square.bottom}};
    for (const RECT& edge : edges) ::FillRect(draw.hdc, &edge, brush.get());
}

void Win32MainWindow::paintLayerBox(NMCUSTOMDRAW& draw, int layerGroup, int layer) const {
    paintNameMark(draw, layerGroup, layer);
    const LayerBoxLook look = layerBoxLook(layerGroup, layer);
    if (!look.raised) {
        std::wstring digit(1, LayerDigit(layer));
        paintCaption(draw, digit,
                     CaptionColour(draw.hdr.hwndFrom,
                                   insight()->objects[static_cast<std::size_t>(LayerIndex(layerGroup, layer))] == 0));
        return;
    }
    const HDC context = draw.hdc;
    const int saved = ::SaveDC(context);
    RECT painted = look.caption;
    painted.left = std::min(painted.left, look.belowAt.x);
    ::FillRect(context, &painted, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SetBkMode(context, TRANSPARENT);
    ::SetTextAlign(context, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    const bool empty = insight()->objects[static_cast<std::size_t>(LayerIndex(layerGroup, layer))] == 0;
    ::SelectObject(context, font_.get());
    ::SetTextColor(context, CaptionColour(draw.hdr.hwndFrom, empty));
    const wchar_t digit[1] = {static_cast<wchar_t>(LayerDigit(layer))};
    ::TextOutW(context, look.digitAt.x, look.digitAt.y, digit, 1);
    int right = look.caption.left + TextWidth(context, font_.get(), std::wstring(digit, 1));
    if (!look.below.empty()) {
        ::SelectObject(context, countFont_.get());
        ::SetTextColor(context, ::IsWindowEnabled(draw.hdr.hwndFrom) ? kCountColour : ::GetSysColor(COLOR_GRAYTEXT));
        ::TextOutW(context, look.belowAt.x, look.belowAt.y, look.below.c_str(), static_cast<int>(look.below.size()));
        right = std::max(right, static_cast<int>(look.belowAt.x) + TextWidth(context, countFont_.get(), look.below));
    }
    ::RestoreDC(context, saved);
    DrawFocus(draw, {look.caption.left - 1, look.caption.top, std::min<LONG>(right + 1, look.caption.right),
                     look.caption.bottom});
}

void Win32MainWindow::paintGroupBox(NMCUSTOMDRAW& draw, int layerGroup) const {
    std::wstring caption = groupBoxCaption(layerGroup);
    if (caption.empty()) caption = std::wstring(1, LayerDigit(layerGroup)) + L" Group";
    paintCaption(draw, caption,
                 CaptionColour(draw.hdr.hwndFrom, insight()->groupObjects[static_cast<std::size_t>(layerGroup)] == 0));
}

// Over the system's caption, in the window's font: a themed check box draws its caption in the
// theme's colour whatever the text colour asked for, so an empty layer's grey would stay black.
void Win32MainWindow::paintCaption(NMCUSTOMDRAW& draw, std::wstring& caption, COLORREF colour) const {
    const HDC context = draw.hdc;
    RECT room{draw.rc.left + CaptionLeft(dpi_), draw.rc.top, draw.rc.right, draw.rc.bottom};
    const int saved = ::SaveDC(context);
    ::FillRect(context, &room, ::GetSysColorBrush(COLOR_BTNFACE));
    ::SetBkMode(context, TRANSPARENT);
    ::SelectObject(context, font_.get());
    ::SetTextColor(context, colour);
    RECT text = room;
    ::DrawTextW(context, caption.data(), static_cast<int>(caption.size()), &text,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RECT measured = room;
    ::DrawTextW(context, caption.data(), static_cast<int>(caption.size()), &measured,
                DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    ::RestoreDC(context, saved);
    const int height = measured.bottom - measured.top;
    const int top = room.top + (room.bottom - room.top - height) / 2;
    DrawFocus(draw, {room.left - 1, top, std::min<LONG>(measured.right + 1, room.right), top + height});
}

}  // namespace kestrin::win32
