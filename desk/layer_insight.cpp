/*
 * Gathers from one drawing the names, object counts and states that the layer grid shows, and
 * formats them as tooltips and short counts. MakeLayerInsight fills its arrays by flat layer index
 * and by group number, and the tooltip functions read them by the same indexes, so callers have to
 * pass valid group and layer numbers.
 */
#include "desk/layer_insight.h"

#include <cmath>
#include <cstdio>

#include "desk/white_space.h"
#include "messages/layer_tooltips.h"
#include "model/drawing_statistics.h"

namespace kestrin::desk {
namespace {

std::string TrimmedName(const JwwString& name) { return TrimWhiteSpace(name.utf8()); }

// One decimal of a positive value, a tie rounded up as the grid has always shown it (printf
// rounds a tie to even). Only quarters can be ties in binary: x.25 and x.75.
std::string OneDecimal(double value) {
    // Four times x.25 or x.75 is a whole odd number, which is the test for a tie. For 1.25 it is
    // 5, and floor(12.5) + 1 makes 13 tenths: "1.3", where printf would give "1.2".
    const double quarters = value * 4;
    if (quarters == std::floor(quarters) && std::fmod(quarters, 2) == 1) {
        const auto tenths = static_cast<long long>(std::floor(value * 10)) + 1;
        return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

LayerInsight MakeLayerInsight(const JwwData& drawing, std::string fileName) {
    LayerInsight insight;
    insight.fileName = std::move(fileName);
    const JwwHeader& header = drawing.header;
    const LayerObjectCounts counts = CountObjectsByLayer(drawing.store.entities);
    for (int i = 0; i < kLayerCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        insight.layerName[at] = TrimmedName(header.layerName[at]);
        insight.objects[at] = counts.byLayer[at];
        // A group's count is the sum over its layers, built up as the loop passes them.
        insight.groupObjects[static_cast<std::size_t>(LayerAddress::AtIndex(i).layerGroup)] += counts.byLayer[at];
        insight.layerState[at] = header.layerState[at];
        insight.layerProtect[at] = header.layerProtect[at];
    }
    for (int g = 0; g < kGroupCount; ++g) {
        const auto at = static_cast<std::size_t>(g);
        insight.groupName[at] = TrimmedName(header.groupName[at]);
        insight.groupState[at] = header.groupState[at];
    }
    return insight;
}

std::string LayerBoxToolTip(const LayerInsight& insight, int layerGroup, int layer) {
    const auto at = static_cast<std::size_t>(LayerIndex(layerGroup, layer));
    return messages::LayerToolTip(layerGroup, layer,
                                  {insight.fileName, insight.layerName[at], insight.objects[at], insight.layerState[at],
                                   insight.layerProtect[at], insight.groupState[static_cast<std::size_t>(layerGroup)]});
}

std::string GroupBoxToolTip(const LayerInsight& insight, int layerGroup) {
    const auto at = static_cast<std::size_t>(layerGroup);
    // MakeLayerInsight records protection for layers only, so 0 goes in its place, and the group's
    // own state also fills the last place, where LayerBoxToolTip gives the state of the layer's
    // group.
    return messages::GroupToolTip(layerGroup, {insight.fileName, insight.groupName[at], insight.groupObjects[at],
                                               insight.groupState[at], 0, insight.groupState[at]});
}

// Thousands below 10000 and millions below 10000000 keep one rounded decimal, so 1250 becomes
// "1.3k"; larger counts of either unit are cut, not rounded, so 12999 becomes "12k".
std::string CompactCount(std::int64_t count) {
    if (count < 1000) return std::to_string(count);
    if (count < 10000) return OneDecimal(static_cast<double>(count) / 1e3) + 'k';
    if (count < 1000000) return std::to_string(count / 1000) + 'k';
    if (count < 10000000) return OneDecimal(static_cast<double>(count) / 1e6) + 'M';
    return std::to_string(count / 1000000) + 'M';
}

}  // namespace kestrin::desk
