// Where the program's standard output goes.
#pragma once

namespace kestrin::platform {

// True when standard output is a pipe whose reading end has been closed (`kestrin-cli info … |
// head`): what is still written there has no reader, which is no fault of the program's.
bool StandardOutputReaderGone();

}  // namespace kestrin::platform
