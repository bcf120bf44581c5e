/*
 * Feeds the bytes in pieces to a CNG hash object made for each call and spells the digest in
 * hexadecimal. A failure at any step gives an empty string; once the hash object exists, failures
 * are carried in `ok` past the point where it is destroyed, so that it never leaks.
 */
#include <windows.h>
#include <bcrypt.h>

#include <array>

#include "platform/sha256.h"

namespace kestrin::platform {
namespace {

// NTSTATUS is signed: success and informational codes are zero or above, warnings and errors
// negative.
bool Succeeded(NTSTATUS status) { return status >= 0; }

// The algorithm is opened once for the process; CNG lets one handle serve every thread.
BCRYPT_ALG_HANDLE Sha256Algorithm() {
    // Threads arriving together wait for one initialisation. A failed open is kept too, as null,
    // so every later digest is then empty.
    static const BCRYPT_ALG_HANDLE algorithm = [] {
        BCRYPT_ALG_HANDLE handle = nullptr;
        const bool opened = Succeeded(::BCryptOpenAlgorithmProvider(&handle, BCRYPT_SHA256_ALGORITHM, nullptr, 0));
        return opened ? handle : nullptr;
    }();
    return algorithm;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
    const BCRYPT_ALG_HANDLE algorithm = Sha256Algorithm();
    if (!algorithm) return {};
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!Succeeded(::BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) return {};
    std::array<unsigned char, 32> digest{};
    bool ok = true;
    // BCryptHashData takes at most 4 GiB at a time.
    constexpr std::size_t kPiece = std::size_t{1} << 30;
    // 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB; empty input skips the loop and still gets its
    // digest from BCryptFinishHash.
    for (std::size_t done = 0; ok && done < bytes.size(); done += kPiece) {
        const std::size_t piece = std::min(kPiece, bytes.size() - done);
        ok = Succeeded(::BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + done)),
                                        static_cast<ULONG>(piece), 0));
    }
    ok = ok && Succeeded(::BCryptFinishHash(hash, digest.data(), static_cast<ULONG>(digest.size()), 0));
    ::BCryptDestroyHash(hash);
    if (!ok) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (unsigned char byte : digest) {
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 15]);
    }
    return hex;
}

}  // namespace kestrin::platform
