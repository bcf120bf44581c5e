// Win32 front-end: how a layer box of the grid shows the highlighted drawing's object count on
// its layer. The box's digit, in the window's font, moves to the top of the box, and under it go
// the count's figures, at least 8 pixels high at 96 dpi and scaled with the dpi, where the room
// from the check mark's square to the next box holds them (three figures do at 100 %), or "…"
// where it does not (desk::LayerCountCaption). A box too low
// for a digit over a count leaves its digit where the system draws it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kestrin::win32 {

// The height the figures of a count stand at least at 96 dpi.
inline constexpr int kCountFigurePixels = 8;

// The figures "0" to "9" of a font: how far their ink reaches above the baseline and below it.
struct FigureInk {
    int above = 0;
    int below = 0;
    int height() const { return above + below; }
};
FigureInk FigureInkOf(HDC context, HFONT font);

// Of the window font's face and the Japanese gothic faces installed whose figures are
// half-width, the one whose figures are narrowest at the smallest size that makes them
// kCountFigurePixels high at `dpi`; not bold. The caller deletes it.
HFONT CreateCountFont(HFONT windowFont, UINT dpi);

// Where the caption of a check box starts, from its left edge: after the check mark's square.
int CaptionLeft(UINT dpi);
// The side of the check mark's square, which starts at the box's left edge, centred in its height.
int CheckSquare(UINT dpi);

// Where a box's digit and count go, in the box's client coordinates.
struct LayerBoxLook {
    bool raised = false;   // false: the box is too low; the digit stays, nothing goes under it
    RECT caption{};        // the caption's room, painted over when raised
    POINT digitAt{};       // baseline origin of the raised digit
    std::wstring below;    // the count, "…", or nothing (an empty layer)
    POINT belowAt{};       // its baseline origin; left of the caption where the count is wider
};

// The fonts of a box's digit and of its count, with their figures' ink measured once.
struct LayerBoxFonts {
    HFONT digit = nullptr;
    HFONT count = nullptr;
    FigureInk digitInk;
    FigureInk countInk;
};

// `context` measures the count's width.
LayerBoxLook LookOfLayerBox(HDC context, const RECT& box, UINT dpi, const LayerBoxFonts& fonts, std::int64_t count);

}  // namespace kestrin::win32
