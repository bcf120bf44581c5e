// Layer and group names in the form in which they are compared. Offices type the same name with
// full-width or half-width letters, digits and katakana, in either case, with leading
// ideographic spaces or spaces inside ("　寸法", "ﾊｯﾁ", "西　面"); folded, these spellings meet.
#pragma once

#include <string>
#include <string_view>

namespace kestrin::platform {

// The folded form of a UTF-8 text, in UTF-8: compatibility normalization (NFKC: full-width
// letters and digits to ASCII, half-width katakana to full-width, the ideographic space to a
// space), then case folding, then every white space character removed. Ill-formed UTF-8 bytes
// become U+FFFD. Linux folds with ICU, Windows with its own NormalizeString and LCMapStringEx;
// both give the same answers for the texts a drawing's names are made of (Japanese, Latin,
// Greek and Cyrillic letters, digits, punctuation). They part only on the few letters whose case
// folding is not their lower case: ICU folds "ß" and "ẞ" to "ss", the final sigma "ς" to "σ",
// "İ" to "i" with a combining dot and the small Cherokee letters to capitals, where Windows'
// lower case leaves them (or, for "ẞ" and "İ", may give "ß" and "i").
std::string FoldName(std::string_view utf8);

}  // namespace kestrin::platform
