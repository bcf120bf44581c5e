/*
 * Maps class slots to archive class names and back, and gives a class its tag when its header is
 * written or read, using one index either way so that both directions number classes alike.
 */
#include "jww/archive_tags.h"

#include "jww/archive_primitives.h"

namespace kestrin::jww {

std::string_view ClassNameOfSlot(int slot) {
    static constexpr std::array<std::string_view, 9> kNames = {
        "", "CDataSen", "CDataEnko", "CDataTen", "CDataMoji", "CDataSolid", "CDataSunpou", "CDataBlock", "CDataList"};
    return slot >= 1 && slot <= 8 ? kNames[slot] : std::string_view{};
}

void WriteFirstObjectTag(ByteWriter& out, ArchiveTagState& state, int slot, std::int32_t version) {
    WriteClassHeader(out, ClassNameOfSlot(slot), version);
    state.classTag[slot] = state.take();
}

Result<EntityType, DrawingFailure> ReadClassHeaderTag(ByteReader& in, ArchiveTagState& state) {
    const auto failure = [](DrawingFailure what) { return Failure(what); };
    in.u16();  // the schema number, not examined
    const std::string_view name = ReadClassName(in);
    if (!in.ok()) return failure(DrawingFailure::objectList);
    int found = 0;
    // Slot 8 is left out, so a CDataList header among the objects ends as unknownObjectClass.
    for (int slot = 1; slot <= 7 && found == 0; ++slot) {
        if (name == ClassNameOfSlot(slot)) found = slot;
    }
    if (found == 0) return failure(DrawingFailure::unknownObjectClass);
    // With nextTag at 0x8001 the class gets 0x8001 and the next index is 0x8002; an unknown name
    // uses up none.
    state.classTag[found] = state.nextTag;
    state.advance();
    return static_cast<EntityType>(found);
}

}  // namespace kestrin::jww
