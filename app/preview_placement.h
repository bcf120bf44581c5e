// Where the preview window opens: beside the main window where the screen has room for it, below
// it otherwise, and never over the layer grid, so that the drawing can be watched while the boxes
// are clicked.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace kestrin::app {

// The preview's frame (title bar and borders included) on a screen whose free area is `screen`,
// for a main window whose frame is `mainWindow` and whose layer grid starts at `gridLeft`.
// Tried in turn: right of the main window, left of it, below it, above it, each where the room
// there holds `smallest`; the preview takes up to `wanted` of that room. Where none does, the
// room left of the grid (over the target list); on a screen too small even for that, the
// largest of those rooms. The result always lies on the screen.
QRect PreviewPlacement(const QRect& screen, const QRect& mainWindow, int gridLeft, const QSize& wanted,
                       const QSize& smallest);

// Puts `preview` (not yet shown) where PreviewPlacement says, on the main window's screen; the
// window system's frame is taken to be the main window's.
void PlacePreview(QWidget& preview, const QWidget& mainWindow, const QWidget& grid);

}  // namespace kestrin::app
