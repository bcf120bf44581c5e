#include "jww/archive_tags.h"

#include "jww/archive_primitives.h"

namespace kestrin::jww {

std::string_view ClassNameOfSlot(int slot) {
    static constexpr std::array<std::string_view, 9> kNames = {
        "", "CDataSen", "CDataEnko", "CDataTen", "CDataMoji", "CDataSolid", "CDataSunpou", "CDataBlock", "CDataList"};
    return slot >= 1 && slot <= 8 ? kNames[slot] : std::string_view{};
}

EntityType ClassifyTag(const ArchiveTagState& state, ArchiveTag tag) {
    for (int slot = 1; slot <= 7; ++slot) {
        if (!state.isDefined(slot)) continue;
        const ArchiveTag& defined = state.classTag[slot];
        const bool equal = tag.shortTag != 0x7FFF ? tag.shortTag == defined.shortTag
                                                  : defined.shortTag == 0x7FFF && tag.longTag == defined.longTag;
        if (equal) return static_cast<EntityType>(slot);
    }
    return EntityType::none;
}

void WriteObjectTag(ByteWriter& out, ArchiveTagState& state, int slot, std::int32_t version) {
    if (!state.isDefined(slot)) {
        WriteClassHeader(out, ClassNameOfSlot(slot), version);
        state.classTag[slot] = state.take();
    } else {
        WriteClassTag(out, state.classTag[slot]);
    }
}

Result<EntityType, DrawingFailure> ReadObjectTag(ByteReader& in, ArchiveTagState& state) {
    const auto failure = [](DrawingFailure what) { return Failure(what); };
    state.lastTag.shortTag = in.u16();
    if (!in.ok()) return failure(DrawingFailure::objectList);
    if (state.lastTag.shortTag == 0xFFFF) {
        in.u16();  // the schema number, not examined
        const std::string_view name = ReadClassName(in);
        if (!in.ok()) return failure(DrawingFailure::objectList);
        int found = 0;
        for (int slot = 1; slot <= 7 && found == 0; ++slot) {
            if (name == ClassNameOfSlot(slot)) found = slot;
        }
        if (found == 0) return failure(DrawingFailure::unknownObjectClass);
        state.classTag[found] = state.nextTag;
        state.lastTag = state.nextTag;
        state.advance();
        return static_cast<EntityType>(found);
    }
    if (state.lastTag.shortTag == 0x7FFF) {
        state.lastTag.longTag = in.u32();
        if (!in.ok()) return failure(DrawingFailure::objectList);
    }
    const EntityType type = ClassifyTag(state, state.lastTag);
    if (type == EntityType::none) return failure(DrawingFailure::objectList);
    return type;
}

}  // namespace kestrin::jww
