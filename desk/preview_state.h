// Window core (no toolkit): what the preview window shows and the rules it follows, for every
// front-end that draws one. The marks come from the main window's boxes as a run would read
// them; the pane shows the highlighted drawing, its read in work, its read's failure, or nothing;
// the status line counts what the marks delete. The pane's view (zoom and pan) follows the
// wheel, the keys and the mouse within fixed limits.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/name_marks.h"
#include "model/jww_data.h"
#include "model/layer_selection.h"
#include "scene/view_fit.h"

namespace kestrin::desk {

// What the preview marks with: the boxes as a run would read them, the exemptions applying when
// any option box is checked; no selection when no layer is marked. A run the boxes would be
// refused (all 256 layers, too many exemptions) still shows what the boxes mark, with the
// refusal's message.
struct PreviewMarks {
    std::optional<LayerSelection> selection;
    std::string refusal;  // UTF-8, empty when a run would start
    bool operator==(const PreviewMarks&) const = default;
};
PreviewMarks PreviewMarksOf(const SelectionBoxes& boxes);
// The same with the layers the checked names select in the shown drawing marked too; with names
// checked, no box marked is no refusal (a run finds their layers in each drawing).
PreviewMarks PreviewMarksOf(const SelectionBoxes& boxes, const NameMarks& names);

// The top-level objects of `drawing` that `selection` deletes.
std::int64_t CountDeletedObjects(const JwwData& drawing, const LayerSelection& selection);

// The layers with objects that are hidden in the drawing (drawn faint; "非表示レイヤは除外"
// exempts them) and the shown layers with objects in a hidden group (drawn half faint; that
// option does not exempt them), group by group in the grid's order, by LayerIndex.
struct HiddenLayers {
    std::vector<int> hidden;
    std::vector<int> inHiddenGroup;
};
HiddenLayers HiddenLayersOf(const JwwData& drawing);
std::string HiddenLayersText(const JwwData& drawing);

// The preview's contents: a drawing, or a message in its place, the marks and the toggle.
class PreviewState {
public:
    PreviewState();

    void showDrawing(const std::string& path, std::shared_ptr<const JwwData> drawing);
    // The drawing could not be read: the reader's message, and an empty pane.
    void showFailure(const std::string& path, const std::string& message);
    // No entry is highlighted, or its read is still in work (`reading`).
    void showNothing(bool reading = false);
    // Each is true when what the pane draws changes.
    bool setMarks(const PreviewMarks& marks);
    bool setResultOnly(bool resultOnly);

    const std::shared_ptr<const JwwData>& drawing() const { return drawing_; }
    // The shown drawing's path (UTF-8), also that of a drawing that could not be read.
    const std::string& path() const { return path_; }
    const std::optional<LayerSelection>& selection() const { return marks_.selection; }
    bool resultOnly() const { return resultOnly_; }
    std::string statusText() const;
    // Empty while no drawing is shown.
    std::string hiddenLayersText() const;
    // Its forms for less room, longest first (messages::HiddenLayersTexts); none while no
    // drawing is shown.
    std::vector<std::string> hiddenLayersTexts() const;

private:
    std::shared_ptr<const JwwData> drawing_;
    std::string path_;
    std::string message_;  // shown instead of the counts: a read failure, a read in work, nothing highlighted
    PreviewMarks marks_;
    bool resultOnly_ = false;
    std::optional<std::int64_t> deleted_;  // by the marks, counted once when either changes
};

// -- The pane's view ------------------------------------------------------------------------------

// One notch of the wheel, and one press of + or -, zooms by this much.
inline constexpr double kZoomStep = 1.25;
// The picture never shrinks below a twentieth of the fitted size, nor grows past a hundred
// thousand times: beyond that a drawing shows nothing more but its numbers lose precision.
inline constexpr double kSmallestZoom = 0.05;
inline constexpr double kLargestZoom = 1e5;

// The factor that multiplies `zoom` by `factor` as far as the limits allow.
double LimitedZoomFactor(double zoom, double factor);

// What a key does to the view: + (and =, its key without Shift on Japanese and US keyboards)
// zooms in around the pane's centre, - out, 0 and Home fit the whole drawing again.
enum class ViewKey { zoomIn, zoomOut, fit };
std::optional<ViewKey> ViewKeyOfCharacter(char32_t character);

// The pane's zoom and pan, in a pane of `pane` device pixels.
class PreviewView {
public:
    const scene::ViewTransform& transform() const { return view_; }
    void fit() { view_ = {}; }
    // Keeps the drawing point under `around` where it is.
    void zoomAround(const scene::Box& pane, scene::Point around, double factor);
    // The wheel turned by `notches` (a fraction for a fine wheel), around the pointer.
    void wheel(const scene::Box& pane, scene::Point pointer, double notches);
    void key(const scene::Box& pane, ViewKey key);
    // The drag moved the pointer this far.
    void pan(double dx, double dy);

private:
    scene::ViewTransform view_;
};

}  // namespace kestrin::desk
