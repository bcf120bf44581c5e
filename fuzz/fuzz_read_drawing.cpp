// A whole drawing read from a buffer: any bytes give a result code, never a crash, and the code
// belongs to the section the reader stopped in.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"

using namespace kestrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    JwwData drawing;
    ResetDrawing(drawing);
    jww::ArchiveTagState tags;
    const jww::ReadResult result = jww::ReadJwwBytes(bytes, drawing, tags);
    if (size < 12) KESTRIN_FUZZ_CHECK(result.code == jww::kNotJwwFile);
    if (result.code > 0) KESTRIN_FUZZ_CHECK(static_cast<std::size_t>(result.code) <= size);
    if (result.code == jww::kReadOk) {
        KESTRIN_FUZZ_CHECK(result.message.empty());
        KESTRIN_FUZZ_CHECK(result.bytesRead <= size);
    } else {
        KESTRIN_FUZZ_CHECK(!result.message.empty());
    }
    return 0;
}
