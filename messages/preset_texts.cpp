/*
 * Words the errors of loading and saving presets, and the note on keys that were ignored. Each
 * load error ends with the same assurance that the settings are unchanged.
 */
#include "messages/preset_texts.h"

namespace kestrin::messages {
namespace {

// An empty detail leaves the text without parentheses.
std::string WithDetail(std::string text, const std::string& detail) {
    if (!detail.empty()) text.append("（").append(detail).append("）");
    return text;
}

}  // namespace

std::string PresetErrorMessage(const std::string& path, const preset::PresetError& error) {
    using preset::PresetFailure;
    constexpr const char* kNothingChanged = "\n設定は変更されていません。";
    switch (error.what) {
        case PresetFailure::unreadable:
            return WithDetail("設定ファイルを読み込めません：" + path, error.detail) + kNothingChanged;
        case PresetFailure::notJson: return "設定ファイルが壊れています：" + path + kNothingChanged;
        case PresetFailure::notAPreset: return "Kestrinの設定ファイルではありません：" + path + kNothingChanged;
        case PresetFailure::unknownVersion:
            // "版 " is put in front only when there is a detail; otherwise the parentheses would
            // hold a label without a version.
            return WithDetail("この版のKestrinでは読めない設定ファイルです：" + path, error.detail.empty() ? "" : "版 " + error.detail) +
                   kNothingChanged;
        case PresetFailure::badValue:
            return "設定ファイルの「" + error.detail + "」が正しくありません：" + path + kNothingChanged;
        // A failed save changes no settings to begin with, so the closing assurance is left out.
        case PresetFailure::notWritten: return WithDetail("設定ファイルを保存できません：" + path, error.detail);
    }
    return {};
}

std::string IgnoredKeysNote(const std::string& path, const std::vector<std::string>& keys) {
    if (keys.empty()) return {};
    std::string text = "設定ファイルの次の項目は、この版では使われません：";
    // The separator goes before every key but the first, as in "a、b".
    for (std::size_t i = 0; i < keys.size(); ++i) text.append(i ? "、" : "").append(keys[i]);
    return text.append("（").append(path).append("）");
}

}  // namespace kestrin::messages
