// The step of a run that deletes objects: a drawing as read is rebuilt without the top-level
// objects that lie on layers marked for deletion, and with the embedded images its kept image
// texts name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/jww_data.h"
#include "model/layer_selection.h"

namespace kestrin {

// The marker an image text carries in front of the image's name.
inline constexpr std::string_view kImageTextMarker = "^@BM%temp%";

// True to keep an object of this layer group and layer, false to delete it. A marked layer is
// kept only when the exemptions apply and its state or protection in `header` matches a checked
// option. Layer groups and layers outside 0-15 lie outside the drawing's layer tables and are
// always kept: a drawing's objects are never deleted on the strength of a number that names no
// layer of the grid.
bool KeepsObject(const LayerSelection& selection, const JwwHeader& header, std::int16_t layerGroup,
                  std::int16_t layer);

// The image name an image text refers to (both UTF-8): the part before the first comma, with
// every marker taken out in one pass from the left.
std::string ImageNameOfText(std::string_view text);

// What a filter run did, for the run's log.
struct FilterReport {
    std::int32_t objectsBefore = 0;  // top-level objects of the drawing as read
    std::int32_t objectsAfter = 0;
    std::int32_t imagesBefore = 0;
    std::int32_t imagesAfter = 0;
    // Top-level objects kept because their layer group or layer lies outside 0-15.
    std::int32_t keptOutsideLayerRange = 0;
};

// The drawing as read, rebuilt with `selection`. The path, the header, the block definitions
// (always whole, whatever their members' layers) and the block table are taken over unchanged.
// The kept top-level objects keep their draw order, so that the drawing loses its deleted objects
// and otherwise looks as it did; with nothing deleted its objects are those read, in their order.
// The images are those named by the kept top-level texts, then by the texts of the block
// definitions, in that order, one entry per naming text.
JwwData FilterDrawing(const JwwData& filterInput, const LayerSelection& selection,
                 FilterReport* report = nullptr);
// The same into a drawing that is kept from file to file (its arrays keep their room).
void FilterDrawing(const JwwData& filterInput, const LayerSelection& selection, JwwData& filterOutput,
              FilterReport* report = nullptr);
// The same in the drawing itself, which ends as FilterDrawing's drawing would: the kept objects
// are moved up in their arrays, and the header, the block definitions and the block table stay
// where they are instead of being copied. For a run that writes the filtered drawing and then
// reads the next one into it.
void FilterDrawingInPlace(JwwData& drawing, const LayerSelection& selection, FilterReport* report = nullptr);

}  // namespace kestrin
