#include "desk/argument_text_grammar.h"

namespace kestrin::desk {

std::vector<std::string> SplitArgumentText(std::string_view argumentText) {
    std::vector<std::string> tokens(1);
    bool dotSeen = false;
    for (const char c : argumentText) {
        switch (c) {
            case '.':
                dotSeen = true;
                tokens.back().push_back(c);
                break;
            case ' ':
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
            case '"':
                break;
            default:
                tokens.back().push_back(c);
                break;
        }
    }
    return tokens;
}

}  // namespace kestrin::desk
