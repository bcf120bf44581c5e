/*
 * Connects the preset format to the disk: loading reads the whole file and hands its bytes to
 * ParsePreset, saving formats the settings and hands the text to ReplaceFileSafely, and file
 * errors become a PresetError that keeps their detail.
 */
#include "preset/preset_file.h"

#include "platform/file_access.h"

namespace kestrin::preset {
namespace {

// Far above any preset: a few hundred patterns take a few kilobytes.
constexpr std::size_t kLargestPreset = 1 << 20;

}  // namespace

Result<ReadPreset, PresetError> LoadPresetFile(const std::string& path) {
    std::string bytes;
    const Result<void, platform::FileError> read =
        platform::ReadWholeFile(platform::PathFromUtf8(path), kLargestPreset, bytes);
    if (!read) {
        const platform::FileError& error = read.error();
        // Too large a file is reported as not being a preset, since it could be read but cannot be
        // one.
        return Failure(PresetError{error.what == platform::FileFailure::tooLarge ? PresetFailure::notAPreset
                                                                                 : PresetFailure::unreadable,
                                   error.detail});
    }
    return ParsePreset(bytes);
}

Result<void, PresetError> SavePresetFile(const std::string& path, const RunSettings& settings) {
    const Result<void, platform::FileError> written =
        platform::ReplaceFileSafely(platform::PathFromUtf8(path), FormatPreset(settings));
    if (!written) return Failure(PresetError{PresetFailure::notWritten, written.error().detail});
    return {};
}

}  // namespace kestrin::preset
