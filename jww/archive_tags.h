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

// The object kind whose class tag equals `tag`, or none. A short tag is compared with each
// class's short tag alone: a class not read yet holds the tag of index 0, which no class tag is.
inline EntityType ClassifyTag(const ArchiveTagState& state, ArchiveTag tag) {
    const bool longForm = tag.shortTag == 0x7FFF;
    for (int slot = 1; slot <= 7; ++slot) {
        const ArchiveTag& defined = state.classTag[slot];
        if (!longForm ? tag.shortTag == defined.shortTag && tag.shortTag != 0x8000
                      : defined.shortTag == 0x7FFF && tag.longTag == defined.longTag) {
            return static_cast<EntityType>(slot);
        }
    }
    return EntityType::none;
}

// Writes the class header of a kind's first appearance in the section and gives the class its tag.
void WriteFirstObjectTag(ByteWriter& out, ArchiveTagState& state, int slot, std::int32_t version);

// Writes the short tag of a class, and its long tag when the short one is 0x7FFF.
inline void WriteClassTag(ByteWriter& out, ArchiveTag tag) {
    out.u16(tag.shortTag);
    if (tag.shortTag == 0x7FFF) out.u32(tag.longTag);
}

// Writes the class header on the kind's first appearance in the section, its class tag after.
// Inline, as it is called for every object written.
inline void WriteObjectTag(ByteWriter& out, ArchiveTagState& state, int slot, std::int32_t version) {
    if (!state.isDefined(slot)) {
        WriteFirstObjectTag(out, state, slot, version);
    } else {
        WriteClassTag(out, state.classTag[slot]);
    }
}

// Reads the class tag in front of a block definition after the first: true when it is `tag`, the
// definitions' class tag; false (the reader may have failed) when it is not.
inline bool ReadDefinitionTag(ByteReader& in, ArchiveTag tag) {
    const std::uint16_t shortTag = in.u16();
    const bool longForm = shortTag == 0x7FFF;
    const std::uint32_t longTag = longForm ? in.u32() : 0;
    return in.ok() && shortTag == tag.shortTag && (!longForm || longTag == tag.longTag);
}

// Reads the class header that follows a new-class tag (0xFFFF): the kind it names, which then
// takes the next index as its tag.
Result<EntityType, DrawingFailure> ReadClassHeaderTag(ByteReader& in, ArchiveTagState& state);

// The kind named by the class tag or class header in front of an object record, or none and why.
struct ObjectTag {
    EntityType type = EntityType::none;
    DrawingFailure failure = DrawingFailure::objectList;
};

// Reads the class header or class tag in front of an object record: the kind it names, or none
// and `objectList` (the data ends, or the tag names no class read before) or `unknownObjectClass`
// (a class header names no drawing object). Where it failed is the tag's first byte, or where
// the reader failed; the object list, which knows the one, tells it. Inline and a plain pair, as
// it is called for every object read: the tag and the answer then stay in registers.
inline ObjectTag ReadTagOfObject(ByteReader& in, ArchiveTagState& state) {
    ArchiveTag tag;
    tag.shortTag = in.u16();
    if (!in.ok()) return {};
    if (tag.shortTag == 0xFFFF) {
        const Result<EntityType, DrawingFailure> named = ReadClassHeaderTag(in, state);
        return named ? ObjectTag{named.value()} : ObjectTag{EntityType::none, named.error()};
    }
    if (tag.shortTag == 0x7FFF) {
        tag.longTag = in.u32();
        if (!in.ok()) return {};
    }
    return {ClassifyTag(state, tag)};
}

// The same as a Result.
inline Result<EntityType, DrawingFailure> ReadObjectTag(ByteReader& in, ArchiveTagState& state) {
    const ObjectTag tag = ReadTagOfObject(in, state);
    if (tag.type == EntityType::none) return Failure(tag.failure);
    return tag.type;
}

}  // namespace kestrin::jww
