// The header section: every field after the memo, in file order, under the version rule that
// rows of the extended colour and line type tables exist from version 420 on.
#pragma once

#include <cstdint>

#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "jww/drawing_error.h"
#include "model/jww_header.h"

namespace kestrin::jww {

// Reads the fields that follow the memo into `header`, whose version has just been read. A
// failure is `header`, at the file position where the field that could not be read begins: the
// data ends inside it, or a string's length runs past the data (a reader that has failed already,
// in the memo, gives the position where it failed). Fields before it keep their new values, the
// others their previous ones.
Result<void, DrawingError> ReadHeader(ByteReader& in, JwwHeader& header);

// Writes the whole section from the signature on; `version` is written in place of the
// header's own and decides which fields are written.
void WriteHeader(ByteWriter& out, const JwwHeader& header, std::int32_t version);

}  // namespace kestrin::jww
