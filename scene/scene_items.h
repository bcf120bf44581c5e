// A drawing's picture as plain geometry, in draw order and in drawing coordinates (y upwards):
// straight lines, elliptic arcs, filled quadrilaterals, dots and text runs, each with the colour
// it is drawn in and how it is marked. Any painter draws it; nothing here knows of one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scene/plane.h"
#include "scene/text_layout.h"

namespace kestrin::scene {

// A colour of the screen, 8 bits a channel.
struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Why an object is drawn faint: its layer is hidden in the drawing, or its layer is shown but
// its layer group is hidden. Only the first is what "hidden" means to the exemptions of a run.
enum class Fade : std::uint8_t { none, hiddenLayer, hiddenGroup };

// How an object stands against the others: deleted by the selection (drawn in the highlight
// colour, twice as wide), or faint.
struct Marking {
    bool deleted = false;
    Fade fade = Fade::none;
    bool operator==(const Marking&) const = default;
};

// How a line or an arc is stroked. The width is a multiple of the painter's line width in
// device pixels; the dash pattern is the scene's pattern for the line type.
struct Stroke {
    Rgb color;
    int lineType = 1;  // the object's pen style: 1 solid, 2-9, 16-19, 30-62 patterned
    double widthFactor = 1.0;
    bool operator==(const Stroke&) const = default;
};

struct SceneLine {
    Point from, to;
    Stroke stroke;
    Marking marking;
};

// An arc, a circle, an ellipse or an elliptic arc of the drawing, in the frame of the block
// insert that holds it: `placement` maps that frame into drawing coordinates (the identity at the
// top level). A placed ellipse is an ellipse again, but not one with the same parameters.
struct SceneArc {
    Point center;
    double radius = 0;
    double flatness = 1;    // the minor axis over the major one
    double tiltAngle = 0;   // radians, the major axis from the x axis
    double startAngle = 0;  // radians, from the major axis, anticlockwise
    double sweep = 0;       // radians, anticlockwise; 2 pi for a whole ellipse
    Affine placement;
    Stroke stroke;
    Marking marking;
};

// A solid: filled and outlined in its colour.
struct SceneSolid {
    std::array<Point, 4> corners;
    Rgb color;
    Marking marking;
};

// A point of the drawing: a round dot three line widths across, times the factor.
struct SceneDot {
    Point at;
    Rgb color;
    double widthFactor = 1.0;
    Marking marking;
};

// A text, laid out in its cells in the frame of the block insert that holds it.
struct SceneText {
    TextLayout layout;
    std::string fontName;  // UTF-8, as the drawing names it
    Affine placement;
    Rgb color;
    Marking marking;
};

using SceneItem = std::variant<SceneLine, SceneArc, SceneSolid, SceneDot, SceneText>;

// Line types 2-9, 16-19 and 30-62 have screen patterns.
inline constexpr int kLineTypes = 63;

struct Scene {
    Rgb background;
    std::vector<SceneItem> items;
    // Everything the items cover, in drawing coordinates; nullopt when nothing is drawn.
    std::optional<Box> bounds;
    // By line type: the lengths of the dashes and the gaps between them in device pixels at any
    // pen width, dash first; empty for a solid line.
    std::array<std::vector<double>, kLineTypes> dashes;

    const std::vector<double>& dashesOf(const Stroke& stroke) const;
};

}  // namespace kestrin::scene
