/*
 * Splits one argument string into tokens by one of two grammars. A single double quote anywhere
 * selects the Windows rules for the whole text; otherwise blanks separate only after a dot. Both
 * splitters work in one pass over the bytes and return at least one token, which may be empty.
 */
#include "desk/argument_text_grammar.h"

namespace kestrin::desk {
namespace {

std::vector<std::string> SplitAfterDots(std::string_view argumentText) {
    std::vector<std::string> tokens(1);
    bool dotSeen = false;
    for (const char c : argumentText) {
        switch (c) {
            case '.':
                dotSeen = true;
                tokens.back().push_back(c);
                break;
            case ' ':
                // The dot flag starts afresh with each token: "my plan.jww b.jww" gives "my
                // plan.jww" and "b.jww". A blank at the very end, after a dot, leaves an empty
                // last token.
                if (dotSeen) {
                    tokens.emplace_back();
                    dotSeen = false;
                } else {
                    tokens.back().push_back(c);
                }
                break;
            case '\n':
            case '\r':
            case '\t':
            case '\b':
            case '\0':
                break;
            default:
                tokens.back().push_back(c);
                break;
        }
    }
    return tokens;
}

}  // namespace

std::vector<std::string> SplitAsWindowsDoes(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (true) {
        while (pos < text.size() && isBlank(text[pos])) ++pos;
        if (pos == text.size()) break;
        std::string token;
        // Quotes in a row count together: the first opens (or closes), every third in a row is a
        // literal quote, and a run that leaves two open closes again.
        int quotes = 0;
        // A nonzero `quotes` means quoting is open, where blanks belong to the token. Text that
        // ends inside quotes simply ends the token.
        while (pos < text.size() && !(isBlank(text[pos]) && quotes == 0)) {
            const char c = text[pos];
            if (c == '\\') {
                std::size_t backslashes = 0;
                while (pos < text.size() && text[pos] == '\\') {
                    ++backslashes;
                    ++pos;
                }
                if (pos < text.size() && text[pos] == '"') {
                    // Three backslashes and a quote give one backslash and a literal quote. With
                    // two, one backslash is kept and the quote stays unread, so the next pass
                    // takes it as a switch.
                    token.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        token.push_back('"');
                        ++pos;
                    }
                } else {
                    token.append(backslashes, '\\');
                }
                continue;
            }
            if (c == '"') {
                ++quotes;
                ++pos;
                while (pos < text.size() && text[pos] == '"') {
                    // The count carries over from the opening quote: in "a""b" the doubled quote
                    // brings it to 3, which adds a literal quote and resets it to 0, giving a"b.
                    if (++quotes == 3) {
                        token.push_back('"');
                        quotes = 0;
                    }
                    ++pos;
                }
                if (quotes == 2) quotes = 0;
                continue;
            }
            token.push_back(c);
            ++pos;
        }
        // Pushed even when empty, so a bare "" still yields an argument.
        tokens.push_back(std::move(token));
    }
    if (tokens.empty()) tokens.emplace_back();
    return tokens;
}

std::vector<std::string> SplitArgumentText(std::string_view argumentText) {
    if (argumentText.find('"') != std::string_view::npos) return SplitAsWindowsDoes(argumentText);
    return SplitAfterDots(argumentText);
}

}  // namespace kestrin::desk
