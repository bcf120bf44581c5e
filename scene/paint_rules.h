// What every painter of a scene decides alike, so that the pictures agree: how large a dot is,
// which texts are too small to paint, and where the glyph of a superscript or subscript goes.
#pragma once

#include <cmath>

#include "scene/text_layout.h"

namespace kestrin::scene {

// A dot is a disc three line widths across, times its width factor (deleted ones are wider).
inline double DotDiameter(double lineWidth, double widthFactor) { return 3.0 * lineWidth * widthFactor; }

// Texts less than a pixel high would only smudge; `deviceScale` is the pixels a drawing unit
// covers where the text is placed (the square root of the placement's determinant).
inline bool TextShows(double deviceScale, double textHeight) { return deviceScale * std::abs(textHeight) >= 1.0; }

// A superscript or subscript is drawn at this part of the text's height and of its cell's width.
inline constexpr double kScriptSize = 0.6;

// Where the glyph of a cell goes, in the text's own frame (x along the line from the start point,
// y up from the line): its box starts at `left`, `width` wide, its bottom at `bottom`, and it is
// `size` times the text's height high. A normal character fills its cell; a superscript or a
// subscript is centred in its cell, its box at the top or the bottom of the line.
struct GlyphBox {
    double left = 0;
    double width = 0;
    double bottom = 0;
    double size = 1;
};

inline GlyphBox GlyphBoxOf(const TextCell& cell, double textHeight) {
    const bool script = cell.script != TextCell::Script::normal;
    GlyphBox box;
    box.size = script ? kScriptSize : 1.0;
    box.left = cell.offset + cell.width * (1 - box.size) / 2;
    box.width = cell.width * box.size;
    box.bottom = cell.script == TextCell::Script::super ? textHeight * (1 - kScriptSize) : 0.0;
    return box;
}

}  // namespace kestrin::scene
