/*
 * Turns a line type's dot bits into run lengths by walking once round the pattern as a ring,
 * starting where a dash begins.
 */
#include "scene/line_dashes.h"

#include <algorithm>
#include <cstdint>

namespace kestrin::scene {

std::vector<double> DashPixels(const JwwHeader& header, int lineType) {
    std::vector<double> pattern;
    if (lineType < 2 || lineType > 62) return pattern;
    const auto type = static_cast<std::size_t>(lineType);
    const int unit = header.lineTypeUnitDots[type];
    const auto bits = static_cast<std::uint32_t>(header.lineTypePattern[type]);
    // A pitch below 1 counts as 1, so no run gets a zero or negative length.
    const int pitch = std::max(1, header.lineTypePitch[type]);
    if (unit <= 0 || unit > 32) return pattern;
    std::vector<bool> on(static_cast<std::size_t>(unit));
    for (int b = 0; b < unit; ++b) on[static_cast<std::size_t>(b)] = ((bits >> (31 - b)) & 1U) != 0;
    int first = -1;
    for (int b = 0; b < unit; ++b) {
        // The dot before the first is the last, so a dash across the seam stays whole: 1101 starts
        // at its fourth dot and gives runs of 3 and 1.
        if (on[static_cast<std::size_t>(b)] && !on[static_cast<std::size_t>((b + unit - 1) % unit)]) {
            first = b;
            break;
        }
    }
    if (first < 0) return pattern;  // all dots on (solid) or all off
    constexpr double kDotPixels = 1.5;
    bool state = true;
    int run = 0;
    for (int k = 0; k < unit; ++k) {
        const bool bit = on[static_cast<std::size_t>((first + k) % unit)];
        if (bit != state) {
            pattern.push_back(run * pitch * kDotPixels);
            state = bit;
            run = 0;
        }
        ++run;
    }
    // The walk ends on the gap before `first`, so dashes and gaps pair up.
    pattern.push_back(run * pitch * kDotPixels);
    return pattern;
}

}  // namespace kestrin::scene
