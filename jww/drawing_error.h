// What kept a drawing from being read or written: what failed, at which byte of the file, and the
// details (the system's words, an image's name). The texts users are shown are made from it
// above this layer (messages/read_failure.h), never stored in it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/file_access.h"
#include "platform/result.h"

namespace kestrin::jww {

enum class DrawingFailure {
    notADrawing,         // no "JwwData." signature, or a version of 0
    fileNotFound,        // no file at the path, or a folder on the path missing
    unsupportedVersion,  // a version other than 351, 420, 600 and 700
    header,              // the header section ends early, or one of its strings runs past the data
    objectList,          // an object list is damaged: a count, a class tag or a record
    unknownObjectClass,  // an object list names a class that is no drawing object
    blockDefinitions,    // the block definitions are damaged
    unknownBlockClass,   // the block definitions' class is not CDataList
    imageSection,        // the image count or an image's size does not fit the data
    damagedImage,        // an image's gzip data does not inflate (detail: the image's name)
    cannotOpen,          // the file exists but could not be opened or read (detail: the system's words)
    cannotWrite,         // the output could not be written or put in place (detail: the system's words)
    readOnly,            // the output is a file marked read-only, which is never replaced
};

struct DrawingError {
    DrawingFailure what = DrawingFailure::notADrawing;
    // The byte of the file where the item that could not be read begins (a header field, a
    // count, a class tag, a record), or where the data ran out inside it; 0 for a file that
    // could not be opened or written.
    std::size_t offset = 0;
    std::string detail;
    // For a file that could not be opened or written: why, and the system's number.
    platform::FileCause cause = platform::FileCause::unknown;
    int systemCode = 0;
};

// A read: on success the end of the last section, which is where the reader stopped.
using ReadResult = Result<std::size_t, DrawingError>;
using WriteResult = Result<void, DrawingError>;

}  // namespace kestrin::jww
