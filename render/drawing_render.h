// Drawing a JWW drawing with QPainter, so that users see a drawing, and what a layer selection
// would delete from it, before anything is deleted. What is drawn is the drawing's scene
// (scene/build_scene.h); this is the Qt painter of it.
//
// Drawing coordinates are those of the file (y upwards); the drawing is fitted into a target
// rectangle of the paint device with a margin, then zoomed and panned by a ViewTransform. Fonts
// are looked up in the system's font database, so a QGuiApplication must exist before anything
// here is called.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <optional>

#include "model/jww_data.h"
#include "model/layer_selection.h"
#include "platform/file_access.h"
#include "scene/build_scene.h"

namespace kestrin::render {

struct RenderOptions {
    // The layers marked for deletion; null to show the drawing without any marking.
    const LayerSelection* selection = nullptr;
    // With a selection: leave out what it deletes, showing the drawing as it will be written.
    // Without: draw the objects it deletes in `highlight`.
    bool showResultOnly = false;
    QColor highlight = QColor(255, 96, 0);
    // Objects on layers hidden in the drawing are drawn this much towards the background colour:
    // 0 draws them like the others, 1 not at all. Objects on a shown layer of a hidden layer group
    // fade by `hiddenGroupFade`, less, so that the two can be told apart: a run's exemption of
    // hidden layers looks at the layer's own state only. Deleted objects are drawn in the full
    // highlight colour all the same.
    double hiddenFade = 0.8;
    double hiddenGroupFade = 0.5;
    // Pen width of lines, arcs and outlines in device pixels; deleted objects are drawn twice as
    // wide so that they stand out.
    double lineWidth = 1.0;
    // Margin between the target's edge and the fitted drawing, in device pixels.
    double margin = 16.0;
    bool antialiasing = true;
    // The drawing rectangle fitted into the target; an empty rectangle means DrawingBounds of the
    // drawing with these options. A window that switches between views keeps one frame.
    QRectF frame;
};

// Zoom and pan on top of the fitted drawing: `zoom` multiplies the fitted scale around the
// target's centre, `pan` then moves the picture by device pixels.
struct ViewTransform {
    double zoom = 1.0;
    QPointF pan;
};

// The view that keeps the drawing point under `devicePoint` where it is while the zoom is
// multiplied by `factor` (mouse-wheel zoom).
ViewTransform ZoomAround(const ViewTransform& view, const QRectF& target, QPointF devicePoint, double factor);

// The smallest rectangle, in drawing coordinates, holding everything RenderDrawing draws with
// these options (deleted objects left out when showResultOnly is set). An empty QRectF when
// nothing would be drawn.
QRectF DrawingBounds(const JwwData& drawing, const RenderOptions& options = {});

// The map from drawing coordinates to device coordinates that fits `frame` into `target` with
// `margin` pixels to spare, centred, y pointing up, then applies `view`. Invert it to turn a
// mouse position into drawing coordinates.
QTransform DrawingToDevice(const QRectF& frame, const QRectF& target, double margin, const ViewTransform& view = {});

// The scene options these render options ask for.
scene::SceneOptions SceneOptionsOf(const RenderOptions& options);

// Fills `target` with the drawing's background colour and draws the drawing into it, clipped to
// `target`. The painter's state is restored afterwards.
void RenderDrawing(QPainter& painter, const JwwData& drawing, const QRectF& target, const RenderOptions& options = {},
                   const ViewTransform& view = {});

// The same for a scene built already (scene::BuildScene with SceneOptionsOf(options)): a window
// that pans and zooms draws one scene again and again.
void RenderScene(QPainter& painter, const scene::Scene& drawn, const QRectF& target, const RenderOptions& options = {},
                 const ViewTransform& view = {});

// The drawing as an image of `size` pixels.
QImage RenderToImage(const JwwData& drawing, QSize size, const RenderOptions& options = {},
                     const ViewTransform& view = {});

// The picture as the bytes of a PNG or SVG file; nullopt when it cannot be made (an empty size,
// more pixels than the memory allows).
std::optional<QByteArray> EncodePng(const JwwData& drawing, QSize size, const RenderOptions& options = {},
                                    const ViewTransform& view = {});
std::optional<QByteArray> EncodeSvg(const JwwData& drawing, QSize size, const RenderOptions& options = {},
                                    const ViewTransform& view = {});

// Writes the picture to a file (UTF-8 path) through platform::ReplaceFileSafely, as every output
// of the program is written.
Result<void, platform::FileError> RenderToPng(const JwwData& drawing, const QString& path, QSize size,
                                              const RenderOptions& options = {}, const ViewTransform& view = {});
Result<void, platform::FileError> RenderToSvg(const JwwData& drawing, const QString& path, QSize size,
                                              const RenderOptions& options = {}, const ViewTransform& view = {});

// The colour of a colour number in the drawing's table: 1-9 and 100-356 as the header holds
// them, 0 the background; any other number draws in the colour of number 2.
QColor PenColor(const JwwHeader& header, int colorNumber);

}  // namespace kestrin::render
