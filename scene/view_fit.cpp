/*
 * Builds the map from drawing to device pixels and adjusts its zoom and pan. Both functions
 * measure pan from the target's centre, which is why zooming needs neither the frame nor the
 * fitted scale.
 */
#include "scene/view_fit.h"

#include <algorithm>
#include <cmath>

namespace kestrin::scene {

ViewTransform ZoomAround(const ViewTransform& view, const Box& target, Point devicePoint, double factor) {
    if (!std::isfinite(factor) || factor <= 0) return view;
    const Point centre = target.center();
    const Point fromCentre{devicePoint.x - centre.x, devicePoint.y - centre.y};
    // With the pointer 100 right of the centre, pan 20 and factor 2, the new pan is 100 - 80 * 2 =
    // -60; the point's offset of 80 becomes 160, and 160 - 60 is 100 again.
    return ViewTransform{view.zoom * factor, Point{fromCentre.x - (fromCentre.x - view.pan.x) * factor,
                                                   fromCentre.y - (fromCentre.y - view.pan.y) * factor}};
}

Affine DrawingToDevice(const Box& frame, const Box& target, double margin, const ViewTransform& view) {
    const double availableWidth = std::max(1.0, target.width - 2 * margin);
    const double availableHeight = std::max(1.0, target.height - 2 * margin);
    const double w = frame.width, h = frame.height;
    double scale = 1.0;
    // A frame without width or height is fitted by its other side, avoiding a division by zero.
    if (w > 0 && h > 0) {
        scale = std::min(availableWidth / w, availableHeight / h);
    } else if (w > 0) {
        scale = availableWidth / w;
    } else if (h > 0) {
        scale = availableHeight / h;
    }
    scale *= view.zoom;
    if (!std::isfinite(scale) || scale <= 0) scale = 1.0;
    const Point from = frame.center(), to = target.center();
    return Affine::Translation(-from.x, -from.y)
        .then(Affine::Scaling(scale, -scale))
        .then(Affine::Translation(to.x + view.pan.x, to.y + view.pan.y));
}

}  // namespace kestrin::scene
