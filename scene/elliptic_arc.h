// The extent of an elliptic arc, exactly, however its insert places it.
#pragma once

#include "scene/plane.h"
#include "scene/scene_items.h"

namespace kestrin::scene {

// Adds to `extent` the ends of the arc and every point where it turns in x or in y, in drawing
// coordinates.
void AddArcExtent(const SceneArc& arc, BoxBuilder& extent);

}  // namespace kestrin::scene
