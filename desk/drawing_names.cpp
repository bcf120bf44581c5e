#include "desk/drawing_names.h"

#include "jww/header_section.h"
#include "jww/jww_file.h"

namespace kestrin::desk {

DrawingNames ReadDrawingNames(const std::vector<std::string>& entries) {
    DrawingNames read;
    std::string bytes;  // kept from file to file
    JwwHeader header;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool loaded =
            platform::ReadWholeFile(platform::PathFromUtf8(entries[i]), jww::kMaxDrawingFileBytes, bytes).ok();
        jww::ByteReader in(bytes);
        const bool parsed = loaded && jww::ReadSignature(in, header).ok() && jww::IsSupportedVersion(header.version) &&
                            jww::ReadHeader(in, header).ok();
        if (!parsed) {
            read.unreadable.push_back(entries[i]);
            continue;
        }
        read.names.addDrawing(i, header, nullptr);
    }
    return read;
}

}  // namespace kestrin::desk
