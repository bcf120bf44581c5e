// The user's runtime folder, where the single-instance lock and the hand-over socket live, is
// XDG_RUNTIME_DIR. Where that variable is unset (su, sudo, cron, a bare X session) Qt falls back
// to a folder of the user's own in the temporary folder and says so on the terminal, already while
// the application object is made; the program names that folder itself first, quietly.
#pragma once

namespace kestrin::app {

// Before the QApplication is made: where XDG_RUNTIME_DIR is unset, makes the user's own folder
// in the temporary folder (only the user may enter it) and names it in XDG_RUNTIME_DIR for this
// process. A folder that exists but is not the user's alone is left unnamed (Qt then warns, as it
// should).
void NameRuntimeFolderWhereUnset();

}  // namespace kestrin::app
