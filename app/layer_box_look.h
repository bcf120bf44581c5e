// How a layer box of the grid shows the highlighted drawing's object count on that layer: the
// layer digit, in the box's own font, moves to the top of its row, and under it goes the count in
// figures at least 8 pixels high where the room from the check mark's square up to the next box
// holds them (three figures do at 100 %), or "…" where it does not (the tooltip and the title
// line give that count). Nothing is squeezed or drawn smaller
// to fit. A row too low for a digit over a count leaves every digit where the box draws it.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

namespace kestrin::app {

// The height the digits of a count stand at least: readable at 100 % scale.
inline constexpr int kCountDigitPixels = 8;

// The height of the digits "0" to "9" drawn in `font`, in pixels.
int DigitHeight(const QFont& font);

// The font counts are drawn in: of the box's own face and the Japanese gothic faces installed
// (whose figures are half-width), the one whose figures are narrowest at the smallest size that
// makes them kCountDigitPixels high.
QFont CountFont(const QFont& boxFont);

// Where a box's digit and count go. `caption` is the box's caption (the digit's room), `roomLeft`
// the first pixel after the check mark's square, `roomRight` the last pixel before the next box, `rowTop` and `rowBottom` the first and last pixel row of
// the box's row (halfway to the rows above and below), all in one coordinate system.
struct LayerBoxLook {
    bool raised = false;      // false: the row is too low; the digit stays, nothing goes under it
    QPoint digitAt;           // baseline origin of the raised digit
    bool countShown = false;  // the count itself is under the digit, not "…"
    QString below;            // what is drawn under the digit: the count, "…", or nothing (no objects)
    QPoint belowAt;           // its baseline origin; left of the caption where the count is wider
    QRect belowBounds;        // the pixels it covers
};

LayerBoxLook LookOfLayerBox(const QRect& caption, int roomLeft, int roomRight, int rowTop, int rowBottom,
                            const QFont& boxFont,
                            const QFont& countFont, std::int64_t count);

}  // namespace kestrin::app
