// The header section: every field after the memo, in file order, under the version rule that
// rows of the extended colour and line type tables exist from version 420 on.
#pragma once

#include <cstdint>

#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "model/jww_header.h"

namespace kestrin::jww {

// Reads the fields that follow the memo into `header`, whose version has just been read.
// Returns 0 when every field was read, else the file position where the field that could not be
// read begins (> 0): the data ends inside it, or a string's length runs past the data. Fields
// before it keep their new values, the others their previous ones.
std::int32_t ReadHeader(ByteReader& in, JwwHeader& header);

// Writes the whole section from the signature on; `version` is written in place of the
// header's own and decides which fields are written.
void WriteHeader(ByteWriter& out, const JwwHeader& header, std::int32_t version);

}  // namespace kestrin::jww
