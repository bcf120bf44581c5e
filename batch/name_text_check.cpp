#include "batch/name_text_check.h"

#include <array>
#include <string_view>

namespace kestrin::batch {
namespace {

// Windows takes these names, in any letter case and with any extension, for devices. The
// superscript digits (¹ ² ³) count as digits there too.
bool IsDeviceName(std::string_view stem) {
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper;
    for (const char c : stem) upper.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view name : kNames) {
        if (upper == name) return true;
    }
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) return false;
    const std::string_view number = std::string_view(upper).substr(3);
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" ||
           number == "\xC2\xB2" || number == "\xC2\xB3";
}

}  // namespace

std::optional<NameTextFault> NameTextProblem(const SaveSettings& save) {
    if (!save.newName) return std::nullopt;
    const std::string_view text = save.text;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') return NameTextFault::pathSeparator;
        if (std::string_view(":*?\"<>|").find(c) != std::string_view::npos) return NameTextFault::reservedCharacter;
        if (byte < 0x20 || byte == 0x7F) return NameTextFault::controlCharacter;
    }
    if (text.find('~') != std::string_view::npos) return NameTextFault::shortNameTilde;
    if (IsDeviceName(text.substr(0, text.find('.')))) return NameTextFault::deviceName;
    // Any drawing's name will do: the text is what decides whether the name stays plain (on
    // Windows a drive such as "C:" is refused above already).
    if (!IsPlainFileName(OutputFileName("a.jww", save))) return NameTextFault::pathSeparator;
    return std::nullopt;
}

}  // namespace kestrin::batch
