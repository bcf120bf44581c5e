// The JWW versions read and written, and what each adds to the layout of a file. Every rule
// that depends on the version of a file tests one of these.
//   351  the oldest: the object colours are written reduced to the numbers 0-9
//   420  adds the header's extended colour table, extended and named line types, and a
//        dimension's SXF mode, auxiliary lines and points
//   600  adds nothing to the layout
//   700  adds the embedded images after the block definitions
#pragma once

#include <cstdint>

namespace kestrin {

inline constexpr std::int32_t kColorReducedVersion = 351;
inline constexpr std::int32_t kFirstVersionWithExtendedTables = 420;
inline constexpr std::int32_t kFirstVersionWithDimensionParts = 420;
inline constexpr std::int32_t kFirstVersionWithImages = 700;

}  // namespace kestrin
