/*
 * Chooses box captions by asking `fits` about each candidate in turn, with an empty string as the
 * last resort.
 */
#include "desk/layer_box_captions.h"

namespace kestrin::desk {

std::string LayerCountCaption(std::int64_t count, const TextFits& fits) {
    if (count <= 0) return {};
    std::string number = CompactCount(count);
    if (fits(number)) return number;
    std::string ellipsis = "\u2026";
    return fits(ellipsis) ? ellipsis : std::string();
}

std::string NamedGroupCaption(const LayerInsight& insight, int layerGroup, const TextFits& fits) {
    const std::string& name = insight.groupName[static_cast<std::size_t>(layerGroup)];
    if (name.empty()) return {};
    // Group 10 named "Walls" gives "A Walls"; the index must be 0 to 15.
    std::string caption = std::string(1, "0123456789ABCDEF"[layerGroup]) + ' ' + name;
    return fits(caption) ? caption : std::string();
}

}  // namespace kestrin::desk
