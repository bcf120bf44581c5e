// A drawing's scene as a PNG picture, painted by the GDI+ painter and encoded by GDI+'s own PNG
// encoder. A GdiplusSession must be alive.
#pragma once

#include <optional>
#include <string>

#include "render_gdiplus/gdiplus_scene_painter.h"

namespace kestrin::render_gdiplus {

// The scene fitted into a picture of `width` x `height` pixels (scene.bounds as the frame), as
// the bytes of a PNG file without an alpha channel; nullopt when it cannot be made: an empty
// size, more pixels than the memory allows, no PNG encoder.
std::optional<std::string> EncodeScenePng(const scene::Scene& scene, int width, int height, const PaintStyle& style = {},
                                          const scene::ViewTransform& view = {});

}  // namespace kestrin::render_gdiplus
