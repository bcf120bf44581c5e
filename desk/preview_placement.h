// Window core (no toolkit): where the preview window opens, in the screen's pixels: beside the
// main window where the screen has room for it, below or above it otherwise, and never over the
// layer grid, so that the drawing can be watched while the boxes are clicked.
#pragma once

namespace kestrin::desk {

// A rectangle of screen pixels by its top left corner and its size.
struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }    // just past the last column
    int bottom() const { return y + height; }  // just past the last row
    bool operator==(const ScreenRect&) const = default;
};

struct ScreenSize {
    int width = 0, height = 0;
};

// The preview is this large where the screen has room, and no smaller than the least size it is
// useful at.
inline constexpr ScreenSize kPreviewWantedSize{900, 680};
inline constexpr ScreenSize kPreviewSmallestSize{480, 320};

// The preview's frame (title bar and borders included) on a screen whose free area is `screen`,
// for a main window whose frame is `mainWindow` and whose layer grid starts at `gridLeft`.
// Tried in turn: right of the main window, left of it, below it, above it, each where the room
// there holds `smallest`; the preview takes up to `wanted` of that room. Where none does, the
// room left of the grid (over the target list); on a screen too small even for that, the
// largest of those rooms. The result always lies on the screen.
ScreenRect PreviewPlacement(const ScreenRect& screen, const ScreenRect& mainWindow, int gridLeft,
                            ScreenSize wanted = kPreviewWantedSize, ScreenSize smallest = kPreviewSmallestSize);

}  // namespace kestrin::desk
