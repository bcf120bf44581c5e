// Window core (no toolkit): what the layer grid shows about the highlighted drawing: its layer
// and group names, the number of top-level objects on each layer and group, and the layers' and
// groups' states. Each front-end draws it over its grid and in the boxes' tooltips.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/jww_data.h"

namespace kestrin::desk {

struct LayerInsight {
    std::string fileName;                                // UTF-8, for the tooltips' first line
    std::array<std::string, kLayerCount> layerName;      // index g + 16 * l, white space trimmed
    std::array<std::string, kGroupCount> groupName;      // white space trimmed
    std::array<std::int64_t, kLayerCount> objects{};     // top-level objects per layer
    std::array<std::int64_t, kGroupCount> groupObjects{};
    std::array<std::int32_t, kLayerCount> layerState{};  // 0 hidden, 1 display-only, 2 editable, 3 write layer
    std::array<std::int32_t, kLayerCount> layerProtect{};
    std::array<std::int32_t, kGroupCount> groupState{};
};

LayerInsight MakeLayerInsight(const JwwData& drawing, std::string fileName);

// The tooltips of a layer box and of a group box over the insight (messages/layer_tooltips.h).
std::string LayerBoxToolTip(const LayerInsight& insight, int layerGroup, int layer);
std::string GroupBoxToolTip(const LayerInsight& insight, int layerGroup);

// A count in at most four characters: "0" to "999", then "3.1k", "12k", "999k", "1.2M", "12M".
std::string CompactCount(std::int64_t count);

}  // namespace kestrin::desk
