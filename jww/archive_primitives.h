// The primitives of the MFC archive that JWW files are written with: counts with an escape to
// 32 bits, length-prefixed strings, class names and class headers.
#pragma once

#include <cstdint>
#include <string_view>

#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "model/jww_string.h"

namespace kestrin::jww {

// A 16-bit word; 0xFFFF says the count follows as a 32-bit value.
std::uint32_t ReadCount(ByteReader& in);
void WriteCount(ByteWriter& out, std::uint32_t count);
std::uint16_t ToCount16(std::uint32_t count);

// Reads a string in either form, keeping its on-disk bytes. The plain form is a length byte, or
// 0xFF and a 16-bit length, or 0xFF, 0xFFFF and a 32-bit length, then that many code page 932
// bytes; the Unicode form puts 0xFF 0xFFFE in front and counts UTF-16 code units.
// Returns false (and fails the reader) when the string does not fit in what is left.
bool ReadString(ByteReader& in, JwwString& out);
// Moves past a string as ReadString reads it, with the same checks, keeping nothing.
bool SkipString(ByteReader& in);
// Writes a string back in the form and with the prefix it was read with.
void WriteString(ByteWriter& out, const JwwString& text);

// A class name inside a class header: a 16-bit length and that many ASCII bytes.
std::string_view ReadClassName(ByteReader& in);
// The new-class tag 0xFFFF, the schema number (the file version), the name's length and bytes.
void WriteClassHeader(ByteWriter& out, std::string_view className, std::int32_t version);

}  // namespace kestrin::jww
