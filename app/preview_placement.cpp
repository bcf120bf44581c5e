/*
 * Turns Qt's window and button positions into plain screen rectangles, lets the window core choose
 * a place from them, and applies the answer to the preview or the name view.
 */
#include "app/preview_placement.h"

#include <QScreen>
#include <QWidget>

#include "desk/preview_placement.h"

namespace kestrin::app {
namespace {

desk::ScreenRect ScreenRectOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

void PlacePreview(QWidget& preview, const QWidget& mainWindow, const QWidget& grid) {
    const QScreen* screen = mainWindow.screen();
    if (screen == nullptr) {
        preview.resize(desk::kPreviewWantedSize.width, desk::kPreviewWantedSize.height);
        return;
    }
    const QRect frame = mainWindow.frameGeometry();
    const QRect client = mainWindow.geometry();
    // Both right edges are inclusive, so their difference is the frame's true width: 907 less 899
    // gives 8.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    desk::MainWindowPlaces places{ScreenRectOf(frame), grid.mapToGlobal(QPoint(0, 0)).x(), {}};
    // Starts null, which a union ignores: with one button found the result is that button, with
    // none it stays 0 by 0.
    QRect runButtons;
    for (const char* name : {"Command6", "Command7"}) {
        if (const auto* button = mainWindow.findChild<const QWidget*>(QLatin1String(name))) {
            runButtons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        }
    }
    places.runButtons = ScreenRectOf(runButtons);
    const desk::ScreenRect placed = desk::PreviewPlacement(ScreenRectOf(screen->availableGeometry()), places);
    // setGeometry() leaves the frame out, so its margins come off: 600 wide with 8 on both sides
    // leaves 584.
    preview.setGeometry(QRect(placed.x, placed.y, placed.width, placed.height).marginsRemoved(margins));
}

void PlaceNameView(QWidget& view, const QWidget& mainWindow) {
    const QScreen* screen = mainWindow.screen();
    const QRect owner = mainWindow.frameGeometry();
    const desk::ScreenRect room = screen != nullptr ? ScreenRectOf(screen->availableGeometry())
                                                    : desk::ScreenRect{owner.x(), owner.y(), 4096, 4096};
    const desk::ScreenPoint placed = desk::NameViewPlacement(room, ScreenRectOf(owner), view.frameGeometry().width());
    // Unlike setGeometry(), move() places the frame's corner.
    view.move(placed.x, placed.y);
}

}  // namespace kestrin::app
