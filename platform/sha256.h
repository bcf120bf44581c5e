// The SHA-256 digest of bytes, from the system's cryptographic library (OpenSSL's libcrypto, or
// Windows' CNG): what a run's report records of each file it wrote, and what undo checks.
#pragma once

#include <string>
#include <string_view>

namespace kestrin::platform {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace kestrin::platform
