// The error of a result, for tests that expect a failure: nullopt when the result holds a value,
// so that an unexpected success fails the comparison instead of reaching for an error not there.
#pragma once

#include <optional>

#include "platform/result.h"

namespace kestrin::testing {

template <class T, class E>
std::optional<E> ErrorOf(const Result<T, E>& result) {
    if (result) return std::nullopt;
    return result.error();
}

}  // namespace kestrin::testing
