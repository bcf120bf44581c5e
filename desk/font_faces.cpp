/*
 * Builds each list of font faces once, at the first call of its function, and returns a reference
 * to that same list from then on; the names are views of string literals, so no text is copied.
 */
#include "desk/font_faces.h"

namespace kestrin::desk {

const std::vector<FaceNames>& JapaneseUiFaces() {
    static const std::vector<FaceNames> faces = {
        {"Meiryo UI"},
        {"Yu Gothic UI"},
        {"MS UI Gothic"},
        {"Noto Sans CJK JP"},
        {"IPAPGothic", "IPA Pゴシック"},
        {"IPAexGothic", "IPAexゴシック"},
        {"VL PGothic", "VL Pゴシック"},
        {"TakaoPGothic", "Takao Pゴシック"},
    };
    return faces;
}

const std::vector<FaceNames>& NarrowFigureFaces() {
    static const std::vector<FaceNames> faces = {
        {"MS Gothic", "ＭＳ ゴシック"},
        {"IPAGothic", "IPAゴシック"},
        {"Noto Sans Mono CJK JP"},
    };
    return faces;
}

}  // namespace kestrin::desk
