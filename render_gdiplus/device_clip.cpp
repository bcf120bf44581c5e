/*
 * Cuts segments and filled polygons to a box in double precision, with no state kept between
 * calls. A segment is narrowed to a range of its parameter, and a polygon goes through four cuts,
 * each working on the result of the one before. Points on the box's edge count as inside, and
 * top() is its larger y.
 */
#include "render_gdiplus/device_clip.h"

#include <cmath>

namespace kestrin::render_gdiplus {

using scene::Point;

std::optional<std::pair<Point, Point>> ClipSegment(Point from, Point to, const scene::Box& box, double period) {
    // Liang-Barsky: the segment is from + t (to - from), t in [0, 1], cut by each of the box's sides.
    const double dx = to.x - from.x, dy = to.y - from.y;
    double enter = 0, leave = 1;
    // A negative p means the segment enters across this side, a positive one that it leaves; 0 is
    // parallel, kept when on the inner side. For x from -5 to 15 in a box 0..10, the left side
    // gives t = 5/20 and the right one 15/20.
    const auto cut = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > leave) return false;
            if (t > enter) enter = t;
        } else {
            if (t < enter) return false;
            if (t < leave) leave = t;
        }
        return true;
    };
    if (!cut(-dx, from.x - box.x) || !cut(dx, box.right() - from.x) || !cut(-dy, from.y - box.y) ||
        !cut(dy, box.top() - from.y)) {
        return std::nullopt;
    }
    if (enter > 0 && period > 0) {
        const double length = std::hypot(dx, dy);
        // A cut 37 pixels along with a period of 10 moves back to 30, which may lie outside the
        // box by less than one period.
        if (length > 0) enter = std::floor(enter * length / period) * period / length;
    }
    return std::pair{Point{from.x + enter * dx, from.y + enter * dy}, Point{from.x + leave * dx, from.y + leave * dy}};
}

std::vector<Point> ClipPolygon(std::span<const Point> polygon, const scene::Box& box) {
    // Sutherland-Hodgman, one side of the box after the other.
    std::vector<Point> current(polygon.begin(), polygon.end()), next;
    const auto clipBy = [&](auto inside, auto crossing) {
        next.clear();
        for (std::size_t i = 0; i < current.size(); ++i) {
            const Point a = current[i], b = current[(i + 1) % current.size()];
            const bool aIn = inside(a), bIn = inside(b);
            if (aIn) next.push_back(a);
            // The crossing is computed only for ends on different sides, so its divisor is never
            // 0.
            if (aIn != bIn) next.push_back(crossing(a, b));
        }
        current.swap(next);
    };
    const auto atX = [](double x) {
        return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    const auto atY = [](double y) {
        return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    clipBy([&](Point p) { return p.x >= box.x; }, atX(box.x));
    clipBy([&](Point p) { return p.x <= box.right(); }, atX(box.right()));
    clipBy([&](Point p) { return p.y >= box.y; }, atY(box.y));
    clipBy([&](Point p) { return p.y <= box.top(); }, atY(box.top()));
    return current;
}

}  // namespace kestrin::render_gdiplus
