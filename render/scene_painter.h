// Paints a drawing's scene with a QPainter.
#pragma once

#include <QPainter>
#include <QTransform>

#include "render/drawing_render.h"
#include "scene/scene_items.h"

namespace kestrin::render {

// Draws the items of `scene` in order, drawing coordinates mapped by `toDevice`; pens are
// `options.lineWidth` device pixels wide whatever the zoom. The painter's pen, brush, font and
// transform are left changed.
void PaintScene(QPainter& painter, const scene::Scene& scene, const QTransform& toDevice, const RenderOptions& options);

// The Qt forms of the scene's values.
inline QColor ToQColor(scene::Rgb c) { return QColor(c.red, c.green, c.blue); }
inline QTransform ToQTransform(const scene::Affine& a) { return QTransform(a.m11, a.m12, a.m21, a.m22, a.dx, a.dy); }
inline QPointF ToQPointF(scene::Point p) { return QPointF(p.x, p.y); }

}  // namespace kestrin::render
