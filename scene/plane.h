// Points, rectangles and affine maps of the plane, in drawing units or device pixels: what a
// scene is made of and how it is placed, fitted, zoomed and panned.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrin::scene {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// An affine map: (x, y) goes to (m11 x + m21 y + dx, m12 x + m22 y + dy). `a.then(b)` maps by
// `a` first, then by `b`.
struct Affine {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

    static Affine Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotation(double radians) {
        const double c = std::cos(radians), s = std::sin(radians);
        return {c, s, -s, c, 0, 0};
    }

    Point map(Point p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
    Affine then(const Affine& b) const {
        return {m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22, m21 * b.m11 + m22 * b.m21,
                m21 * b.m12 + m22 * b.m22, dx * b.m11 + dy * b.m21 + b.dx, dx * b.m12 + dy * b.m22 + b.dy};
    }
    double determinant() const { return m11 * m22 - m12 * m21; }
    bool isIdentity() const { return *this == Affine{}; }
    bool operator==(const Affine&) const = default;
};

// A rectangle by its lower corner and its size, width and height at least 0; a single point has
// no size.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    static Box FromCorners(double minX, double minY, double maxX, double maxY) {
        return {minX, minY, maxX - minX, maxY - minY};
    }
    double right() const { return x + width; }
    double top() const { return y + height; }
    Point center() const { return {x + width / 2, y + height / 2}; }
    bool operator==(const Box&) const = default;
};

// Grows a box point by point; points that are not finite are passed over.
class BoxBuilder {
public:
    void add(Point p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        minX_ = std::min(minX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxX_ = std::max(maxX_, p.x);
        maxY_ = std::max(maxY_, p.y);
        any_ = true;
    }
    bool any() const { return any_; }
    Box box() const { return Box::FromCorners(minX_, minY_, maxX_, maxY_); }

private:
    double minX_ = std::numeric_limits<double>::max(), minY_ = std::numeric_limits<double>::max();
    double maxX_ = std::numeric_limits<double>::lowest(), maxY_ = std::numeric_limits<double>::lowest();
    bool any_ = false;
};

}  // namespace kestrin::scene
