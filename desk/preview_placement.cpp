#include "desk/preview_placement.h"

#include <algorithm>
#include <array>

namespace kestrin::desk {
namespace {

// Between the preview and the main window.
constexpr int kGap = 4;

bool Holds(const ScreenRect& room, ScreenSize size) { return room.width >= size.width && room.height >= size.height; }

ScreenSize BoundedTo(ScreenSize size, ScreenSize bound) {
    return {std::min(size.width, bound.width), std::min(size.height, bound.height)};
}

ScreenSize SizeOf(const ScreenRect& rect) { return {rect.width, rect.height}; }

// A rectangle of `size` inside `room`, as near to `nearX`, `nearY` (its top left) as the room
// allows.
ScreenRect PlaceIn(const ScreenRect& room, ScreenSize size, int nearX, int nearY) {
    const ScreenSize fitted = BoundedTo(size, SizeOf(room));
    const int x = std::clamp(nearX, room.x, room.right() - fitted.width);
    const int y = std::clamp(nearY, room.y, room.bottom() - fitted.height);
    return {x, y, fitted.width, fitted.height};
}

int Area(const ScreenRect& r) { return std::max(0, r.width) * std::max(0, r.height); }

}  // namespace

ScreenRect PreviewPlacement(const ScreenRect& screen, const ScreenRect& mainWindow, int gridLeft, ScreenSize wanted,
                            ScreenSize smallest) {
    const ScreenSize size = BoundedTo(wanted, SizeOf(screen));
    struct Side {
        ScreenRect room;
        int nearX, nearY;  // where the preview's top left would touch the main window
    };
    const ScreenRect right{mainWindow.right() + kGap, screen.y, screen.right() - mainWindow.right() - kGap, screen.height};
    const ScreenRect left{screen.x, screen.y, mainWindow.x - kGap - screen.x, screen.height};
    const ScreenRect below{screen.x, mainWindow.bottom() + kGap, screen.width, screen.bottom() - mainWindow.bottom() - kGap};
    const ScreenRect above{screen.x, screen.y, screen.width, mainWindow.y - kGap - screen.y};
    const std::array<Side, 4> sides = {{
        {right, right.x, mainWindow.y},
        {left, left.right() - size.width, mainWindow.y},
        {below, mainWindow.x, below.y},
        {above, mainWindow.x, above.bottom() - size.height},
    }};
    for (const Side& side : sides) {
        if (Holds(side.room, smallest)) return PlaceIn(side.room, size, side.nearX, side.nearY);
    }
    const ScreenRect besideGrid{screen.x, screen.y, gridLeft - kGap - screen.x, screen.height};
    if (Holds(besideGrid, smallest)) return PlaceIn(besideGrid, size, besideGrid.right() - size.width, mainWindow.y);
    // A screen too small for the smallest preview anywhere: the smallest preview, as near to the
    // largest room as the screen allows.
    ScreenRect largest = besideGrid;
    for (const Side& side : sides) {
        if (Area(side.room) > Area(largest)) largest = side.room;
    }
    ScreenSize least = BoundedTo(size, SizeOf(largest));
    least = BoundedTo({std::max(least.width, smallest.width), std::max(least.height, smallest.height)}, SizeOf(screen));
    return PlaceIn(screen, least, largest.x, largest.y);
}

}  // namespace kestrin::desk
