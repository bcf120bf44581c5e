// A picture of the window as it starts, to check an installed program without a screen: with
// KESTRIN_SNAPSHOT naming a file, the program saves the window to that PNG once it is shown,
// prints the target list's entries on standard output, one a line, and ends.
#pragma once

#include <QString>

class QWidget;

namespace kestrin::app {

// The file KESTRIN_SNAPSHOT names; empty when the variable is unset or empty.
QString SnapshotPathFromEnvironment();

// Does nothing for an empty path. Otherwise, once the event loop runs: saves the window to `path`,
// prints the entries of its list "List1" and ends the event loop with 0, or with 1 when the
// picture could not be saved.
void TakeSnapshotWhenShown(QWidget& window, const QString& path);

}  // namespace kestrin::app
