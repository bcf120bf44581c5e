/*
 * Resolves the checked names on their own against a drawing's header and reduces the result to one
 * flag per layer.
 */
#include "desk/name_marks.h"

#include <algorithm>

namespace kestrin::desk {

bool NameMarks::any() const { return std::find(layers.begin(), layers.end(), true) != layers.end(); }

NameMarks NameMarksOf(const NameSelection& names, const JwwHeader* header) {
    NameMarks marks;
    marks.namesChecked = !names.empty();
    // Without a header, namesChecked still tells that names are checked, while every layer stays
    // false.
    if (!marks.namesChecked || header == nullptr) return marks;
    const LayerSelection selected = ResolveNames({}, names, *header, {});
    for (int i = 0; i < kLayerCount; ++i) marks.layers[static_cast<std::size_t>(i)] = selected.selected[i] != 0;
    return marks;
}

}  // namespace kestrin::desk
