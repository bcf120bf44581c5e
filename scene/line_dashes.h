// The screen patterns of the drawing's line types.
#pragma once

#include <vector>

#include "model/jww_header.h"

namespace kestrin::scene {

// The dashes and gaps of a line type in device pixels, dash first: the first `unit` bits of its
// 32-bit dot pattern, most significant bit first, each bit `pitch` dots of 1.5 pixels, started
// at the beginning of a run of dots. Empty for a solid line and for types without a pattern.
std::vector<double> DashPixels(const JwwHeader& header, int lineType);

}  // namespace kestrin::scene
