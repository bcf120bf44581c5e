// Paints a drawing's scene (scene/scene_items.h) with Windows' own GDI+, as render/ paints it
// with QPainter: the same fitting, pens, dashes, arcs, solids, dots and texts, so that the
// Windows pictures agree with the Linux ones. Built only for Windows.
#pragma once

#include <windows.h>
// gdiplus.h needs windows.h and, where the build leaves Windows' headers lean, objidl.h.
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>

#include "scene/plane.h"
#include "scene/scene_items.h"
#include "scene/view_fit.h"

namespace kestrin::render_gdiplus {

// GDI+ started for as long as the object lives (GdiplusStartup/GdiplusShutdown); main() or a
// test owns one, and nothing of GDI+ may outlive it.
class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    // False when GDI+ could not be started: nothing can be painted then.
    bool ok() const { return started_; }

private:
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

// How the scene is painted; the same meaning as render::RenderOptions' fields of these names.
// What to draw (selection, "as written", highlight colour, fading) is decided when the scene is
// built (scene::SceneOptions), so the painter needs no more than this.
struct PaintStyle {
    // Pen width of lines, arcs and outlines in device pixels, whatever the zoom; deleted objects
    // carry a width factor of 2 in the scene.
    double lineWidth = 1.0;
    // Margin between the target's edge and the fitted frame, in device pixels.
    double margin = 16.0;
    bool antialiasing = true;
};

class GlyphFonts;

// Fills `target` (device pixels) with the scene's background and paints the scene fitted from
// `frame` (drawing coordinates) into it, zoomed and panned by `view`, clipped to `target`. The
// frame is usually `scene.bounds` (nothing but the background is painted where that is nullopt);
// a window that switches between the marked and the "as written" scene keeps one frame for both.
// The graphics' clip, transform and modes are restored afterwards. The texts' glyphs are taken
// from `glyphs`, and those shaped anew are kept there for the next paint: a window that paints
// again and again keeps one (render_gdiplus/gdiplus_fonts.h).
void PaintScene(Gdiplus::Graphics& graphics, const scene::Scene& scene, const scene::Box& frame,
                const scene::Box& target, const scene::ViewTransform& view, const PaintStyle& style,
                GlyphFonts& glyphs);

// The same for a single paint, with glyphs shaped for it alone.
void PaintScene(Gdiplus::Graphics& graphics, const scene::Scene& scene, const scene::Box& frame,
                const scene::Box& target, const scene::ViewTransform& view, const PaintStyle& style);

// The same with the scene's own bounds as the frame.
void PaintScene(Gdiplus::Graphics& graphics, const scene::Scene& scene, const scene::Box& target,
                const scene::ViewTransform& view, const PaintStyle& style);

// The GDI+ form of a scene colour.
inline Gdiplus::Color ToGdiplusColor(scene::Rgb c) { return Gdiplus::Color(255, c.red, c.green, c.blue); }

}  // namespace kestrin::render_gdiplus
