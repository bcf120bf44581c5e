// What `kestrin-cli render` is asked for, checked before any drawing is read: the picture's
// size and kind, and the layer selection whose deletion is shown. Needs no painter.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/render_command.h"
#include "model/layer_selection.h"

namespace kestrin::cli {

struct RenderSettings {
    int width = 0, height = 0;
    bool svg = false;          // by the output's extension: .svg, else .png
    std::optional<LayerSelection> selection;  // with --layers: what is marked for deletion
};

inline constexpr int kLargestPictureSide = 16384;

// The settings, or the exit code of a usage error (2) with its message written to `err`; 0 when
// they are sound.
int CheckRenderSettings(const RenderCommandOptions& options, RenderSettings& settings, std::ostream& err);

}  // namespace kestrin::cli
