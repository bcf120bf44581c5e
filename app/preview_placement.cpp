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
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const int gridLeft = grid.mapToGlobal(QPoint(0, 0)).x();
    const desk::ScreenRect placed =
        desk::PreviewPlacement(ScreenRectOf(screen->availableGeometry()), ScreenRectOf(frame), gridLeft);
    preview.setGeometry(QRect(placed.x, placed.y, placed.width, placed.height).marginsRemoved(margins));
}

}  // namespace kestrin::app
