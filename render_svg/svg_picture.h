// The SVG painter: a drawing's scene as an SVG picture, written the same way on every system: lines, arcs and
// outlines in device pixels (arcs as polylines within a tenth of a pixel), texts as one text
// element a character, stretched into its cell.
#pragma once

#include <optional>
#include <string>

#include "scene/plane.h"
#include "scene/scene_items.h"
#include "scene/view_fit.h"

namespace kestrin::render_svg {

struct SvgPictureOptions {
    int width = 1600, height = 1200;  // pixels
    double lineWidth = 1.0;           // of lines, arcs and outlines, in pixels
    double margin = 16.0;             // between the picture's edge and the fitted drawing
    std::optional<scene::Box> frame;         // fitted into the picture; nullopt for the scene's bounds
    scene::ViewTransform view;
    std::string title;                // UTF-8
};

// The whole SVG document.
std::string SceneToSvg(const scene::Scene& scene, const SvgPictureOptions& options);

}  // namespace kestrin::render_svg
