// Read, filter, write, as a run does it: a drawing that reads is filtered with a layer selection
// drawn from the input's own bytes, written in its version, and the written bytes must read again
// whole and hold what was written. The unfiltered drawing must survive the same trip. The copy
// of the kept objects from the stored bytes must give the filtered drawing's bytes wherever it is
// taken, and never be taken for bytes that do not read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "jww/jww_file.h"
#include "jww/kept_objects_copy.h"
#include "model/layer_filter.h"
#include "model/store_operations.h"

using namespace kestrin;

namespace {

// A selection that differs from input to input but is the same for the same input.
LayerSelection SelectionOf(std::string_view bytes) {
    std::uint64_t state = 1469598103934665603ull;
    for (unsigned char c : bytes.substr(0, 4096)) state = (state ^ c) * 1099511628211ull;
    auto next = [&state] {
        state += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    LayerSelection selection;
    for (std::size_t i = 0; i < selection.selected.size(); i += 64) {
        const std::uint64_t bits = next();
        for (std::size_t k = 0; k < 64; ++k) selection.selected[i + k] = static_cast<std::int16_t>((bits >> k) & 1);
    }
    const std::uint64_t options = next();
    for (int k = 0; k < kExcludeOptionCount; ++k) selection.excludeOptions[k] = static_cast<std::int16_t>((options >> k) & 1);
    selection.exclusionMode = ((options >> 8) & 1) != 0;
    return selection;
}

// Writes `drawing` in its own version and reads it back; the copy read must match it in its counts.
void CheckWritesAndReadsBack(JwwData& drawing) {
    const std::int32_t version = drawing.header.version;
    jww::ArchiveTagState writeTags;
    const std::string written = jww::EncodeJwwDrawing(drawing, version, writeTags);
    JwwData reread;
    ResetDrawing(reread);
    jww::ArchiveTagState readTags;
    const jww::ReadResult result = jww::ReadJwwBytes(written, reread, readTags);
    if (!result) {
        std::fprintf(stderr, "the written drawing does not read: failure %d at byte %zu\n",
                     static_cast<int>(result.error().what), result.error().offset);
    }
    KESTRIN_FUZZ_CHECK(result.ok());
    KESTRIN_FUZZ_CHECK(result.value() == written.size());
    KESTRIN_FUZZ_CHECK(reread.header.version == version);
    KESTRIN_FUZZ_CHECK(reread.store.entities.drawOrder.upperBound() == drawing.store.entities.drawOrder.upperBound());
    KESTRIN_FUZZ_CHECK(reread.store.blockDefinitions.upperBound() == drawing.store.blockDefinitions.upperBound());
    KESTRIN_FUZZ_CHECK(reread.store.images.upperBound() == drawing.store.images.upperBound());
    for (std::int32_t i = 1; i <= drawing.store.images.upperBound(); ++i) {
        KESTRIN_FUZZ_CHECK(reread.store.images[i].data == drawing.store.images[i].data);
    }
}

// `read` and `filtered` are the drawing as read and filtered, or null where the bytes do not read.
void CheckKeptObjectsCopy(std::string_view bytes, const LayerSelection& selection, const JwwData* read,
                          const JwwData* filtered, const FilterReport& report) {
    JwwHeader header;
    const Result<std::size_t, jww::DrawingError> headerEnd = jww::ReadJwwHeaderBytes(bytes, header);
    if (!headerEnd) {
        KESTRIN_FUZZ_CHECK(read == nullptr);
        return;
    }
    jww::ArchiveTagState readTags, writeTags;
    std::string copied;
    jww::KeptObjectsCopy copy;
    const bool taken =
        jww::CopyKeptObjects(bytes, headerEnd.value(), header, selection, readTags, writeTags, copied, copy);
    if (read == nullptr) {
        KESTRIN_FUZZ_CHECK(!taken);
        return;
    }
    KESTRIN_FUZZ_CHECK(taken == (read->header.version != 351 && read->store.images.upperBound() == 0));
    if (!taken) return;
    jww::ArchiveTagState tags;
    std::string encoded;
    jww::EncodeJwwDrawing(*filtered, filtered->header.version, tags, encoded, bytes.substr(0, headerEnd.value()));
    KESTRIN_FUZZ_CHECK(copied == encoded);
    KESTRIN_FUZZ_CHECK(copy.report.objectsBefore == report.objectsBefore);
    KESTRIN_FUZZ_CHECK(copy.report.objectsAfter == report.objectsAfter);
    KESTRIN_FUZZ_CHECK(copy.report.keptOutsideLayerRange == report.keptOutsideLayerRange);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    JwwData drawing;
    ResetDrawing(drawing);
    jww::ArchiveTagState tags;
    const LayerSelection selection = SelectionOf(bytes);
    if (!jww::ReadJwwBytes(bytes, drawing, tags)) {
        CheckKeptObjectsCopy(bytes, selection, nullptr, nullptr, FilterReport{});
        return 0;
    }

    FilterReport report;
    JwwData filtered = FilterDrawing(drawing, selection, &report);
    CheckKeptObjectsCopy(bytes, selection, &drawing, &filtered, report);
    KESTRIN_FUZZ_CHECK(report.objectsAfter <= report.objectsBefore);
    KESTRIN_FUZZ_CHECK(filtered.store.entities.drawOrder.upperBound() == report.objectsAfter);
    CheckWritesAndReadsBack(filtered);
    CheckWritesAndReadsBack(drawing);
    return 0;
}
