// Win32 front-end: the tooltips of the layer grid's boxes over the highlighted drawing's layer
// insight: the file, the layer or group with its name, its top-level objects, its state and
// protection. Without an insight the boxes have no tooltip.
#pragma once

#include <string>

#include "desk/layer_insight.h"

namespace kestrin::win32 {

std::string LayerBoxToolTip(const desk::LayerInsight& insight, int layerGroup, int layer);
std::string GroupBoxToolTip(const desk::LayerInsight& insight, int layerGroup);

}  // namespace kestrin::win32
