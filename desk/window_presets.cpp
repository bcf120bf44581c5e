/*
 * Gathers the window's state into one settings value, stores such a value under a fixed name in
 * the user's folder, and picks a preset out of the start arguments. Writing is left to the preset
 * library, whose error type also carries a failure to make the folder.
 */
#include "desk/window_presets.h"

#include <algorithm>
#include <system_error>

#include "platform/file_access.h"

namespace kestrin::desk {
namespace {

// Only `text` is folded, and only A–Z, so `ending` must be given in lower case: "A.KESTRIN"
// matches ".kestrin", but nothing in capitals would match ".KESTRIN". The size test keeps the
// start iterator inside `text`.
bool EndsWithNoCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char wanted, char c) { return c == wanted || (c >= 'A' && c <= 'Z' && c - 'A' + 'a' == wanted); });
}

}  // namespace

preset::RunSettings SettingsOfWindow(const SelectionBoxes& boxes, const batch::SaveSettings& save,
                                     const NameChoice& names, const std::vector<NamePattern>& groupPatterns) {
    preset::RunSettings settings;
    settings.boxes = boxes;
    settings.save = save;
    settings.names.layerPatterns = names.checkedPatterns();
    settings.names.groupPatterns = groupPatterns;
    return settings;
}

std::filesystem::path LastRunSettingsFile(const std::filesystem::path& userSettingsFolder) {
    return userSettingsFolder / "last-run.kestrin";
}

Result<void, preset::PresetError> KeepLastRunSettings(const std::filesystem::path& userSettingsFolder,
                                                      const preset::RunSettings& settings) {
    std::error_code error;
    std::filesystem::create_directories(userSettingsFolder, error);
    // The error code is tested, not the returned bool, which is also false when the folder already
    // exists.
    if (error) return Failure(preset::PresetError{preset::PresetFailure::notWritten, error.message()});
    return preset::SavePresetFile(platform::PathToUtf8(LastRunSettingsFile(userSettingsFolder)), settings);
}

std::optional<std::string> PresetAmongArguments(const std::vector<std::string>& tokens) {
    for (const std::string& token : tokens) {
        if (EndsWithNoCase(token, preset::kPresetExtension)) return token;
    }
    return std::nullopt;
}

}  // namespace kestrin::desk
