// A new name stays in the output folder: a prefix or suffix holding a path separator (or, on
// Windows, a drive such as "C:") would lead the outputs somewhere else. Such settings are refused
// before any file is read, like the other settings that cannot work.
#pragma once

#include "batch/output_path.h"

namespace kestrin::batch {

// True when the settings save under a new name whose prefix or suffix makes no plain file name.
// The user is told messages::NameTextHoldsPathMessage.
bool NameTextHoldsPath(const SaveSettings& save);

}  // namespace kestrin::batch
