// Presets: the settings of a run in a small UTF-8 JSON file (".kestrin") that the command line
// and both windows read and write alike, on Windows and Linux. docs/presets.md describes the
// format for users.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "preset/run_settings.h"

namespace kestrin::preset {

inline constexpr std::string_view kPresetFormatName = "kestrin-preset";
inline constexpr int kPresetVersion = 1;
inline constexpr std::string_view kPresetExtension = ".kestrin";

enum class PresetFailure {
    unreadable,      // the file could not be read
    notJson,         // not UTF-8 JSON (a damaged or cut file)
    notAPreset,      // JSON, but not a Kestrin preset
    unknownVersion,  // a version this program does not know
    badValue,        // a known key holds what it cannot hold
    notWritten,      // the file could not be written
};

struct PresetError {
    PresetFailure what = PresetFailure::notJson;
    std::string detail;  // the key, the parser's words, or the system's
};

struct ReadPreset {
    RunSettings settings;
    // Keys this version does not know, written by a newer one: left aside, and told to the user.
    std::vector<std::string> ignoredKeys;
};

// The settings a preset holds. Nothing but a whole, valid preset is accepted: a file that fails
// gives an error and no settings at all.
Result<ReadPreset, PresetError> ParsePreset(std::string_view bytes);

// The preset of these settings, in the current version, UTF-8, keys in a fixed order.
std::string FormatPreset(const RunSettings& settings);

}  // namespace kestrin::preset
