/*
 * Words the patterns that matched no layer, in Japanese for the window and in English for the
 * command line. Each PatternRef is looked up in the NameSelection with PatternOf, so the two must
 * belong together.
 */
#include "messages/name_patterns.h"

namespace kestrin::messages {

std::string PatternLabel(const NameSelection& names, PatternRef pattern) {
    std::string label = pattern.kind == PatternKind::layer ? "レイヤ名 " : "グループ名 ";
    return label.append(PatternOf(names, pattern).text());
}

std::string UnmatchedPatternsWarning(const NameSelection& names, const std::vector<PatternRef>& unmatched) {
    if (unmatched.empty()) return {};
    std::string text = "次の名前に一致するレイヤは、どの図面にもありませんでした。";
    for (const PatternRef pattern : unmatched) text.append("\n").append(PatternLabel(names, pattern));
    return text;
}

std::string UnmatchedPatternLine(const NameSelection& names, PatternRef pattern) {
    // The kind picks the whole opening, up to the quote that the last append closes after the
    // pattern.
    std::string line = pattern.kind == PatternKind::layer ? "warning: no layer of any drawing has a name matching '"
                                                          : "warning: no layer group of any drawing has a name matching '";
    return line.append(PatternOf(names, pattern).text()).append("'");
}

}  // namespace kestrin::messages
