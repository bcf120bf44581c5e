// A new name must be a plain file name in the output folder on every system a drawing may be
// written on, Windows included: a prefix or suffix that holds a path separator (or a drive such
// as "C:") would lead the outputs somewhere else, and one that Windows reads otherwise than as
// typed could name another file or a device. Such settings are refused before any file is read,
// like the other settings that cannot work, on every system alike.
#pragma once

#include <optional>

#include "batch/output_path.h"

namespace kestrin::batch {

// Why a prefix or suffix cannot make the names of the outputs.
enum class NameTextFault {
    pathSeparator,      // "\" or "/": the output would go into another folder
    reservedCharacter,  // one of : * ? " < > |, which Windows file names cannot hold
    controlCharacter,   // a tab, a line break or another control character
    shortNameTilde,     // "~": "NEW_AB~1.jww" can be the short (8.3) alias of another file
    deviceName,         // CON, PRN, AUX, NUL, COM1 … LPT9: Windows opens the device, not a file
};

// The fault of the settings' prefix or suffix, or nullopt when they save under the same name or
// the text makes plain names. The user is told messages::NameTextRefusalMessage.
std::optional<NameTextFault> NameTextProblem(const SaveSettings& save);

}  // namespace kestrin::batch
