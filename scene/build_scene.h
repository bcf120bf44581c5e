// The walk over a drawing that makes its scene: every object in draw order, with its colour
// decided (own colour, highlight, faint), block inserts expanded into their definitions' members
// and placed, and the extent of all of it.
#pragma once

#include <cstdint>

#include "model/jww_data.h"
#include "model/layer_selection.h"
#include "scene/scene_items.h"

namespace kestrin::scene {

struct SceneOptions {
    // The layers marked for deletion; null to show the drawing without any marking.
    const LayerSelection* selection = nullptr;
    // With a selection: leave out what it deletes, showing the drawing as it will be written.
    // Without: draw the objects it deletes in `highlight`.
    bool showResultOnly = false;
    Rgb highlight{255, 96, 0};
    // Objects on layers hidden in the drawing are drawn this much towards the background colour:
    // 0 draws them like the others, 1 not at all. Objects on a shown layer of a hidden layer group
    // fade by `hiddenGroupFade`, less, so that the two can be told apart. Deleted objects are
    // drawn in the full highlight colour all the same.
    double hiddenFade = 0.8;
    double hiddenGroupFade = 0.5;
};

// Block definitions are expanded at most this deep, and at most this many objects are drawn
// from definitions in one walk: a drawing whose definitions insert each other many times over
// cannot make a walk run for ever.
inline constexpr int kMaxBlockDepth = 32;
inline constexpr std::int64_t kMaxBlockObjects = 1'000'000;

Scene BuildScene(const JwwData& drawing, const SceneOptions& options = {});

// The colour of a colour number in the drawing's table: 1-9 and 100-356 as the header holds
// them, 0 the background; any other number draws in the colour of number 2.
Rgb PenColor(const JwwHeader& header, int colorNumber);

// The background colour of the drawing (colour number 0).
Rgb BackgroundColor(const JwwHeader& header);

}  // namespace kestrin::scene
