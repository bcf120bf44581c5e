// How the progress bar shows the file in work: a long name is cut and ends in "...".
#pragma once

#include <string>

namespace kestrin::cli {

// Cut at a character's start, never inside one: Japanese names are three bytes a character in
// UTF-8, and half a character shows as rubbish on the terminal.
inline std::string ShortenedForProgress(std::string name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) return name;
    std::size_t cut = maxBytes > 3 ? maxBytes - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
    return name + "...";
}

}  // namespace kestrin::cli
