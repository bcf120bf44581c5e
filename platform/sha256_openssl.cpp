/*
 * Hashes the bytes in one call and spells the digest in hexadecimal; an empty string means that
 * hashing failed.
 */
#include <openssl/evp.h>

#include <array>

#include "platform/sha256.h"

namespace kestrin::platform {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first: 0xA7 gives "a", then "7".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 15]);
    }
    return hex;
}

}  // namespace kestrin::platform
