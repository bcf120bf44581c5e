// Name folding with ICU.
#include "platform/name_folding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace kestrin::platform {

std::string FoldName(std::string_view utf8) {
    // ICU functions return at once when the status passed in already holds a failure, so it must
    // start as U_ZERO_ERROR.
    UErrorCode status = U_ZERO_ERROR;
    // ICU owns this shared instance; it must not be deleted.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) return std::string(utf8);  // ICU's data missing: compare as typed
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    icu::UnicodeString normalized = nfkc->normalize(text, status);
    if (U_FAILURE(status)) return std::string(utf8);
    // A full-width "Ａ" is a plain "A" by now and becomes "a" here.
    normalized.foldCase(U_FOLD_CASE_DEFAULT);

    icu::UnicodeString kept;
    // Steps by code point: a character above U+FFFF fills two UTF-16 units, so `at` moves by 2
    // there and by 1 elsewhere.
    for (int32_t at = 0; at < normalized.length();) {
        const UChar32 c = normalized.char32At(at);
        if (!u_isUWhiteSpace(c)) kept.append(c);
        at += U16_LENGTH(c);
    }
    std::string folded;
    kept.toUTF8String(folded);
    return folded;
}

}  // namespace kestrin::platform
