// Where the characters of a text object go. A text runs from its start point along its angle
// (degrees, anticlockwise) to its end point; the start point is the bottom left corner of a box
// `sizeY` high. Each character takes a cell of the box: a full-width character `sizeX` wide
// followed by `spacing`, a half-width one (ASCII, half-width katakana) half of both. The cells
// are stretched along the line so that the last one ends at the end point. "^u" and "^d" in
// front of a character set it as a superscript or a subscript and take no cell of their own.
#pragma once

#include <array>
#include <vector>

#include "model/entity_records.h"
#include "scene/plane.h"

namespace kestrin::scene {

struct TextCell {
    enum class Script { normal, super, sub };
    char32_t character = 0;
    double offset = 0;   // from the start point along the line, drawing units
    double width = 0;    // drawing units
    Script script = Script::normal;
};

struct TextLayout {
    Point start;
    double angle = 0;   // radians, anticlockwise from the x axis
    double length = 0;  // from start to end point
    double height = 0;  // sizeY
    std::vector<TextCell> cells;  // without blanks
    std::array<Point, 4> box() const;  // the four corners, bottom left first, anticlockwise
};

// True when a character takes half a cell.
bool IsHalfWidth(char32_t character);

// The layout of a text; false when the text shows nothing: empty, all blank, or with a start
// point equal to its end point (Jw_cad keeps settings as such texts, out of sight).
bool LayoutText(const CDataMoji& text, TextLayout& layout);

}  // namespace kestrin::scene
