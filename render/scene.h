// The walk over a drawing that both the painter and the bounds use, so that the bounds hold
// exactly what is drawn: every object in draw order, with its colour decided (own colour,
// highlight, faint), block inserts expanded into their definitions' members.
#pragma once

#include <QColor>
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <cstdint>

#include "model/jww_data.h"
#include "render/drawing_render.h"

namespace kestrin::render::detail {

// How a line or an arc is stroked.
struct Stroke {
    QColor color;
    int lineType = 1;          // the object's pen style: 1 solid, 2-9, 16-19, 30-62 patterned
    double widthFactor = 1.0;  // times RenderOptions::lineWidth
    bool operator==(const Stroke&) const = default;
};

// Receives the primitives of a drawing, in draw order, in the coordinates of the definition
// being expanded; `placement` maps them to drawing coordinates.
class SceneSink {
public:
    virtual ~SceneSink() = default;
    virtual void placement(const QTransform& toDrawing) = 0;
    virtual void line(const QLineF& line, const Stroke& stroke) = 0;
    virtual void path(const QPainterPath& path, const Stroke& stroke) = 0;
    virtual void solid(const QPolygonF& corners, const QColor& color) = 0;
    virtual void point(const QPointF& at, const QColor& color, double widthFactor) = 0;
    virtual void text(const CDataMoji& text, const QColor& color) = 0;
};

// Block definitions are expanded at most this deep, and at most this many objects are drawn
// from definitions in one walk: a drawing whose definitions insert each other many times over
// cannot make a walk run for ever.
inline constexpr int kMaxBlockDepth = 32;
inline constexpr std::int64_t kMaxBlockObjects = 1'000'000;

// Sends every drawn object of `drawing` to `sink`.
void WalkDrawing(const JwwData& drawing, const RenderOptions& options, SceneSink& sink);

// The outline of an arc, a circle, an ellipse or an elliptic arc, in drawing coordinates.
QPainterPath ArcPath(const CDataEnko& arc);

// The background colour of the drawing (colour number 0).
QColor BackgroundColor(const JwwHeader& header);

}  // namespace kestrin::render::detail
