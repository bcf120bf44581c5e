// Long texts cut to the room a window has for them, so that a window never grows to fit a path.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace kestrin::app {

// `path` in at most `width` pixels: whole when it fits; otherwise the middle of its folder gives
// way to "…" and the file name stays whole ("/home/user/…/plan.jww"); a file name that does not
// fit alone loses its own middle, keeping its start and its extension. Both separators, "/" and
// "\", end a folder.
QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

}  // namespace kestrin::app
