/*
 * Builds the name and path an entry is written under. The file name is cut from the entry path,
 * changed as the settings ask, then joined to a base folder and, for drawings found in a walk, to
 * their place in the tree. Lengths are counted in characters but cut in bytes, so names in any
 * script stay valid UTF-8.
 */
#include "batch/output_path.h"

#include <filesystem>

#include "platform/file_access.h"

namespace kestrin::batch {
namespace {

// The byte length of the first `count` characters of UTF-8 text.
std::size_t Utf8PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t bytes = 0;
    // Each round takes one leading byte and the continuation bytes (10xxxxxx) after it, so the cut
    // never splits a character.
    for (std::size_t seen = 0; bytes < text.size() && seen < count; ++seen) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
    }
    return bytes;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

constexpr std::size_t kExtensionLength = 4;  // ".jww"

}  // namespace

std::string EntryFileName(std::string_view entryPath) {
    return platform::PathToUtf8(platform::PathFromUtf8(entryPath).filename());
}

std::string OutputFileName(std::string_view fileName, const SaveSettings& settings) {
    if (!settings.newName) return std::string(fileName);
    if (settings.prefix) return settings.text + std::string(fileName);
    const std::size_t length = Utf8Length(fileName);
    // The last four characters are dropped whatever they are: with the suffix "_new", "plan.JWW"
    // has 8 characters, keeps "plan" and becomes "plan_new.jww". A shorter name leaves an empty
    // stem.
    const std::size_t stemLength = length >= kExtensionLength ? length - kExtensionLength : 0;
    return std::string(fileName.substr(0, Utf8PrefixBytes(fileName, stemLength))) + settings.text + ".jww";
}

bool IsPlainFileName(std::string_view name) {
    const std::filesystem::path path = platform::PathFromUtf8(name);
    return !name.empty() && path == path.filename() && name != "." && name != "..";
}

std::string OutputPath(std::string_view entryPath, const SaveSettings& settings) {
    const std::string name = OutputFileName(EntryFileName(entryPath), settings);
    if (settings.folder.empty()) return name;
    return platform::PathToUtf8(platform::PathFromUtf8(settings.folder) / platform::PathFromUtf8(name));
}

std::string OutputPath(const RunEntry& entry, const SaveSettings& settings) {
    if (entry.walkedFolder.empty()) return OutputPath(entry.input, settings);
    // Picks the base folder: for b.jww found in subfolder a of "in", the output is in/a/b.jww when
    // in place, and out/a/b.jww with the output folder "out".
    const bool inPlace = !settings.newName && (settings.folder.empty() || settings.foundDrawingsInPlace);
    const std::string& base = inPlace ? entry.walkedFolder : settings.folder;
    const std::string name = OutputFileName(EntryFileName(entry.input), settings);
    std::filesystem::path path = platform::PathFromUtf8(base);
    if (!entry.treeFolder.empty()) path /= platform::PathFromUtf8(entry.treeFolder);
    return platform::PathToUtf8(path / platform::PathFromUtf8(name));
}

// The empty walkedFolder sends these entries through the OutputPath for plain paths.
std::vector<RunEntry> NamedEntries(const std::vector<std::string>& entries) {
    std::vector<RunEntry> named;
    named.reserve(entries.size());
    for (const std::string& entry : entries) named.push_back({entry, {}, {}});
    return named;
}

}  // namespace kestrin::batch
