#include "model/name_pattern.h"

#include "platform/name_folding.h"

namespace kestrin {
namespace {

// The length in bytes of the UTF-8 character that begins at `at`.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

}  // namespace

NamePattern::NamePattern(std::string text) : text_(std::move(text)), folded_(platform::FoldName(text_)) {}

bool NamePattern::matchesFolded(std::string_view foldedName) const {
    return !foldedName.empty() && WildcardMatches(folded_, foldedName);
}

bool WildcardMatches(std::string_view pattern, std::string_view text) {
    // The classic linear walk: on a mismatch, go back to just after the last "*" and let it take
    // one more character of the text.
    std::size_t p = 0, t = 0;
    std::size_t starAt = std::string_view::npos, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starText = t;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            t += CharacterLength(text, t);
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            starText += CharacterLength(text, starText);
            t = starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace kestrin
