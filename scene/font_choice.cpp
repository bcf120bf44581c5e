/*
 * Turns the font name a drawing holds into a list of families to try in order. The name is trimmed
 * and loses its vertical-writing mark, then its wording picks the substitutes appended after it.
 * Gothic families end the list in every case, so it is never empty, even for a blank name.
 */
#include "scene/font_choice.h"

#include <algorithm>
#include <cctype>

namespace kestrin::scene {
namespace {

bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view part) {
    // The casts matter: std::tolower is undefined for negative values, which bytes of Japanese
    // text can be where char is signed.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

// Blanks around a name: ASCII white space and the ideographic space (U+3000).
std::string_view Trimmed(std::string_view s) {
    constexpr std::string_view kIdeographicSpace = "\u3000";
    const auto ascii = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    // Each pass takes at most one blank from each end, until a pass finds none, so mixed runs of
    // both kinds go too.
    for (bool changed = true; changed && !s.empty();) {
        changed = false;
        if (ascii(s.front())) s.remove_prefix(1), changed = true;
        else if (s.starts_with(kIdeographicSpace)) s.remove_prefix(kIdeographicSpace.size()), changed = true;
        // The front may have taken the last character, and back() on an empty view is undefined.
        if (s.empty()) break;
        if (ascii(s.back())) s.remove_suffix(1), changed = true;
        else if (s.ends_with(kIdeographicSpace)) s.remove_suffix(kIdeographicSpace.size()), changed = true;
    }
    return s;
}

}  // namespace

std::string DrawingFontName(std::string_view fontName) {
    std::string_view name = Trimmed(fontName);
    // Looked for after trimming, so that blanks before the "@" don't hide it.
    if (!name.empty() && name.front() == '@') name.remove_prefix(1);
    return std::string(name);
}

std::vector<std::string> FontFamiliesFor(std::string_view fontName) {
    const std::string name = DrawingFontName(fontName);
    std::vector<std::string> families;
    if (!name.empty()) families.push_back(name);
    const bool mincho = name.find("明朝") != std::string_view::npos || ContainsIgnoringAsciiCase(name, "mincho");
    // "ＭＳ Ｐ明朝" is mincho and proportional, so IPAPMincho comes right after it, and IPAPGothic
    // heads the gothic fonts.
    const bool proportional = name.find("Ｐ") != std::string_view::npos || name.find(" P") != std::string_view::npos;
    if (mincho) {
        for (const char* f : {proportional ? "IPAPMincho" : "IPAMincho", "IPAexMincho", "Noto Serif CJK JP",
                              "Noto Serif JP", "MS Mincho", "Yu Mincho"}) {
            families.emplace_back(f);
        }
    }
    for (const char* f : {proportional ? "IPAPGothic" : "IPAGothic", "IPAexGothic", "Noto Sans CJK JP", "Noto Sans JP",
                          "TakaoGothic", "VL Gothic", "MS Gothic", "Yu Gothic", "Meiryo", "Hiragino Sans"}) {
        families.emplace_back(f);
    }
    return families;
}

}  // namespace kestrin::scene
