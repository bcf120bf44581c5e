#include "app/preview_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace kestrin::app {
namespace {

// Between the preview and the main window.
constexpr int kGap = 4;
// The preview's size when the screen has room for it, and the least it is useful at.
constexpr QSize kWantedSize(900, 680);
constexpr QSize kSmallestSize(480, 320);

bool Holds(const QRect& room, const QSize& size) {
    return room.width() >= size.width() && room.height() >= size.height();
}

// A rectangle of `size` inside `room`, as near to `near` (its top left) as the room allows.
QRect PlaceIn(const QRect& room, const QSize& size, QPoint near) {
    const QSize fitted = size.boundedTo(room.size());
    const int x = std::clamp(near.x(), room.left(), room.left() + room.width() - fitted.width());
    const int y = std::clamp(near.y(), room.top(), room.top() + room.height() - fitted.height());
    return {QPoint(x, y), fitted};
}

}  // namespace

QRect PreviewPlacement(const QRect& screen, const QRect& mainWindow, int gridLeft, const QSize& wanted,
                       const QSize& smallest) {
    const int mainRight = mainWindow.left() + mainWindow.width();
    const int mainBottom = mainWindow.top() + mainWindow.height();
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    const QSize size = wanted.boundedTo(screen.size());

    struct Side {
        QRect room;
        QPoint near;  // where the preview's top left would touch the main window
    };
    const QRect right(mainRight + kGap, screen.top(), screenRight - mainRight - kGap, screen.height());
    const QRect left(screen.left(), screen.top(), mainWindow.left() - kGap - screen.left(), screen.height());
    const QRect below(screen.left(), mainBottom + kGap, screen.width(), screenBottom - mainBottom - kGap);
    const QRect above(screen.left(), screen.top(), screen.width(), mainWindow.top() - kGap - screen.top());
    const std::array<Side, 4> sides = {{
        {right, QPoint(right.left(), mainWindow.top())},
        {left, QPoint(left.left() + left.width() - size.width(), mainWindow.top())},
        {below, QPoint(mainWindow.left(), below.top())},
        {above, QPoint(mainWindow.left(), above.top() + above.height() - size.height())},
    }};
    for (const Side& side : sides) {
        if (Holds(side.room, smallest)) return PlaceIn(side.room, size, side.near);
    }
    const QRect besideGrid(screen.left(), screen.top(), gridLeft - kGap - screen.left(), screen.height());
    if (Holds(besideGrid, smallest)) {
        return PlaceIn(besideGrid, size, QPoint(besideGrid.left() + besideGrid.width() - size.width(), mainWindow.top()));
    }
    // A screen too small for the smallest preview anywhere: the smallest preview, as near to the
    // largest room as the screen allows.
    const auto area = [](const QRect& r) { return std::max(0, r.width()) * std::max(0, r.height()); };
    QRect largest = besideGrid;
    for (const Side& side : sides) {
        if (area(side.room) > area(largest)) largest = side.room;
    }
    const QSize least = size.boundedTo(largest.size()).expandedTo(smallest).boundedTo(screen.size());
    return PlaceIn(screen, least, largest.topLeft());
}

void PlacePreview(QWidget& preview, const QWidget& mainWindow, const QWidget& grid) {
    const QScreen* screen = mainWindow.screen();
    if (screen == nullptr) {
        preview.resize(kWantedSize);
        return;
    }
    const QRect frame = mainWindow.frameGeometry();
    const QRect client = mainWindow.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const int gridLeft = grid.mapToGlobal(QPoint(0, 0)).x();
    const QRect placed = PreviewPlacement(screen->availableGeometry(), frame, gridLeft, kWantedSize, kSmallestSize);
    preview.setGeometry(placed.marginsRemoved(margins));
}

}  // namespace kestrin::app
