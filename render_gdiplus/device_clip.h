// Figures cut to the part of the device that shows, before GDI+ sees them: GDI+ works in single
// precision and gives up on coordinates beyond about ±8.4 million pixels, so that one line of a
// drawing zoomed in far could make a whole path of lines with it vanish.
#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "scene/plane.h"

namespace kestrin::render_gdiplus {

// The part of the segment from `from` to `to` inside `box`, or nullopt when none is. Where the
// start is cut, it moves back along the segment to a whole number of `period`s from where it was
// (when period > 0), so that a dashed line keeps its dashes where they were; `box` should reach
// beyond the pane by more than a period for that.
std::optional<std::pair<scene::Point, scene::Point>> ClipSegment(scene::Point from, scene::Point to,
                                                                 const scene::Box& box, double period = 0);

// The polygon cut to `box` (a solid, filled); empty when none of it lies inside.
std::vector<scene::Point> ClipPolygon(std::span<const scene::Point> polygon, const scene::Box& box);

}  // namespace kestrin::render_gdiplus
