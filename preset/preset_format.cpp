/*
 * Turns the JSON text of a preset into run settings and back. ParsePreset checks the format name
 * and then the version before it reads any setting, and the first unfit value ends it with a
 * PresetError that names the key. Lists pass through Strings and then through the layer item
 * helpers or Patterns, while SaveOf gathers the "save" object and the output folder. FormatPreset
 * writes the keys that ParsePreset reads, so the two have to change together.
 */
#include "preset/preset_format.h"

#include <nlohmann/json.hpp>

#include "preset/layer_items.h"

namespace kestrin::preset {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kModePrefix = "prefix", kModeSuffix = "suffix", kModeSameName = "same-name";

Failure<PresetError> Bad(std::string detail) { return Failure(PresetError{PresetFailure::badValue, std::move(detail)}); }

// The strings of an array member; nullopt when it holds anything else. A missing member is empty.
std::optional<std::vector<std::string>> Strings(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::vector<std::string>{};
    if (!found->is_array()) return std::nullopt;
    std::vector<std::string> strings;
    for (const Json& item : *found) {
        if (!item.is_string()) return std::nullopt;
        strings.push_back(item.get<std::string>());
    }
    return strings;
}

// The patterns of a list; nullopt when one of them could match no name.
std::optional<std::vector<NamePattern>> Patterns(const std::vector<std::string>& texts) {
    std::vector<NamePattern> patterns;
    for (const std::string& text : texts) {
        NamePattern pattern(text);
        if (pattern.isEmpty()) return std::nullopt;
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

Result<batch::SaveSettings, PresetError> SaveOf(const Json& preset) {
    batch::SaveSettings save;
    const auto found = preset.find("save");
    // Each member is optional: one that is missing leaves the default of SaveSettings, while one
    // of the wrong type fails the whole preset.
    if (found != preset.end()) {
        if (!found->is_object()) return Bad("save");
        const auto mode = found->find("mode");
        if (mode != found->end()) {
            if (!mode->is_string()) return Bad("save.mode");
            const std::string text = mode->get<std::string>();
            if (text != kModePrefix && text != kModeSuffix && text != kModeSameName) return Bad("save.mode");
            // The mode becomes two flags: "prefix" sets both, "suffix" sets only newName, and
            // "same-name" sets only prefix, which FormatPreset does not look at when newName is
            // off.
            save.newName = text != kModeSameName;
            save.prefix = text != kModeSuffix;
        }
        const auto text = found->find("text");
        if (text != found->end()) {
            if (!text->is_string()) return Bad("save.text");
            save.text = text->get<std::string>();
        }
        const auto backup = found->find("backup");
        if (backup != found->end()) {
            if (!backup->is_boolean()) return Bad("save.backup");
            save.backup = backup->get<bool>();
        }
    }
    const auto folder = preset.find("outputFolder");
    if (folder != preset.end()) {
        if (!folder->is_string()) return Bad("outputFolder");
        save.folder = folder->get<std::string>();
    }
    return save;
}

}  // namespace

Result<ReadPreset, PresetError> ParsePreset(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());  // as Notepad saves
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const Json preset = Json::parse(bytes, nullptr, false);
    if (preset.is_discarded()) return Failure(PresetError{PresetFailure::notJson, {}});
    const auto format = preset.is_object() ? preset.find("format") : preset.end();
    // The order of the tests matters: the iterator may be dereferenced only once the value is
    // known to be an object that has the key.
    if (!preset.is_object() || format == preset.end() || *format != kPresetFormatName) {
        return Failure(PresetError{PresetFailure::notAPreset, {}});
    }
    const auto version = preset.find("version");
    // The version must be a JSON integer, so a quoted number or one with a decimal point is
    // refused even if its value matches. The detail carries the value as JSON text, or is empty
    // when the key is missing.
    if (version == preset.end() || !version->is_number_integer() || *version != kPresetVersion) {
        return Failure(PresetError{PresetFailure::unknownVersion, version == preset.end() ? "" : version->dump()});
    }

    ReadPreset read;
    RunSettings& settings = read.settings;
    const auto layers = Strings(preset, "layers");
    if (!layers) return Bad("layers");
    for (const std::string& item : *layers) {
        if (!MarkLayerItem(item, settings.boxes)) return Bad("layers: " + item);
    }
    const auto exempt = Strings(preset, "exempt");
    if (!exempt) return Bad("exempt");
    for (const std::string& name : *exempt) {
        const std::optional<ExcludeOption> option = ExemptionOfName(name);
        if (!option) return Bad("exempt: " + name);
        settings.boxes.option[*option] = true;
    }
    // Both lists go through the same steps, each key paired with the vector it fills. A missing
    // key gives an empty list; a wrong type and an empty pattern are both reported under the key
    // alone.
    for (auto [key, patterns] : {std::pair{"layerNames", &settings.names.layerPatterns},
                                 std::pair{"groupNames", &settings.names.groupPatterns}}) {
        const auto texts = Strings(preset, key);
        std::optional<std::vector<NamePattern>> parsed = texts ? Patterns(*texts) : std::nullopt;
        if (!parsed) return Bad(key);
        *patterns = std::move(*parsed);
    }
    Result<batch::SaveSettings, PresetError> save = SaveOf(preset);
    if (!save) return Failure(save.error());
    settings.save = std::move(save).value();

    static constexpr std::string_view kKnownKeys[] = {"format", "version", "layers", "layerNames", "groupNames",
                                                      "exempt", "save", "outputFolder"};
    // Unknown keys do not fail the preset but are passed back to the caller. Only the top level is
    // looked at, and a new key has to join kKnownKeys or it will be listed as ignored although it
    // was read.
    for (const auto& [key, value] : preset.items()) {
        if (std::find(std::begin(kKnownKeys), std::end(kKnownKeys), key) == std::end(kKnownKeys)) {
            read.ignoredKeys.push_back(key);
        }
    }
    return read;
}

std::string FormatPreset(const RunSettings& settings) {
    auto patternTexts = [](const std::vector<NamePattern>& patterns) {
        std::vector<std::string> texts;
        for (const NamePattern& pattern : patterns) texts.push_back(pattern.text());
        return texts;
    };
    const RunSettings& s = settings;
    // The newName flag is tested first, so prefix counts only when the file gets a new name.
    const std::string_view mode = !s.save.newName ? kModeSameName : s.save.prefix ? kModePrefix : kModeSuffix;
    // The ordered type keeps the keys in the order written here, where the plain one would sort
    // them by name. Empty lists are still written, as [].
    nlohmann::ordered_json preset = {
        {"format", kPresetFormatName},
        {"version", kPresetVersion},
        {"layers", LayerItems(s.boxes)},
        {"layerNames", patternTexts(s.names.layerPatterns)},
        {"groupNames", patternTexts(s.names.groupPatterns)},
        {"exempt", ExemptionNames(s.boxes)},
        {"save", {{"mode", mode}, {"text", s.save.text}}},
    };
    // Written only when on, so that the files of runs without backups read as before.
    if (s.save.backup) preset["save"]["backup"] = true;
    // Left out when empty; SaveOf then keeps the default folder on reading.
    if (!s.save.folder.empty()) preset["outputFolder"] = s.save.folder;
    // Text that is not UTF-8 (a name typed in another code page) is written with replacements
    // rather than not at all.
    return preset.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace kestrin::preset
