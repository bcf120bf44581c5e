#include "jww/header_section.h"

namespace kestrin::jww {

std::int32_t ReadHeader(ByteReader& in, JwwHeader& header) { (void)in; (void)header; return 0; }
void WriteHeader(ByteWriter& out, const JwwHeader& header, std::int32_t version) { (void)out; (void)header; (void)version; }

}  // namespace kestrin::jww
