// Puts the Qt preview window where the window core's PreviewPlacement says: beside the main
// window, below or above it, never over the layer grid nor over the run buttons (Command6 and
// Command7, found among the main window's children by their names).
#pragma once

class QWidget;

namespace kestrin::app {

// Places `preview` (not yet shown) on the main window's screen; the window system's frame is
// taken to be the main window's.
void PlacePreview(QWidget& preview, const QWidget& mainWindow, const QWidget& grid);

// Moves the "名前で指定" view where the window core's NameViewPlacement says, beside `mainWindow`.
void PlaceNameView(QWidget& view, const QWidget& mainWindow);

}  // namespace kestrin::app
