// The target list on standard output, to check from outside the program what it listed, for a
// window with no screen (tests, an installed program checked offscreen): with KESTRIN_PRINT_LIST
// set to anything but empty, the program prints the list "List1" each time entries have been
// added to it (the command line's at start, a drop, a second copy's), its entries one a line,
// then an empty line.
#pragma once

class QWidget;

namespace kestrin::app {

// Does nothing unless KESTRIN_PRINT_LIST is set and `window` has a list "List1".
void EchoTargetListFromEnvironment(QWidget& window);

}  // namespace kestrin::app
