/*
 * Turns a whole drawing into bytes and back, in memory or through files. Reading goes signature,
 * version, memo, remaining header, then objects, and the position where the header ends links the
 * last two steps. File reads load into the context's input buffer and leave that position in the
 * context, so the header step must succeed before the object step runs on the same context.
 * Writing encodes the complete drawing into the output buffer before a file is touched, then hands
 * it to a safe replacement, directly or through a group.
 */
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

// The eight characters of "JwwData." fill bytes 0 to 7, so the version starts at byte 8.
constexpr std::size_t kVersionOffset = 8;

// Room for a drawing's bytes, so that the buffer is not regrown while it is written: the header
// with its strings, then some 60 bytes per object and the images.
std::size_t EstimatedFileBytes(const JwwEntityStore& store) {
    // With 1000 as the top-level bound this gives 20480 + 64000 = 84480; a definition with a bound
    // of 10 adds 64 + 640 = 704, and an image of 5000 bytes adds 5064. The sum is only used to
    // reserve, so a low estimate costs a regrowth, not correctness.
    std::size_t estimate = 20 * 1024 + 64 * static_cast<std::size_t>(store.entities.drawOrder.upperBound());
    for (const CDataList& definition : store.blockDefinitions) {
        estimate += 64 + 64 * static_cast<std::size_t>(definition.members.drawOrder.upperBound());
    }
    for (const EmbeddedImage& image : store.images) estimate += 64 + image.data.size();
    return estimate;
}

}  // namespace

// Exact matches, not a range: 500 is refused although it lies between two accepted versions.
bool IsSupportedVersion(std::int32_t version) {
    return version == 351 || version == 420 || version == 600 || version == 700;
}

Result<std::int32_t, DrawingError> ReadSignature(ByteReader& in, JwwHeader& header) {
    const auto notADrawing = [](std::size_t offset) {
        return Failure(DrawingError{DrawingFailure::notADrawing, offset, {}});
    };
    const std::string_view signature = in.take(kSignature.size());
    if (!in.ok()) return notADrawing(0);
    // Copied before it is compared, so after a mismatch the header holds the foreign bytes; data
    // shorter than the signature leaves the field alone.
    std::copy(signature.begin(), signature.end(), header.signature.begin());
    if (signature != kSignature) return notADrawing(0);
    header.version = in.i32();
    if (!in.ok() || header.version == 0) return notADrawing(kVersionOffset);
    ReadString(in, header.memo);  // a memo that does not fit fails the reader: a header error
    return header.version;
}

Result<std::size_t, DrawingError> ReadJwwHeaderBytes(std::string_view bytes, JwwHeader& header) {
    ByteReader in(bytes);
    Result<std::int32_t, DrawingError> version = ReadSignature(in, header);
    if (!version) return Failure(std::move(version).error());
    // Checked before ReadHeader because the version decides which fields follow. ReadSignature
    // returns the version even when the memo failed the reader, so an unsupported version is
    // reported ahead of a broken memo.
    if (!IsSupportedVersion(version.value())) {
        return Failure(DrawingError{DrawingFailure::unsupportedVersion, kVersionOffset, {}});
    }
    if (Result<void, DrawingError> read = ReadHeader(in, header); !read) return Failure(std::move(read).error());
    return in.position();
}

ReadResult ReadJwwObjectBytes(std::string_view bytes, std::size_t headerEnd, JwwData& drawing, ArchiveTagState& tags,
                              platform::MemoryShare* memory) {
    ResetEntityStore(drawing.store);
    // The reader spans all the bytes and merely starts at `headerEnd`, so positions in failures
    // and in the result count from the start of the file.
    ByteReader in(bytes, headerEnd);
    if (Result<void, DrawingError> objects = ReadObjectSection(in, drawing, tags, memory); !objects) {
        return Failure(std::move(objects).error());
    }
    return in.position();
}

ReadResult ReadJwwBytes(std::string_view bytes, JwwData& drawing, ArchiveTagState& tags,
                        platform::MemoryShare* memory, std::size_t* headerEnd) {
    // Zeroed first and set only once the objects are read too, so a sound header followed by
    // damaged objects still gives 0.
    if (headerEnd) *headerEnd = 0;
    Result<std::size_t, DrawingError> header = ReadJwwHeaderBytes(bytes, drawing.header);
    if (!header) {
        // ReadJwwObjectBytes, which otherwise resets the store, is not reached here; without this,
        // earlier objects could remain beside a partly read header.
        ResetEntityStore(drawing.store);
        return Failure(std::move(header).error());
    }
    ReadResult read = ReadJwwObjectBytes(bytes, header.value(), drawing, tags, memory);
    if (read && headerEnd) *headerEnd = header.value();
    return read;
}

void EncodeJwwDrawing(const JwwData& drawing, std::int32_t version, ArchiveTagState& tags, std::string& into,
                      std::string_view storedHeader) {
    // This happens before `storedHeader` is copied, so that view must not point into `into`.
    into.clear();
    into.reserve(EstimatedFileBytes(drawing.store) + storedHeader.size());
    ByteWriter out(into);
    // Stored bytes are reused only when the version stays the same; otherwise they are ignored and
    // the header is encoded. Changes made to `drawing.header` since it was read do not reach the
    // output when the stored bytes are used.
    if (!storedHeader.empty() && version == drawing.header.version) {
        out.bytes(storedHeader);
    } else {
        WriteHeader(out, drawing.header, version);
    }
    if (version == kColorReducedVersion) {
        // The reduced colours go into a copy; the caller's drawing keeps its own.
        WriteObjectSection(out, ReduceDrawingColors(drawing).store, version, tags);
    } else {
        WriteObjectSection(out, drawing.store, version, tags);
    }
}

