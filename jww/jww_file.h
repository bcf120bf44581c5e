// Reading and writing whole drawing files: the signature and version check and the sections in
// file order. A failure says what failed and where (jww/drawing_error.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jww/archive_tags.h"
#include "jww/byte_reader.h"
#include "jww/drawing_error.h"
#include "model/jww_data.h"
#include "platform/file_access.h"
#include "platform/grouped_replace.h"
#include "platform/memory_budget.h"

namespace kestrin::jww {

inline constexpr std::string_view kSignature = "JwwData.";

// The largest drawing file read; anything larger is refused before it is loaded.
inline constexpr std::size_t kMaxDrawingFileBytes = std::size_t{1} << 31;

bool IsSupportedVersion(std::int32_t version);

// Reads the signature, the version and the memo into the header and gives the version:
// `notADrawing` when the data does not start with "JwwData." (at 0), or when the version is
// missing or 0 (at 8). A memo that does not fit fails the reader, which the header then reports.
Result<std::int32_t, DrawingError> ReadSignature(ByteReader& in, JwwHeader& header);

// Reads the signature, the version and the header of a drawing's bytes into `header`: where the
// header ends, or what failed and where, as ReadJwwBytes tells it.
Result<std::size_t, DrawingError> ReadJwwHeaderBytes(std::string_view bytes, JwwHeader& header);
// Reads the object section that begins at `headerEnd` into the drawing's store, which is reset
// first: the end of the last section.
ReadResult ReadJwwObjectBytes(std::string_view bytes, std::size_t headerEnd, JwwData& drawing, ArchiveTagState& tags,
                              platform::MemoryShare* memory = nullptr);

// Reads a whole drawing from bytes in memory into a drawing that has been reset: on success the
// end of the last section; bytes after it are not looked at. `headerEnd`, where given, receives
// where the header ends (0 on a failure).
// The memory of its embedded images is taken from `memory` where one is given.
ReadResult ReadJwwBytes(std::string_view bytes, JwwData& drawing, ArchiveTagState& tags,
                        platform::MemoryShare* memory = nullptr, std::size_t* headerEnd = nullptr);

// Encodes a drawing in the given version. For version 351 the objects are written from a
// colour-reduced copy, as the writer of a file does; the drawing itself is left as it is.
std::string EncodeJwwDrawing(const JwwData& drawing, std::int32_t version, ArchiveTagState& tags);
// The same into a buffer the caller keeps (cleared first). `storedHeader`, where given, is the
// drawing's header as it was read, in `version`, from its signature to its last field: it is
// written as it stands. Reader and writer walk one description of the header whose only
// conditions are on the version, so those bytes are the ones the header would be encoded to.
void EncodeJwwDrawing(const JwwData& drawing, std::int32_t version, ArchiveTagState& tags, std::string& into,
                      std::string_view storedHeader = {});

// The state of the one drawing a reader or a run works on: the drawing and the archive tags of
// each direction. One per thread. How its last read or write went is the result each returned.
struct DrawingContext {
    JwwData currentDrawing;
    ArchiveTagState readTags;
    ArchiveTagState writeTags;
    const platform::WriteFaults* writeFaults = nullptr;  // failures to inject, for tests
    // Where the memory of the drawing's images is taken from: the share of a run's budget that
    // the job holds for the drawing in work; none outside a run.
    platform::MemoryShare* memory = nullptr;
    // The bytes of the file being read and of the file being written, kept between files so that
    // a run does not allocate them anew for every drawing.
    platform::FileBytes inputBuffer;
    std::string outputBuffer;
    // What the file last read was, as the system told it when it was opened.
    platform::ReadFileState inputState;
    // Where the header of the drawing last read ends in inputBuffer; 0 when it was not read.
    std::size_t inputHeaderEnd = 0;
};

// Reads the file at `path` (UTF-8) into `drawing`, which the caller has reset, with the
// context's buffer and tags. The file is only ever opened for reading; a file that does not exist
// is `fileNotFound`, any other file that cannot be read is `cannotOpen`.
ReadResult ReadJwwFile(DrawingContext& context, const std::string& path, JwwData& drawing);
// The same in two steps, for a caller that may take the objects another way: the file into the
// context's buffer and its header into `drawing.header` (where the header ends, also kept as the
// context's inputHeaderEnd), then the objects from there.
ReadResult ReadJwwFileHeader(DrawingContext& context, const std::string& path, JwwData& drawing);
ReadResult ReadJwwFileObjects(DrawingContext& context, JwwData& drawing);

// Writes `drawing` to `path` in `version` through a temporary file that replaces the output
// only once it is complete; the drawing is left as it is. A failure is `cannotWrite`, or
// `readOnly` for an output that is a file marked read-only, which is left as it is.
WriteResult WriteJwwFile(DrawingContext& context, const std::string& path, const JwwData& drawing,
                         std::int32_t version);

// The same through a group of replacements: a drawing that replaces a file waits for the group's
// flush, whose outcome then tells whether it was written. A read-only file is refused as above.
// `destination`, where given, is what is at `path` (the file just read, written back under its
// name), which then is not looked at again; `storedHeader` is as for EncodeJwwDrawing.
Result<platform::ReplaceStep, DrawingError> WriteJwwFile(DrawingContext& context, const std::string& path,
                                                         const JwwData& drawing, std::int32_t version,
                                                         platform::ReplaceGroup& group,
                                                         const platform::ReadFileState* destination = nullptr,
                                                         std::string_view storedHeader = {});

// Writes the bytes already in the context's outputBuffer to `path` through the group, as above.
Result<platform::ReplaceStep, DrawingError> WriteEncodedJwwFile(DrawingContext& context, const std::string& path,
                                                                platform::ReplaceGroup& group,
                                                                const platform::ReadFileState* destination = nullptr);

}  // namespace kestrin::jww
