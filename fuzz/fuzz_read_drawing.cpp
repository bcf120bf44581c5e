// A whole drawing read from a buffer: any bytes give a result, never a crash; a failure lies
// inside the data and its code belongs to the section the reader stopped in.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "jww/jww_file.h"
#include "messages/read_failure.h"
#include "model/store_operations.h"

using namespace kestrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    JwwData drawing;
    ResetDrawing(drawing);
    jww::ArchiveTagState tags;
    const jww::ReadResult result = jww::ReadJwwBytes(bytes, drawing, tags);
    if (result) {
        KESTRIN_FUZZ_CHECK(size >= 12);
        KESTRIN_FUZZ_CHECK(result.value() <= size);
        return 0;
    }
    const jww::DrawingError& error = result.error();
    KESTRIN_FUZZ_CHECK(error.offset <= size);
    const std::int32_t code = messages::ReadFailureCode(error);
    if (size < 12) KESTRIN_FUZZ_CHECK(code == -1);
    if (code > 0) KESTRIN_FUZZ_CHECK(static_cast<std::size_t>(code) <= size);
    KESTRIN_FUZZ_CHECK(code != 0);
    KESTRIN_FUZZ_CHECK(!messages::ReadFailureMessage(error).empty());
    return 0;
}
