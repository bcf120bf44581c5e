/*
 * Reads a list of drawing files one after the other into one name inventory, from their headers
 * alone or from whole drawings with object counts per layer. Both reads ask `stop` before each
 * entry and return what they have when it says yes. An entry that cannot be read goes into
 * `unreadable` and the list goes on.
 */
#include "desk/drawing_names.h"

#include <memory>

#include "jww/header_section.h"
#include "jww/jww_file.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"

namespace kestrin::desk {

DrawingNames ReadDrawingNames(const std::vector<std::string>& entries, const StopAsked& stop) {
    DrawingNames read;
    std::string bytes;  // kept from file to file
    JwwHeader header;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (stop && stop()) break;
        const bool loaded =
            platform::ReadWholeFile(platform::PathFromUtf8(entries[i]), jww::kMaxDrawingFileBytes, bytes).ok();
        jww::ByteReader in(bytes);
        // The && chain keeps a failed load from being parsed, and the signature has to be read
        // before its version can be checked.
        const bool parsed = loaded && jww::ReadSignature(in, header).ok() && jww::IsSupportedVersion(header.version) &&
                            jww::ReadHeader(in, header).ok();
        if (!parsed) {
            read.unreadable.push_back(entries[i]);
            continue;
        }
        // The number is the place in `entries`, so an unreadable entry leaves a gap: if the second
        // of three fails, the names carry 0 and 2.
        read.names.addDrawing(i, header, nullptr);
    }
    return read;
}

DrawingNames ReadDrawingNamesAndObjects(const std::vector<std::string>& entries, const StopAsked& stop) {
    DrawingNames read;
    // One context for the whole list: its buffers are kept from file to file.
    auto context = std::make_unique<jww::DrawingContext>();
    JwwData& drawing = context->currentDrawing;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (stop && stop()) break;
        ResetDrawing(drawing);
        if (!jww::ReadJwwFile(*context, entries[i], drawing)) {
            read.unreadable.push_back(entries[i]);
            continue;
        }
        const LayerObjectCounts counts = CountObjectsByLayer(drawing.store.entities);
        read.names.addDrawing(i, drawing.header, &counts);
    }
    return read;
}

}  // namespace kestrin::desk
