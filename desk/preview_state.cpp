/*
 * Turns the boxes and checked names into marks, and keeps what the preview pane and its status
 * line show for them. The show functions swap the drawing or put a message in its place; the
 * setters change the marks and the toggle, which outlast a change of drawing. The count of deleted
 * objects depends on both drawing and selection, so a change of either recounts or drops it, and
 * statusText reads only the stored result. Zooming by wheel or key passes through one limiting
 * function before it reaches the view.
 */
#include "desk/preview_state.h"

#include <cmath>

#include "messages/preview_texts.h"
#include "messages/run_refusals.h"
#include "model/drawing_statistics.h"
#include "model/layer_filter.h"
#include "model/object_kinds.h"

namespace kestrin::desk {

PreviewMarks PreviewMarksOf(const SelectionBoxes& boxes) { return PreviewMarksOf(boxes, NameMarks{}); }

PreviewMarks PreviewMarksOf(const SelectionBoxes& boxes, const NameMarks& names) {
    const Result<LayerSelection, RunRefusal> validated = ValidateRun(boxes, 1, names.namesChecked);
    PreviewMarks marks;
    if (validated) {
        marks.selection = validated.value();
    } else if (validated.error() == RunRefusal::noLayer) {
        // No selection is not the same as an empty one: showDrawing and setMarks then leave the
        // count unset, so the status line is given no number instead of zero.
        return {};
    } else {
        // Refused: the boxes as read, with the exemptions the checked option boxes would give.
        marks = {SelectionFromBoxes(boxes), std::string(messages::RunRefusalMessage(validated.error()))};
    }
    // Names only add marks and never clear one a box has set. The early return above takes the
    // case without a selection, so it can be dereferenced here.
    for (int i = 0; i < kLayerCount; ++i) {
        if (names.layers[static_cast<std::size_t>(i)]) marks.selection->selected[i] = 1;
    }
    return marks;
}

std::int64_t CountDeletedObjects(const JwwData& drawing, const LayerSelection& selection) {
    std::int64_t deleted = 0;
    ForEachObject(drawing.store.entities, [&](const auto& object) {
        if (!KeepsObject(selection, drawing.header, object.common.layerGroup, object.common.layer)) ++deleted;
    });
    return deleted;
}

// A layer's own state is tested before its group's, so a hidden layer in a hidden group is listed
// once, under hidden. Layers without objects are skipped whatever their state.
HiddenLayers HiddenLayersOf(const JwwData& drawing) {
    const LayerObjectCounts counts = CountObjectsByLayer(drawing.store.entities);
    HiddenLayers layers;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const auto at = static_cast<std::size_t>(LayerIndex(g, l));
            if (counts.byLayer[at] == 0) continue;
            if (drawing.header.layerState[at] == 0) {
                layers.hidden.push_back(LayerIndex(g, l));
            } else if (drawing.header.groupState[static_cast<std::size_t>(g)] == 0) {
                layers.inHiddenGroup.push_back(LayerIndex(g, l));
            }
        }
    }
    return layers;
}

std::string HiddenLayersText(const JwwData& drawing) {
    const HiddenLayers layers = HiddenLayersOf(drawing);
    return messages::HiddenLayersText(layers.hidden, layers.inHiddenGroup);
}

PreviewState::PreviewState() { showNothing(); }

// Marks set earlier apply to the new drawing at once, hence the recount. A null pointer is
// accepted: nothing is counted and, with the message cleared, statusText is empty.
void PreviewState::showDrawing(const std::string& path, std::shared_ptr<const JwwData> drawing) {
    path_ = path;
    drawing_ = std::move(drawing);
    message_.clear();
    deleted_.reset();
    if (drawing_ && marks_.selection) deleted_ = CountDeletedObjects(*drawing_, *marks_.selection);
}

void PreviewState::showFailure(const std::string& path, const std::string& message) {
    path_ = path;
    drawing_.reset();
    message_ = messages::PreviewReadFailureText(message);
    deleted_.reset();
}

void PreviewState::showNothing(bool reading) {
    path_.clear();
    drawing_.reset();
    message_ = reading ? messages::PreviewReadingText() : messages::PreviewNothingHighlightedText();
    deleted_.reset();
}

bool PreviewState::setMarks(const PreviewMarks& marks) {
    if (marks == marks_) return false;
    // This must be compared before marks_ is overwritten. When only the refusal differs, its text
    // is still stored for statusText, but the result is false and the walk over all objects is
    // spared.
    const bool selectionChanged = marks.selection != marks_.selection;
    marks_ = marks;
    if (!selectionChanged) return false;
    deleted_.reset();
    if (drawing_ && marks_.selection) deleted_ = CountDeletedObjects(*drawing_, *marks_.selection);
    return true;
}

bool PreviewState::setResultOnly(bool resultOnly) {
    if (resultOnly == resultOnly_) return false;
    resultOnly_ = resultOnly;
    return true;
}

std::string PreviewState::statusText() const {
    if (!drawing_) return message_;
    const std::int64_t total = drawing_->store.entities.drawOrder.upperBound();
    return messages::PreviewStatusText(total, deleted_, resultOnly_, marks_.refusal);
}

std::string PreviewState::hiddenLayersText() const { return drawing_ ? HiddenLayersText(*drawing_) : std::string(); }

std::vector<std::string> PreviewState::hiddenLayersTexts() const {
    if (!drawing_) return {};
    const HiddenLayers layers = HiddenLayersOf(*drawing_);
    return messages::HiddenLayersTexts(layers.hidden, layers.inHiddenGroup);
}

double LimitedZoomFactor(double zoom, double factor) {
    const double zoomed = zoom * factor;
    if (zoomed < kSmallestZoom) return kSmallestZoom / zoom;
    if (zoomed > kLargestZoom) return kLargestZoom / zoom;
    return factor;
}

std::optional<ViewKey> ViewKeyOfCharacter(char32_t character) {
    // With a Japanese input method on, the keys give their full-width forms, and "-" the long
    // vowel mark of the kana it would write.
    switch (character) {
    case U'+':
    case U'=':
    case U'\uFF0B':  // ＋
    case U'\uFF1D': return ViewKey::zoomIn;  // ＝
    case U'-':
    case U'\uFF0D':  // －
    case U'\u2212':  // − (minus sign)
    case U'\u30FC': return ViewKey::zoomOut;  // ー
    case U'0':
    case U'\uFF10': return ViewKey::fit;  // ０
    default: return std::nullopt;
    }
}

void PreviewView::zoomAround(const scene::Box& pane, scene::Point around, double factor) {
    view_ = scene::ZoomAround(view_, pane, around, LimitedZoomFactor(view_.zoom, factor));
}

void PreviewView::wheel(const scene::Box& pane, scene::Point pointer, double notches) {
    if (notches == 0) return;
    // Notches compound as powers, so two half notches zoom as far as a whole one: 2 gives 1.5625,
    // and -1 gives 0.8.
    zoomAround(pane, pointer, std::pow(kZoomStep, notches));
}

void PreviewView::key(const scene::Box& pane, ViewKey key) {
    switch (key) {
    case ViewKey::zoomIn: zoomAround(pane, pane.center(), kZoomStep); break;
    // The reciprocal, 0.8, undoes one zoomIn step, unless a limit cut either of them short.
    case ViewKey::zoomOut: zoomAround(pane, pane.center(), 1 / kZoomStep); break;
    case ViewKey::fit: fit(); break;
    }
}

void PreviewView::pan(double dx, double dy) {
    view_.pan.x += dx;
    view_.pan.y += dy;
}

}  // namespace kestrin::desk
