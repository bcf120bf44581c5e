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

bool Intersects(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

}  // namespace

ScreenRect PreviewPlacement(const ScreenRect& screen, const MainWindowPlaces& places, ScreenSize wanted,
                            ScreenSize smallest) {
    const ScreenRect& main = places.frame;
    const ScreenSize size = BoundedTo(wanted, SizeOf(screen));
    struct Side {
        ScreenRect room;
        int nearX, nearY;  // where the preview's top left would touch the main window
    };
    const ScreenRect right{main.right() + kGap, screen.y, screen.right() - main.right() - kGap, screen.height};
    const ScreenRect left{screen.x, screen.y, main.x - kGap - screen.x, screen.height};
    const ScreenRect below{screen.x, main.bottom() + kGap, screen.width, screen.bottom() - main.bottom() - kGap};
    const ScreenRect above{screen.x, screen.y, screen.width, main.y - kGap - screen.y};
    const std::array<Side, 4> sides = {{
        {right, right.x, main.y},
        {left, left.right() - size.width, main.y},
        {below, main.x, below.y},
        {above, main.x, above.bottom() - size.height},
    }};
    for (const Side& side : sides) {
        if (Holds(side.room, smallest)) return PlaceIn(side.room, size, side.nearX, side.nearY);
    }
    // Over the target list, down to just above the run buttons.
    const int besideGridBottom = places.runButtons.height > 0 ? places.runButtons.y - kGap : screen.bottom();
    const ScreenRect besideGrid{screen.x, screen.y, places.gridLeft - kGap - screen.x,
                                std::min(besideGridBottom, screen.bottom()) - screen.y};
    if (Holds(besideGrid, smallest)) return PlaceIn(besideGrid, size, besideGrid.right() - size.width, main.y);
    // A screen too small for the smallest preview anywhere: the smallest preview, as near to the
    // largest room as the screen allows, moved off the run buttons where the screen leaves room.
    ScreenRect largest = besideGrid;
    for (const Side& side : sides) {
        if (Area(side.room) > Area(largest)) largest = side.room;
    }
    ScreenSize least = BoundedTo(size, SizeOf(largest));
    least = BoundedTo({std::max(least.width, smallest.width), std::max(least.height, smallest.height)}, SizeOf(screen));
    const ScreenRect nearest = PlaceIn(screen, least, largest.x, largest.y);
    if (!Intersects(nearest, places.runButtons)) return nearest;
    const ScreenRect& buttons = places.runButtons;
    const std::array<ScreenRect, 4> clear = {{
        PlaceIn(screen, least, nearest.x, buttons.y - kGap - least.height),  // above the buttons
        PlaceIn(screen, least, nearest.x, buttons.bottom() + kGap),         // below them
        PlaceIn(screen, least, buttons.right() + kGap, nearest.y),          // right of them
        PlaceIn(screen, least, buttons.x - kGap - least.width, nearest.y),  // left of them
    }};
    for (const ScreenRect& candidate : clear) {
        if (!Intersects(candidate, buttons)) return candidate;
    }
    return nearest;
}

ScreenPoint NameViewPlacement(const ScreenRect& screen, const ScreenRect& mainFrame, int width, int gap) {
    int x = mainFrame.right() + gap;
    if (x + width > screen.right()) x = std::max(screen.x, screen.right() - width);
    return {x, std::max(mainFrame.y, screen.y)};
}

}  // namespace kestrin::desk
