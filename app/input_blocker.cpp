/*
 * While blocking, filters the events of the whole application and drops user input meant for the
 * owner or its non-modal windows. Other events, such as paints and timers, go through.
 */
#include "app/input_blocker.h"

#include <QApplication>
#include <QEvent>

namespace kestrin::app {
namespace {

// A close request is not in this list, so it still reaches the window.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

}  // namespace

InputBlocker::InputBlocker(QWidget* owner) : QObject(owner), owner_(owner) {}

InputBlocker::~InputBlocker() { setBlocking(false); }

void InputBlocker::setBlocking(bool blocking) {
    // Calls do not nest: one setBlocking(false) ends the blocking however often it was switched
    // on.
    if (blocking == blocking_) return;
    blocking_ = blocking;
    if (blocking) {
        if (qApp) qApp->installEventFilter(this);
    } else {
        if (qApp) qApp->removeEventFilter(this);
    }
}

bool InputBlocker::blocks(QWidget* widget) const {
    QWidget* top = widget->window();
    if (top == owner_) return true;
    // This comes before the walk up the parents, since a modal box owned by the window would
    // otherwise be blocked too.
    if (top->isModal()) return false;
    for (QWidget* w = top->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == owner_) return true;
    }
    return false;
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    // `owner_` turns null when the window is destroyed, and the cast relies on the isWidgetType()
    // test before it.
    if (blocking_ && owner_ && watched->isWidgetType() && IsUserInput(event->type()) &&
        blocks(static_cast<QWidget*>(watched))) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kestrin::app
