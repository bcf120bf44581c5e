// The extent of an elliptic arc, exactly, however its insert places it, and the polyline a
// painter draws it as.
#pragma once

#include <vector>

#include "scene/plane.h"
#include "scene/scene_items.h"

namespace kestrin::scene {

// Adds to `extent` the ends of the arc and every point where it turns in x or in y, in drawing
// coordinates.
void AddArcExtent(const SceneArc& arc, BoxBuilder& extent);

// Arcs are flattened until no chord strays more than this many device pixels from the curve,
// in at most kMostArcSegments chords.
inline constexpr double kArcTolerance = 0.1;
inline constexpr int kMostArcSegments = 4096;

// The arc placed by its insert and mapped by `toDevice`, as the points of a polyline in device
// pixels from its start to its end; empty when the map makes it infinite.
std::vector<Point> ArcPolyline(const SceneArc& arc, const Affine& toDevice);

}  // namespace kestrin::scene
