// One drawing in memory: where it came from, its header and everything after the header.
// A JwwData owns all its strings and arrays; every copy is a full copy.
#pragma once

#include <string>

#include "model/based_array.h"
#include "model/block_index.h"
#include "model/entity_list.h"
#include "model/jww_header.h"

namespace kestrin {

// An image file stored inside a version 700 drawing.
struct EmbeddedImage {
    JwwString name;    // as stored, a final ".gz" included
    std::string data;  // the image file's bytes, always uncompressed in memory
    bool operator==(const EmbeddedImage&) const = default;
};

struct JwwEntityStore {
    EntityList entities;                   // the drawing's own objects
    BasedArray<CDataList> blockDefinitions;  // in file order
    BlockIndex blockIndexByNumber;         // block number -> position in blockDefinitions
    BasedArray<EmbeddedImage> images;      // version 700 only
    bool operator==(const JwwEntityStore&) const = default;
};

struct JwwData {
    std::string path;  // the file read from or being written to (UTF-8)
    JwwHeader header;
    JwwEntityStore store;
    bool operator==(const JwwData&) const = default;
};

}  // namespace kestrin
