/*
 * Turns the object section of a drawing into an entity store and back. Reading puts records into
 * one array per kind and keeps their sequence in drawOrder; writing follows drawOrder to bring the
 * kinds together again. ReadObjectList and WriteObjectList serve both the top-level list and the
 * members of a block definition. One ArchiveTagState runs through the whole section, so both
 * directions must reset, take and advance it at the same points, or later class tags no longer
 * match. Reading stops at the first failure and leaves in the store what was read so far.
 */
#include "jww/object_section.h"

#include "jww/archive_primitives.h"
#include "jww/image_section.h"
#include "jww/record_io.h"
#include "model/format_versions.h"
#include "model/object_kinds.h"
#include "model/store_operations.h"

namespace kestrin::jww {
namespace {

// Reads one record at the end of its kind's array and returns its position there.
template <class Record>
std::int32_t ReadInto(ByteReader& in, BasedArray<Record>& array, std::int32_t version) {
    // Must start zeroed: ReadRecord leaves fields that are not on disk untouched, such as a
    // point's code, angle and scale.
    Record record{};
    ReadRecord(in, record, version);
    // Appended unchecked, even if the data ran out inside the record; ReadObjectList tests the
    // reader afterwards and gives up the list.
    return array.append(std::move(record));
}

// A failure of what begins at `start`: there, or where the data ran out inside it.
Failure<DrawingError> SectionFailure(const ByteReader& in, DrawingFailure what, std::size_t start) {
    return Failure(DrawingError{what, in.ok() ? start : in.failPosition(), {}});
}

}  // namespace

Result<void, DrawingError> ReadObjectList(ByteReader& in, std::int32_t version, EntityList& list,
                                          ArchiveTagState& tags) {
    ResetEntityList(list);
    const std::size_t countStart = in.position();
    const std::uint32_t count = ReadCount(in);
    // Tests the count before memory is reserved for it: with 100 bytes left, 100 / 17 allows 5
    // objects, and a count of 6 is refused.
    if (!in.ok() || count > in.remaining() / kSmallestObjectBytes) {
        return SectionFailure(in, DrawingFailure::objectList, countStart);
    }
    tags.advance();  // the list's own archive index
    list.drawOrder.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t recordStart = in.position();
        const ObjectTag tag = ReadTagOfObject(in, tags);
        if (tag.type == EntityType::none) return SectionFailure(in, tag.failure, recordStart);
        std::int32_t index = 0;
        const bool known =
            VisitObjectArray(list, tag.type, [&](auto& array) { index = ReadInto(in, array, version); });
        // Tested before the draw order entry is made, so no entry refers to a record that was cut
        // short.
        if (!known || !in.ok()) return SectionFailure(in, DrawingFailure::objectList, recordStart);
        list.drawOrder.append(DrawOrderEntry{static_cast<std::int16_t>(tag.type), index});
        // Comes after the fields, as in WriteObject, so the object's tag is resolved against the
        // state before its own index.
        tags.advance();
    }
    return {};
}

Result<void, DrawingError> ReadObjectSection(ByteReader& in, JwwData& drawing, ArchiveTagState& tags,
                                             platform::MemoryShare* memory) {
    tags.reset();
    JwwEntityStore& store = drawing.store;
    const std::int32_t version = drawing.header.version;
    if (Result<void, DrawingError> read = ReadObjectList(in, version, store.entities, tags); !read) return read;

    const std::size_t countStart = in.position();
    const std::uint32_t count = ReadCount(in);
    if (!in.ok() || count > in.remaining() / kSmallestBlockDefinitionBytes) {
        return SectionFailure(in, DrawingFailure::blockDefinitions, countStart);
    }
    store.blockDefinitions.reset();
    if (count > 0) {
        ArchiveTag& definitionTag = tags.classTag[kBlockDefinitionSlot];
        // Takes the class's index before any member list moves the state on. The slot keeps it for
        // the short tags of the later definitions.
        definitionTag = tags.take();
        const std::size_t classStart = in.position();
        in.take(4);  // the new-class tag and the schema number, neither examined
        const std::string_view name = ReadClassName(in);
        if (!in.ok()) return SectionFailure(in, DrawingFailure::blockDefinitions, classStart);
        if (name != ClassNameOfSlot(kBlockDefinitionSlot)) {
            return SectionFailure(in, DrawingFailure::unknownBlockClass, classStart);
        }
        for (std::int32_t g = 1; g <= static_cast<std::int32_t>(count); ++g) {
            const std::size_t definitionStart = in.position();
            // The first definition stands directly behind the class header; three definitions have
            // one header and two short tags.
            if (g > 1 && !ReadDefinitionTag(in, definitionTag)) {
                return SectionFailure(in, DrawingFailure::blockDefinitions, definitionStart);
            }
            // Added as read, never made room for in advance: a count that the bytes behind it do not
            // back would otherwise cost many times the file's size before a definition is seen.
            CDataList& definition = store.blockDefinitions[store.blockDefinitions.append(CDataList{})];
            // The reference holds until the members are read, because blockDefinitions grows only
            // at the start of a pass.
            ReadRecord(in, definition, version);
            if (!in.ok()) return SectionFailure(in, DrawingFailure::blockDefinitions, definitionStart);
            // The advance at the head of this list is the one index an empty definition uses;
            // WriteObjectSection counts the same way.
            if (Result<void, DrawingError> read = ReadObjectList(in, version, definition.members, tags); !read) {
                return read;
            }
            // Maps the stored number to the 1-based position: if the second definition carries
            // number 9, then 9 leads to 2, and is written as 1.
            store.blockIndexByNumber.set(definition.number, g);
        }
    }
    if (version >= kFirstVersionWithImages) return ReadImageSection(in, store, memory);
    return {};
}

// Takes the whole store because inserts, in member lists too, are renumbered through the drawing's
// one block index. Count and loop both go by drawOrder, so a record without an entry there is not
// written.
void WriteObjectList(ByteWriter& out, const EntityList& list, const JwwEntityStore& store, std::int32_t version,
                     ArchiveTagState& tags) {
    const std::int32_t count = list.drawOrder.upperBound();
    WriteCount(out, static_cast<std::uint32_t>(count));
    tags.advance();
    for (const DrawOrderEntry& entry : list.drawOrder) {
        VisitObject(list, entry, [&](const auto& record) {
            WriteObject(out, tags, record, version, store.blockIndexByNumber);
        });
    }
}

void WriteObjectSection(ByteWriter& out, const JwwEntityStore& store, std::int32_t version, ArchiveTagState& tags) {
    tags.reset();
    WriteObjectList(out, store.entities, store, version, tags);
    const std::int32_t count = store.blockDefinitions.upperBound();
    WriteCount(out, static_cast<std::uint32_t>(count));
    if (count > 0) {
        const std::string_view className = ClassNameOfSlot(kBlockDefinitionSlot);
        WriteClassHeader(out, className, version);
        ArchiveTag& definitionTag = tags.classTag[kBlockDefinitionSlot];
        // The reader takes this index before the class header and the writer after it; both get
        // the same one, since writing the header does not touch the state.
        definitionTag = tags.take();
        for (std::int32_t i = 1; i <= count; ++i) {
            const CDataList& definition = store.blockDefinitions[i];
            if (i > 1) WriteClassTag(out, definitionTag);
            WriteRecord(out, definition, version, store.blockIndexByNumber);
            WriteObjectList(out, definition.members, store, version, tags);
        }
    }
    if (version >= kFirstVersionWithImages) WriteImageSection(out, store);
}

}  // namespace kestrin::jww
