// Window core (no toolkit): where the preview window opens, in the screen's pixels: beside the
// main window where the screen has room for it, below or above it otherwise, and never over the
// layer grid, so that the drawing can be watched while the boxes are clicked, nor over the
// buttons "実　行" and "終　了", so that a click meant for them never lands on the preview.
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
// useful at: a main window centred on a 1,600-pixel screen leaves about 310 pixels each side.
inline constexpr ScreenSize kPreviewWantedSize{900, 680};
inline constexpr ScreenSize kPreviewSmallestSize{300, 240};

// The parts of the main window the preview must leave free, in screen pixels.
struct MainWindowPlaces {
    ScreenRect frame;       // the window's frame, title bar and borders included
    int gridLeft = 0;       // where the layer grid starts; the grid reaches the frame's right
    ScreenRect runButtons;  // "実　行" and "終　了" together
};

// The preview's frame (title bar and borders included) on a screen whose free area is `screen`.
// Tried in turn: right of the main window, left of it, below it, above it, each where the room
// there holds `smallest`; the preview takes up to `wanted` of that room. Where none does, the
// room left of the grid and above the run buttons (over the target list); on a screen too small
// even for that, the smallest preview as near to the largest of those rooms as it can be without
// covering the run buttons. The result always lies on the screen.
ScreenRect PreviewPlacement(const ScreenRect& screen, const MainWindowPlaces& mainWindow,
                            ScreenSize wanted = kPreviewWantedSize, ScreenSize smallest = kPreviewSmallestSize);

// Where the "名前で指定" view opens, its frame `width` wide: right of the main window, `gap` from
// it, where the screen has room, else as far right as the screen lets it lie, over the main
// window's right edge; its top level with the main window's, never above the screen's. The top
// left corner of its frame.
struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};
inline constexpr int kNameViewGap = 8;  // between the view and the main window
ScreenPoint NameViewPlacement(const ScreenRect& screen, const ScreenRect& mainFrame, int width, int gap = kNameViewGap);

}  // namespace kestrin::desk
