// The archive's numbering of lists, classes and objects, and the class tags that stand for a
// class after its first appearance in an object section.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "jww/drawing_error.h"
#include "model/entity_records.h"

namespace kestrin::jww {

// The tag form of one archive index n: 0x8000 | n in 16 bits below 0x7FFF; from 0x7FFF on the
// short tag is 0x7FFF and the long tag 0x80000000 | n follows.
struct ArchiveTag {
    std::uint16_t shortTag = 0x8000;
    std::uint32_t longTag = 0x80007FFE;
    bool operator==(const ArchiveTag&) const = default;
};

// The class slots: 1-7 are the object kinds (equal to their EntityType codes), 8 the block
// definition.
inline constexpr int kBlockDefinitionSlot = 8;
std::string_view ClassNameOfSlot(int slot);

// The tag after `tag`. A default ArchiveTag is the tag of index 0, which also marks a class that
// has not appeared yet.
inline ArchiveTag NextTag(ArchiveTag tag) {
    if (tag.shortTag >= 0x8000 && tag.shortTag <= 0xFFFD) {
        ++tag.shortTag;
    } else {
        tag.shortTag = 0x7FFF;
        ++tag.longTag;
    }
    return tag;
}

// The tags of one direction (reading or writing) through one object section.
struct ArchiveTagState {
    std::array<ArchiveTag, 9> classTag{};  // by slot 1-8; entry 0 unused
    ArchiveTag nextTag{};
    ArchiveTag lastTag{};  // reading only: the tag of the object about to be read

    void reset() { *this = ArchiveTagState{}; }
    bool isDefined(int slot) const { return classTag[slot].shortTag != 0x8000; }
    // Hands out the next index and advances.
    ArchiveTag take() {
        const ArchiveTag tag = nextTag;
        nextTag = NextTag(nextTag);
        return tag;
    }
    void advance() { nextTag = NextTag(nextTag); }
};

// The object kind whose class tag equals `tag`, or none.
EntityType ClassifyTag(const ArchiveTagState& state, ArchiveTag tag);

// Writes the class header on the kind's first appearance in the section, its class tag after.
void WriteObjectTag(ByteWriter& out, ArchiveTagState& state, int slot, std::int32_t version);

// Writes the short tag of a class, and its long tag when the short one is 0x7FFF.
inline void WriteClassTag(ByteWriter& out, ArchiveTag tag) {
    out.u16(tag.shortTag);
    if (tag.shortTag == 0x7FFF) out.u32(tag.longTag);
}

// Reads the class header or class tag in front of an object record: the kind it names, or
// `objectList` (the data ends, or the tag names no class read before) or `unknownObjectClass`
// (a class header names no drawing object). Where it failed is the tag's first byte, or where
// the reader failed; the object list, which knows the one, tells it.
Result<EntityType, DrawingFailure> ReadObjectTag(ByteReader& in, ArchiveTagState& state);

}  // namespace kestrin::jww
