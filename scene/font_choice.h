// The font families a drawing's text asks for, in order of preference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrin::scene {

// The name of the drawing's font without blanks around it and without the "@" of its
// vertical-writing form; empty when it names none.
std::string DrawingFontName(std::string_view fontName);

// The drawing's font itself (DrawingFontName), then Japanese fonts
// of the same kind, mincho or gothic, proportional or not, so that Japanese text never falls
// back to a font without kana and kanji. Empty names are left out.
std::vector<std::string> FontFamiliesFor(std::string_view fontName);

}  // namespace kestrin::scene
