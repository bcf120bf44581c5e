#include "jww/jww_file.h"

#include "jww/archive_primitives.h"
#include "jww/byte_writer.h"
#include "jww/header_section.h"
#include "jww/object_section.h"
#include "model/color_reduction.h"
#include "model/format_versions.h"
#include "model/store_operations.h"

namespace kestrin::jww {
namespace {

ReadResult Failure(std::int32_t code, std::string_view message, std::string_view caption) {
    return ReadResult{code, std::string(message), std::string(caption)};
}

// Room for a drawing's bytes, so that the buffer is not regrown while it is written: the header
// with its strings, then some 60 bytes per object and the images.
std::size_t EstimatedFileBytes(const JwwEntityStore& store) {
    std::size_t estimate = 20 * 1024 + 64 * static_cast<std::size_t>(store.entities.drawOrder.upperBound());
    for (const CDataList& definition : store.blockDefinitions) {
        estimate += 64 + 64 * static_cast<std::size_t>(definition.members.drawOrder.upperBound());
    }
    for (const EmbeddedImage& image : store.images) estimate += 64 + image.data.size();
    return estimate;
}

}  // namespace

bool IsSupportedVersion(std::int32_t version) {
    return version == 351 || version == 420 || version == 600 || version == 700;
}

std::int32_t ReadSignature(ByteReader& in, JwwHeader& header) {
    const std::string_view signature = in.take(kSignature.size());
    if (!in.ok()) return 0;
    std::copy(signature.begin(), signature.end(), header.signature.begin());
    if (signature != kSignature) return 0;
    header.version = in.i32();
    if (!in.ok()) return 0;
    ReadString(in, header.memo);  // a memo that does not fit fails the reader: a header error
    return header.version;
}

ReadResult ReadJwwBytes(std::string_view bytes, JwwData& drawing, ArchiveTagState& tags) {
    ByteReader in(bytes);
    const std::int32_t version = ReadSignature(in, drawing.header);
    if (version == 0) return Failure(kNotJwwFile, kNotJwwMessage, kReaderCaption);
    if (!IsSupportedVersion(version)) return Failure(kUnsupportedVersion, kUnsupportedVersionMessage, kReaderCaption);
    const std::int32_t headerResult = in.ok() ? ReadHeader(in, drawing.header)
                                              : static_cast<std::int32_t>(in.failPosition());
    ResetEntityStore(drawing.store);
    if (headerResult != 0) return Failure(headerResult, kHeaderReadErrorMessage, kReaderCaption);
    const std::string failure = ReadObjectSection(in, drawing, tags);
    if (!failure.empty()) return Failure(kFaultySection, failure + "\r\n", "");
    ReadResult result;
    result.bytesRead = in.position();
    return result;
}

void EncodeJwwDrawing(JwwData& drawing, std::int32_t version, ArchiveTagState& tags, std::string& into) {
    into.clear();
    into.reserve(EstimatedFileBytes(drawing.store));
    ByteWriter out(into);
    WriteHeader(out, drawing.header, version);
    if (version == kColorReducedVersion) drawing.store = std::move(ReduceDrawingColors(drawing).store);
    WriteObjectSection(out, drawing.store, version, tags);
}

std::string EncodeJwwDrawing(JwwData& drawing, std::int32_t version, ArchiveTagState& tags) {
    std::string bytes;
    EncodeJwwDrawing(drawing, version, tags, bytes);
    return bytes;
}

ReadResult ReadJwwFile(DrawingContext& context, const std::string& path, JwwData& drawing) {
    drawing.path = path;
    ReadResult result;
    platform::FileReadResult file =
        platform::ReadWholeFile(platform::PathFromUtf8(path), kMaxDrawingFileBytes, context.inputBuffer);
    switch (file.status) {
        case platform::FileReadResult::Status::ok:
            result = ReadJwwBytes(context.inputBuffer, drawing, context.readTags);
            break;
        case platform::FileReadResult::Status::missing:
            // A file that does not exist reads as one without the signature; nothing is created.
            result = Failure(kNotJwwFile, kNotJwwMessage, kReaderCaption);
            break;
        case platform::FileReadResult::Status::notRegular:
        case platform::FileReadResult::Status::unreadable:
        case platform::FileReadResult::Status::tooLarge:
            result = Failure(kNotJwwFile, "ファイルを開けません（" + file.error + "）", kReaderCaption);
            break;
    }
    context.readErrorFlag = result.code == kReadOk ? 0 : -1;
    return result;
}

WriteResult WriteJwwFile(DrawingContext& context, const std::string& path, JwwData& drawing, std::int32_t version) {
    context.writeErrorFlag = 0;
    drawing.path = path;
    EncodeJwwDrawing(drawing, version, context.writeTags, context.outputBuffer);
    platform::FileWriteResult written =
        platform::ReplaceFileSafely(platform::PathFromUtf8(path), context.outputBuffer, context.writeFaults);
    if (!written.ok) context.writeErrorFlag = -1;
    return WriteResult{written.ok, std::move(written.error)};
}

}  // namespace kestrin::jww
