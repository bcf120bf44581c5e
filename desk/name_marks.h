// Window core (no toolkit): the layers the checked names select in the highlighted drawing, as
// the grid and the preview show them beside the boxes checked by hand, and the one look both
// windows give them. A box a name selects has the edge of its check square drawn over,
// kNameMarkFramePixels wide (at 96 dpi, scaled with the screen), in kNameMarkColour, whether the
// hand checked it or not: the check mark inside stays the hand's, the frame is the name's, so
// either is seen at a glance and both together. The preview marks the objects of both kinds of
// layer as deleted.
#pragma once

#include <array>
#include <cstdint>

#include "model/jww_header.h"
#include "model/name_selection.h"
#include "scene/scene_items.h"

namespace kestrin::desk {

// The colour the preview draws deleted objects in (scene::SceneOptions::highlight): a framed box's
// objects are those the preview shows in it. Apart from the check mark's black, the counts' blue
// and the greyed empty layers.
inline constexpr scene::Rgb kNameMarkColour{255, 96, 0};
inline constexpr int kNameMarkFramePixels = 2;

struct NameMarks {
    bool namesChecked = false;               // the run has names to find, in this drawing or not
    std::array<bool, kLayerCount> layers{};  // by LayerIndex: what they select in this drawing
    bool any() const;
    bool operator==(const NameMarks&) const = default;
};

// What `names` select in the drawing of `header`; nothing marked without a drawing (null).
NameMarks NameMarksOf(const NameSelection& names, const JwwHeader* header);

}  // namespace kestrin::desk
