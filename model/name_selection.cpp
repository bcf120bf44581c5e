/*
 * Turns name patterns into marked layers for one drawing. ResolveNames starts from the hand-marked
 * positions, folds the drawing's names once, walks the patterns in AllPatterns order and marks
 * each layer whose own or group name matches. When the caller asks for a resolution, a second pass
 * fills in the objects lost, which needs the finished selection. ValidateRun only tells the check
 * of the boxes whether there are patterns.
 */
#include "model/name_selection.h"

#include <array>
#include <string>

#include "model/layer_filter.h"
#include "platform/name_folding.h"

namespace kestrin {
namespace {

// The folded names of a table of names; empty for names that are empty as stored.
template <std::size_t N>
std::array<std::string, N> FoldedNames(const std::array<JwwString, N>& names) {
    std::array<std::string, N> folded;
    for (std::size_t i = 0; i < N; ++i) {
        if (!names[i].isEmpty()) folded[i] = platform::FoldName(names[i].utf8());
    }
    return folded;
}

}  // namespace

std::vector<PatternRef> AllPatterns(const NameSelection& names) {
    std::vector<PatternRef> all;
    all.reserve(names.patternCount());
    for (std::size_t i = 0; i < names.layerPatterns.size(); ++i) all.push_back({PatternKind::layer, i});
    for (std::size_t i = 0; i < names.groupPatterns.size(); ++i) all.push_back({PatternKind::group, i});
    return all;
}

// The index is not checked, so `ref` must come from the same, unchanged NameSelection; the result
// refers into its lists and lasts only as long as they do.
const NamePattern& PatternOf(const NameSelection& names, PatternRef ref) {
    return ref.kind == PatternKind::layer ? names.layerPatterns[ref.index] : names.groupPatterns[ref.index];
}

std::int64_t PatternResolution::objectsLost() const {
    std::int64_t total = 0;
    for (const ResolvedLayer& layer : layers) total += layer.objectsLost;
    return total;
}

LayerSelection ResolveNames(const LayerSelection& positions, const NameSelection& names, const JwwHeader& header,
                            const LayerObjectCounts& counts, NameResolution* resolution) {
    LayerSelection selection = positions;
    // Cleared before the early return, so a reused resolution never shows the previous drawing's
    // patterns.
    if (resolution) resolution->patterns.clear();
    if (names.empty()) return selection;

    // A table is folded only if its kind has patterns; the loop below reads it for no other kind.
    const std::array<std::string, kLayerCount> layerNames =
        names.layerPatterns.empty() ? std::array<std::string, kLayerCount>{} : FoldedNames(header.layerName);
    const std::array<std::string, kGroupCount> groupNames =
        names.groupPatterns.empty() ? std::array<std::string, kGroupCount>{} : FoldedNames(header.groupName);

    std::vector<PatternResolution> landed;
    for (const PatternRef ref : AllPatterns(names)) {
        const NamePattern& pattern = PatternOf(names, ref);
        PatternResolution where{ref, {}};
        // With sixteen layers per group, position 37 is group 2, layer 5.
        for (int position = 0; position < kLayerCount; ++position) {
            // In the order of the grid: group by group, each group's layers in order.
            const LayerAddress address{position / kLayersPerGroup, position % kLayersPerGroup};
            const int index = address.index();
            const std::string& name =
                ref.kind == PatternKind::layer ? layerNames[index] : groupNames[address.layerGroup];
            if (!pattern.matchesFolded(name)) continue;
            // Marking twice changes nothing: a layer set by hand or by an earlier pattern stays 1,
            // and still goes into this pattern's list.
            selection.selected[index] = 1;
            const JwwString& stored =
                ref.kind == PatternKind::layer ? header.layerName[index] : header.groupName[address.layerGroup];
            where.layers.push_back({index, stored.utf8(), 0});
        }
        // Kept even with no layers, so the entries stay in step with AllPatterns.
        landed.push_back(std::move(where));
    }
    if (!resolution) return selection;

    // The losses are those of the selection as resolved: an exempted layer loses nothing.
    for (PatternResolution& where : landed) {
        // Two patterns matching the same deleted layer of 40 objects each report 40, so a sum over
        // patterns can count a layer twice.
        for (ResolvedLayer& layer : where.layers) {
            const LayerAddress address = LayerAddress::AtIndex(layer.layerIndex);
            const bool deleted = !KeepsObject(selection, header, static_cast<std::int16_t>(address.layerGroup),
                                              static_cast<std::int16_t>(address.layer));
            layer.objectsLost = deleted ? counts.byLayer[layer.layerIndex] : 0;
        }
    }
    resolution->patterns = std::move(landed);
    return selection;
}

Result<LayerSelection, RunRefusal> ValidateRun(const SelectionBoxes& boxes, const NameSelection& names,
                                               std::size_t targetFileCount) {
    return ValidateRun(boxes, targetFileCount, !names.empty());
}

}  // namespace kestrin
