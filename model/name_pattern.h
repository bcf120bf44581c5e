// A pattern for layer or group names: "寸法", "*注記*", "TITLE?". Pattern and name are compared
// folded (platform/name_folding.h), so width, case and white space do not matter; "*" stands for
// any run of characters, "?" for exactly one, counted in characters, not bytes.
#pragma once

#include <string>
#include <string_view>

namespace kestrin {

class NamePattern {
public:
    // The pattern as the user wrote it. Folding makes the full-width "＊" and "？" wildcards too.
    explicit NamePattern(std::string text);

    const std::string& text() const { return text_; }
    const std::string& folded() const { return folded_; }
    // True when folding leaves nothing: such a pattern could only match names without a name.
    bool isEmpty() const { return folded_.empty(); }

    // Whether a name, given in its folded form, matches. A name that folds to nothing (no name,
    // or white space only) never matches.
    bool matchesFolded(std::string_view foldedName) const;

    bool operator==(const NamePattern& other) const { return text_ == other.text_; }

private:
    std::string text_;
    std::string folded_;
};

// Whether `text` matches `pattern` with "*" and "?" as wildcards, both UTF-8; "?" takes one whole
// character. Both are expected well-formed, as folding leaves them.
bool WildcardMatches(std::string_view pattern, std::string_view text);

}  // namespace kestrin