std::string EncodeJwwDrawing(const JwwData& drawing, std::int32_t version, ArchiveTagState& tags) {
    std::string bytes;
    EncodeJwwDrawing(drawing, version, tags, bytes);
    return bytes;
}

ReadResult ReadJwwFileHeader(DrawingContext& context, const std::string& path, JwwData& drawing) {
    drawing.path = path;
    // The buffer is about to be refilled, and an offset kept from the previous file would point
    // into the wrong bytes if this read fails.
    context.inputHeaderEnd = 0;
    Result<void, platform::FileError> file =
        platform::ReadWholeFile(platform::PathFromUtf8(path), kMaxDrawingFileBytes, context.inputBuffer, &context.inputState);
    // On this path only `drawing.path` has changed; header and store stay as the caller passed
    // them.
    if (!file) {
        platform::FileError error = std::move(file).error();
        // Nothing is created where a file is missing.
        const DrawingFailure what =
            error.what == platform::FileFailure::missing ? DrawingFailure::fileNotFound : DrawingFailure::cannotOpen;
        // Only `detail` is moved out, so `cause` and `systemCode` can still be read after it. The
        // offset is 0 because no drawing bytes were examined.
        return Failure(DrawingError{what, 0, std::move(error.detail), error.cause, error.systemCode});
    }
    Result<std::size_t, DrawingError> header = ReadJwwHeaderBytes(context.inputBuffer.view(), drawing.header);
    if (!header) {
        ResetEntityStore(drawing.store);
        return Failure(std::move(header).error());
    }
    context.inputHeaderEnd = header.value();
    return header.value();
}

// Relies on inputBuffer and inputHeaderEnd still belonging to the file whose header is in
// `drawing`.
ReadResult ReadJwwFileObjects(DrawingContext& context, JwwData& drawing) {
    ReadResult read =
        ReadJwwObjectBytes(context.inputBuffer.view(), context.inputHeaderEnd, drawing, context.readTags, context.memory);
    // 0 marks the header end as unusable; CopyKeptObjects, for one, refuses it. Success leaves the
    // offset in place for later use with the buffer.
    if (!read) context.inputHeaderEnd = 0;
    return read;
}

ReadResult ReadJwwFile(DrawingContext& context, const std::string& path, JwwData& drawing) {
    if (ReadResult header = ReadJwwFileHeader(context, path, drawing); !header) return header;
    return ReadJwwFileObjects(context, drawing);
}

namespace {

// An empty `onlyPath` applies the faults to any output; otherwise it must equal the path as the
// caller gave it, and a write to another path gets null.
const platform::WriteFaults* FaultsAt(const DrawingContext& context, const std::string& path) {
    const platform::WriteFaults* faults = context.writeFaults;
    return faults && (faults->onlyPath.empty() || faults->onlyPath == path) ? faults : nullptr;
}

// Shared by direct and grouped writes, so both report a read-only output apart from other
// failures, which all become `cannotWrite`.
Failure<DrawingError> WriteFailure(platform::FileError error) {
    const DrawingFailure what =
        error.what == platform::FileFailure::readOnly ? DrawingFailure::readOnly : DrawingFailure::cannotWrite;
    return Failure(DrawingError{what, 0, std::move(error.detail), error.cause, error.systemCode});
}

}  // namespace

WriteResult WriteJwwFile(DrawingContext& context, const std::string& path, const JwwData& drawing,
                         std::int32_t version) {
    // No stored header is passed, so the header is encoded from the drawing's fields. Whatever
    // outputBuffer held before is lost.
    EncodeJwwDrawing(drawing, version, context.writeTags, context.outputBuffer);
    Result<void, platform::FileError> written =
        platform::ReplaceFileSafely(platform::PathFromUtf8(path), context.outputBuffer, FaultsAt(context, path));
    if (written) return {};
    return WriteFailure(std::move(written).error());
}

Result<platform::ReplaceStep, DrawingError> WriteJwwFile(DrawingContext& context, const std::string& path,
                                                         const JwwData& drawing, std::int32_t version,
                                                         platform::ReplaceGroup& group,
                                                         const platform::ReadFileState* destination,
                                                         std::string_view storedHeader) {
    EncodeJwwDrawing(drawing, version, context.writeTags, context.outputBuffer, storedHeader);
    return WriteEncodedJwwFile(context, path, group, destination);
}

// Takes outputBuffer as it stands, without checking that it holds a drawing or belongs to `path`,
// so the caller must fill it immediately beforehand and not encode another drawing in between.
Result<platform::ReplaceStep, DrawingError> WriteEncodedJwwFile(DrawingContext& context, const std::string& path,
                                                                platform::ReplaceGroup& group,
                                                                const platform::ReadFileState* destination) {
    Result<platform::ReplaceStep, platform::FileError> written =
        group.write(platform::PathFromUtf8(path), context.outputBuffer, FaultsAt(context, path), destination);
    if (written) return written.value();
    return WriteFailure(std::move(written).error());
}

}  // namespace kestrin::jww
