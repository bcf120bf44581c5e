// Window core (no toolkit): the Japanese font faces both windows prefer, by every name a system's
// font list may give them (fontconfig lists a face by its Japanese name under a Japanese locale,
// "IPA Pゴシック", and by its English one otherwise, "IPAPGothic"; Japanese Windows does the same
// for its own faces). Each front-end takes the first one installed.
#pragma once

#include <string_view>
#include <vector>

namespace kestrin::desk {

// One face: its names (UTF-8), the English one first.
using FaceNames = std::vector<std::string_view>;

// The proportional Japanese user-interface faces, best first: Windows', then the Linux desktops'.
// Their monospaced siblings (MS Gothic, IPAGothic) would make "0 Group" and the group names too
// wide for the layer grid.
const std::vector<FaceNames>& JapaneseUiFaces();

// Japanese gothic faces whose figures are half-width: the narrowest figures at a given height,
// for the layer boxes' counts.
const std::vector<FaceNames>& NarrowFigureFaces();

}  // namespace kestrin::desk
