// Window core (no toolkit): the white space trimmed off the layer and group names a drawing
// holds. Jw_cad users line names up in its layer list with leading blanks, full-width ones
// included. The rule is Qt's own (QChar::isSpace, as QString::trimmed applies it), written down
// here so that every front-end shows the same names:
//   U+0009–U+000D, U+0020, U+0085, U+00A0, and the separators of the Unicode tables (Zs, Zl, Zp):
//   U+1680, U+2000–U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
// Zero-width characters (U+200B, U+FEFF) and U+180E are not white space.
#pragma once

#include <string>
#include <string_view>

namespace kestrin::desk {

bool IsWhiteSpace(char32_t c);

// `utf8` without the white space at its start and its end. Bytes that are not well-formed UTF-8
// are no white space and stay as they are.
std::string TrimWhiteSpace(std::string_view utf8);

}  // namespace kestrin::desk
