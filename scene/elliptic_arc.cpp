#include "scene/elliptic_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrin::scene {

void AddArcExtent(const SceneArc& arc, BoxBuilder& extent) {
    // A point at angle t is centre + u cos t + v sin t, u and v the placed half axes.
    const Affine frame = Affine::Rotation(arc.tiltAngle).then(arc.placement);
    const Point centre = arc.placement.map(arc.center);
    const double ux = frame.m11 * arc.radius, uy = frame.m12 * arc.radius;
    const double vx = frame.m21 * arc.radius * arc.flatness, vy = frame.m22 * arc.radius * arc.flatness;
    const auto at = [&](double t) {
        return Point{centre.x + ux * std::cos(t) + vx * std::sin(t), centre.y + uy * std::cos(t) + vy * std::sin(t)};
    };
    const double twoPi = 2 * std::numbers::pi;
    const double from = arc.sweep >= 0 ? arc.startAngle : arc.startAngle + arc.sweep;
    const double span = std::abs(arc.sweep);
    extent.add(at(arc.startAngle));
    extent.add(at(arc.startAngle + arc.sweep));
    // x turns where -ux sin t + vx cos t = 0, y where -uy sin t + vy cos t = 0: two angles each,
    // half a turn apart.
    for (const double turn : {std::atan2(vx, ux), std::atan2(vy, uy)}) {
        for (const double t : {turn, turn + std::numbers::pi}) {
            const double into = std::fmod(std::fmod(t - from, twoPi) + twoPi, twoPi);
            if (into <= span) extent.add(at(t));
        }
    }
}

std::vector<Point> ArcPolyline(const SceneArc& arc, const Affine& toDevice) {
    // A point at angle t is centre + u cos t + v sin t in device pixels.
    const Affine frame = Affine::Rotation(arc.tiltAngle).then(arc.placement).then(toDevice);
    const Point centre = arc.placement.then(toDevice).map(arc.center);
    const double ux = frame.m11 * arc.radius, uy = frame.m12 * arc.radius;
    const double vx = frame.m21 * arc.radius * arc.flatness, vy = frame.m22 * arc.radius * arc.flatness;
    const double largest = std::max(std::hypot(ux, uy), std::hypot(vx, vy));
    if (!std::isfinite(largest)) return {};
    const double step = largest > kArcTolerance ? 2 * std::acos(1 - kArcTolerance / largest) : std::numbers::pi / 2;
    const int segments = std::clamp(static_cast<int>(std::ceil(std::abs(arc.sweep) / step)), 1, kMostArcSegments);
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int k = 0; k <= segments; ++k) {
        const double t = arc.startAngle + arc.sweep * k / segments;
        points.push_back(Point{centre.x + ux * std::cos(t) + vx * std::sin(t), centre.y + uy * std::cos(t) + vy * std::sin(t)});
    }
    return points;
}

}  // namespace kestrin::scene
