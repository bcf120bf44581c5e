#include "win32/layer_box_look.h"

#include <algorithm>
#include <string>
#include <vector>

#include "desk/font_faces.h"
#include "desk/layer_box_captions.h"
#include "platform/wide_text_win.h"
#include "win32/window_font.h"

namespace kestrin::win32 {
namespace {

// Empty pixels kept between the digit and the count, and before the next box, at 96 dpi.
constexpr int kSpacing = 1;
// The check mark's square and the gap the system leaves before the caption, at 96 dpi.
constexpr int kCaptionLeft = 16;
// The check mark's square alone: a count that does not fit after the caption's left edge may
// begin in the gap after the square.
constexpr int kCheckSquare = 13;

int TextWidth(HDC context, const std::wstring& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

// The window core's faces with half-width figures, by every name: Japanese Windows answers to
// "MS Gothic" with the face's Japanese name, 「ＭＳ ゴシック」.
std::vector<std::wstring> NarrowFigureFaces() {
    std::vector<std::wstring> faces;
    for (const desk::FaceNames& names : desk::NarrowFigureFaces()) {
        for (std::string_view name : names) faces.push_back(platform::windows::WideFromUtf8(name));
    }
    return faces;
}

int TextWidthIn(HDC context, HFONT font, const std::wstring& text) {
    const HGDIOBJ previous = ::SelectObject(context, font);
    const int width = TextWidth(context, text);
    ::SelectObject(context, previous);
    return width;
}

// The system gives another face for one it lacks: a face is there when it answers to its name.
bool FaceInstalled(HDC context, const wchar_t* name) {
    LOGFONTW face{};
    face.lfHeight = -12;
    face.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(face.lfFaceName, name, LF_FACESIZE);
    const HFONT font = ::CreateFontIndirectW(&face);
    const HGDIOBJ previous = ::SelectObject(context, font);
    wchar_t got[LF_FACESIZE] = {};
    ::GetTextFaceW(context, LF_FACESIZE, got);
    ::SelectObject(context, previous);
    ::DeleteObject(font);
    return ::lstrcmpiW(got, name) == 0;
}

// `face`, not bold, at the smallest size whose figures are kCountFigurePixels high at `dpi`.
HFONT SmallestReadable(HDC context, LOGFONTW face, UINT dpi) {
    face.lfWeight = FW_NORMAL;
    face.lfWidth = 0;
    const int wanted = Scaled(kCountFigurePixels, dpi);
    HFONT font = nullptr;
    for (int pixels = wanted; pixels <= 4 * wanted; ++pixels) {
        if (font != nullptr) ::DeleteObject(font);
        face.lfHeight = -pixels;
        font = ::CreateFontIndirectW(&face);
        if (FigureInkOf(context, font).height() >= wanted) break;
    }
    return font;
}

}  // namespace

FigureInk FigureInkOf(HDC context, HFONT font) {
    const HGDIOBJ previous = ::SelectObject(context, font);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    FigureInk ink;
    bool measured = false;
    for (wchar_t figure = L'0'; figure <= L'9'; ++figure) {
        GLYPHMETRICS metrics{};
        if (::GetGlyphOutlineW(context, figure, GGO_METRICS, &metrics, 0, nullptr, &identity) == GDI_ERROR) continue;
        ink.above = std::max(ink.above, static_cast<int>(metrics.gmptGlyphOrigin.y));
        ink.below = std::max(ink.below, static_cast<int>(metrics.gmBlackBoxY) - static_cast<int>(metrics.gmptGlyphOrigin.y));
        measured = true;
    }
    if (!measured) {
        // A font without outlines: its ascent less the room kept for accents.
        TEXTMETRICW text{};
        ::GetTextMetricsW(context, &text);
        ink.above = static_cast<int>(text.tmAscent - text.tmInternalLeading);
    }
    ::SelectObject(context, previous);
    return ink;
}

HFONT CreateCountFont(HFONT windowFont, UINT dpi) {
    LOGFONTW face{};
    ::GetObjectW(windowFont, sizeof(face), &face);
    const HDC screen = ::GetDC(nullptr);
    HFONT best = SmallestReadable(screen, face, dpi);
    int bestWidth = TextWidthIn(screen, best, L"000");
    for (const std::wstring& name : NarrowFigureFaces()) {
        if (!FaceInstalled(screen, name.c_str())) continue;
        LOGFONTW candidate = face;
        ::lstrcpynW(candidate.lfFaceName, name.c_str(), LF_FACESIZE);
        const HFONT font = SmallestReadable(screen, candidate, dpi);
        const int width = TextWidthIn(screen, font, L"000");
        if (width < bestWidth) {
            ::DeleteObject(best);
            best = font;
            bestWidth = width;
        } else {
            ::DeleteObject(font);
        }
    }
    ::ReleaseDC(nullptr, screen);
    return best;
}

int CaptionLeft(UINT dpi) { return Scaled(kCaptionLeft, dpi); }

int CheckSquare(UINT dpi) { return Scaled(kCheckSquare, dpi); }

LayerBoxLook LookOfLayerBox(HDC context, const RECT& box, UINT dpi, const LayerBoxFonts& fonts, std::int64_t count) {
    LayerBoxLook look;
    const int spacing = Scaled(kSpacing, dpi);
    look.caption = {box.left + CaptionLeft(dpi), box.top, box.right, box.bottom};
    const FigureInk& digit = fonts.digitInk;
    const FigureInk& figures = fonts.countInk;
    // The digit's figures on the box's first pixel row, the count's on its last.
    look.digitAt = {look.caption.left, box.top + digit.above};
    look.belowAt = {look.caption.left, box.bottom - figures.below};
    look.raised = box.top + digit.height() + spacing <= look.belowAt.y - figures.above;
    if (!look.raised || count <= 0) return look;

    // Three figures are wider than a digit's room: the count ends before the box's right edge
    // and may begin in the gap after the check mark's square.
    const int roomLeft = box.left + Scaled(kCheckSquare, dpi) + spacing;
    const HGDIOBJ previous = ::SelectObject(context, fonts.count);
    look.below = platform::windows::WideFromUtf8(desk::LayerCountCaption(count, [&](const std::string& text) {
        return roomLeft + TextWidth(context, platform::windows::WideFromUtf8(text)) + spacing <= box.right;
    }));
    const int width = TextWidth(context, look.below);
    ::SelectObject(context, previous);
    look.belowAt.x = std::max(roomLeft, std::min<int>(look.caption.left, box.right - spacing - width));
    return look;
}

}  // namespace kestrin::win32
