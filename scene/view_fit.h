// Fitting a drawing into a rectangle of device pixels, then zooming and panning it.
#pragma once

#include "scene/plane.h"

namespace kestrin::scene {

// Zoom and pan on top of the fitted drawing: `zoom` multiplies the fitted scale around the
// target's centre, `pan` then moves the picture by device pixels.
struct ViewTransform {
    double zoom = 1.0;
    Point pan;
    bool operator==(const ViewTransform&) const = default;
};

// The view that keeps the drawing point under `devicePoint` where it is while the zoom is
// multiplied by `factor` (mouse-wheel zoom).
ViewTransform ZoomAround(const ViewTransform& view, const Box& target, Point devicePoint, double factor);

// The map from drawing coordinates to device coordinates (y down) that fits `frame` into
// `target` with `margin` pixels to spare, centred, y pointing up, then applies `view`.
Affine DrawingToDevice(const Box& frame, const Box& target, double margin, const ViewTransform& view = {});

}  // namespace kestrin::scene
