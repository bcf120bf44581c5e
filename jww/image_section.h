// The embedded-image section of version 700 drawings: the image files the drawing shows,
// stored whole. Images stored gzip-compressed (names ending in ".gz") are inflated in memory;
// every image is written back uncompressed, under its name without ".gz" (but for a name that
// would still end in ".gz", which keeps its name and is compressed again).
#pragma once

#include <cstddef>
#include <string>

#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "jww/drawing_error.h"
#include "model/jww_data.h"
#include "platform/memory_budget.h"

namespace kestrin::jww {

// The most that all images of one drawing may inflate to.
inline constexpr std::size_t kMaxInflatedImageBytes = std::size_t{1} << 30;
// The smallest an image entry can be on disk: an empty name and a size.
inline constexpr std::size_t kSmallestImageEntryBytes = 5;

// Reads the section into the store's images; a failure is `imageSection` (at the count or at
// the entry that does not fit) or `damagedImage` (at the entry, naming the image). Before any
// image is made in memory, the bytes of all of them are taken from `memory` where one is given.
Result<void, DrawingError> ReadImageSection(ByteReader& in, JwwEntityStore& store,
                                            platform::MemoryShare* memory = nullptr);

void WriteImageSection(ByteWriter& out, const JwwEntityStore& store);

}  // namespace kestrin::jww
