// Kestrin's icon for its windows' title bars and the task bar: the one the desktop's icon theme
// has installed (the package puts it into hicolor), or the copy built into the program where the
// theme has none (a build tree, a copy unpacked anywhere).
#pragma once

#include <QIcon>

namespace kestrin::app {

QIcon KestrinIcon();

}  // namespace kestrin::app
