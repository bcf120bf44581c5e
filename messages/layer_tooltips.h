// The texts the layer grid shows about the highlighted drawing (UTF-8): every group and layer
// box's tooltip, and the line that names what the pointer is on. Both windows show these.
#pragma once

#include <cstdint>
#include <string>

namespace kestrin::messages {

// What a tooltip tells of one layer or layer group of the highlighted drawing.
struct LayerFacts {
    std::string fileName;          // the drawing's file name
    std::string name;              // the layer's or group's own name; empty when it has none
    std::int64_t objects = 0;      // its top-level objects
    std::int32_t state = 0;        // 0 hidden, 1 display-only, 2 editable, 3 write layer
    std::int32_t protect = 0;      // a layer's protection: 1 state may change, 2 state fixed
    std::int32_t groupState = 2;   // a layer's group's state
};

// "オブジェクトなし", or "オブジェクト 1,234".
std::string ObjectCountText(std::int64_t count);

// "plan.jww\nレイヤ 0-2「壁」\nオブジェクト 1\n編集可能", then the protection and what a hidden
// layer, or a layer of a hidden group, means for the preview and "非表示レイヤは除外".
std::string LayerToolTip(int layerGroup, int layer, const LayerFacts& facts);
// "plan.jww\nレイヤグループ 1「設備」\nオブジェクト 1\n編集可能", and the note of a hidden group.
std::string GroupToolTip(int layerGroup, const LayerFacts& facts);

// The line of what the pointer is on: "0-2「壁」　オブジェクト 1", "グループ 1「設備」　…", or the
// drawing's "plan.jww　オブジェクト 12".
std::string LayerLine(int layerGroup, int layer, const std::string& name, std::int64_t objects);
std::string GroupLine(int layerGroup, const std::string& name, std::int64_t objects);
std::string DrawingLine(const std::string& fileName, std::int64_t objects);

}  // namespace kestrin::messages
