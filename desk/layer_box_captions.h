// Window core (no toolkit): the texts the layer grid draws over its boxes for the highlighted
// drawing, and which of them a box shows. Whether a text fits is measured by each front-end in its
// own pixels; the choice made from that answer is the same in every window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "desk/layer_insight.h"

namespace kestrin::desk {

// Answers whether a UTF-8 text, drawn in the front-end's font, fits the room it is meant for.
using TextFits = std::function<bool(const std::string& text)>;

// What goes under a layer box's digit: nothing for an empty layer; its count (CompactCount)
// where the count fits; "…" where only that fits (the tooltip gives the count); nothing where not
// even "…" fits.
std::string LayerCountCaption(std::int64_t count, const TextFits& fits);

// A group box's caption with the drawing's name for the group: its digit, a space and the name,
// where that fits; empty where the group has no name or the named caption does not fit, and the
// box keeps its own caption ("0 Group"). Names are never shortened.
std::string NamedGroupCaption(const LayerInsight& insight, int layerGroup, const TextFits& fits);

}  // namespace kestrin::desk
