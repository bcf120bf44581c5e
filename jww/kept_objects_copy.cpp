#include "jww/kept_objects_copy.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "jww/archive_primitives.h"
#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "jww/object_section.h"
#include "jww/record_io.h"
#include "model/block_index.h"
#include "model/format_versions.h"
#include "model/layer_address.h"
#include "model/object_kinds.h"

namespace kestrin::jww {
namespace {

// One record of each kind that the walk over a record's fields reads its numbers into, reused
// from record to record: every number a record has on disk is overwritten by that record's own.
using ScratchRecords = std::tuple<CDataSen, CDataEnko, CDataTen, CDataMoji, CDataSolid, CDataSunpou, CDataBlock>;

// Calls visit(record) with the scratch record of `type`, which names one of the seven kinds.
template <class Visit>
void VisitScratch(ScratchRecords& scratch, EntityType type, Visit&& visit) {
    std::apply(
        [&]<class... Record>(const ObjectKind<Record>&... kind) {
            static_cast<void>(((kind.type == type && (visit(std::get<Record>(scratch)), true)) || ...));
        },
        kObjectKinds);
}

template <class T>
void Overwrite(std::string& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// The top-level list's filter, with what it counts for the report. Whether each layer of the
// grid keeps its objects is decided once for the drawing.
class TopLevelFilter {
public:
    TopLevelFilter(const LayerSelection& selection, const JwwHeader& header, KeptObjectsCopy& copy) : copy(copy) {
        for (int i = 0; i < kLayerCount; ++i) {
            const LayerAddress address = LayerAddress::AtIndex(i);
            keepsLayer_[i] = KeepsObject(selection, header, address.layerGroup, address.layer);
        }
    }

    bool keeps(const EntityCommon& common) const {
        const LayerAddress address = LayerOf(common);
        if (!address.inGrid()) {
            ++copy.report.keptOutsideLayerRange;
            return true;
        }
        const int index = address.index();
        if (keepsLayer_[index]) return true;
        ++copy.removed.byLayer[index];
        return false;
    }

    KeptObjectsCopy& copy;

private:
    std::array<bool, kLayerCount> keepsLayer_{};
};

// Walks the object section as ReadObjectSection reads it, with its checks, and writes what
// WriteObjectSection would write for the filtered drawing. Class tags are numbered anew as the
// records are written; a block number is known only once every definition has been read, so the
// places of block numbers are noted and filled in at the end.
class KeptObjectsCopier {
public:
    KeptObjectsCopier(std::string_view bytes, std::size_t objectsStart, std::int32_t version,
                      ArchiveTagState& readTags, ArchiveTagState& writeTags, std::string& into)
        : bytes_(bytes), in_(bytes, objectsStart), out_(into), writer_(into), version_(version),
          readTags_(readTags), writeTags_(writeTags) {
        readTags_.reset();
        writeTags_.reset();
    }

    bool copySection(const TopLevelFilter& filter) {
        if (!copyList(&filter) || !copyDefinitions()) return false;
        if (version_ >= kFirstVersionWithImages) {
            const std::int32_t images = in_.i32();
            if (!in_.ok() || images != 0) return false;
            writer_.i32(0);
        }
        for (const BlockNumberPlace& place : blockNumbers_) {
            Overwrite<std::int32_t>(out_, place.at, blockIndex_.at(place.stored) - 1);
        }
        return true;
    }

private:
    struct BlockNumberPlace {
        std::size_t at;        // in the output
        std::int32_t stored;   // the number as read
    };

    // Stored bytes are copied in runs: a kept record that follows the one before in the data, and
    // whose stored class tag is the one written, joins that record's run.
    void addToRun(std::size_t from, std::size_t to) {
        if (from != runEnd_ || runEnd_ == runStart_) {
            flushRun();
            runStart_ = from;
        }
        runEnd_ = to;
    }
    void flushRun() {
        out_.append(bytes_.data() + runStart_, runEnd_ - runStart_);
        runStart_ = runEnd_ = 0;
    }

    // Notes where the block number at `numberAt` in the data, inside the run, lands in the output.
    void noteBlockNumber(std::size_t numberAt) {
        if (numberAt == 0) return;
        std::int32_t stored = 0;
        std::memcpy(&stored, bytes_.data() + numberAt, sizeof stored);
        blockNumbers_.push_back({out_.size() + (numberAt - runStart_), stored});
    }

    // Whether the stored tag of a record, `stored`, is the tag written for its class.
    static bool IsWrittenTag(std::string_view stored, ArchiveTag tag) {
        if (tag.shortTag != 0x7FFF) {
            return stored.size() == 2 && std::memcmp(stored.data(), &tag.shortTag, 2) == 0;
        }
        return stored.size() == 6 && std::memcmp(stored.data(), &tag.shortTag, 2) == 0 &&
               std::memcmp(stored.data() + 2, &tag.longTag, 4) == 0;
    }

    // One object list: every object, or those the filter keeps.
    bool copyList(const TopLevelFilter* filter) {
        const std::uint32_t count = ReadCount(in_);
        if (!in_.ok() || count > in_.remaining() / kSmallestObjectBytes) return false;
        readTags_.advance();  // the list's own archive index
        // The count written is the kept count, in the place of the stored one.
        flushRun();
        const std::size_t countAt = out_.size();
        const std::size_t firstPlace = blockNumbers_.size();
        WriteCount(writer_, count);
        writeTags_.advance();
        std::uint32_t kept = 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t recordStart = in_.position();
            const ObjectTag tag = ReadTagOfObject(in_, readTags_);
            if (tag.type == EntityType::none) return false;
            const std::size_t fieldsStart = in_.position();
            std::size_t numberAt = 0;
            const EntityCommon* common = nullptr;
            VisitScratch(scratch_, tag.type, [&](auto& record) {
                VisitFields(RecordSkipper(in_, numberAt), record, version_);
                common = &record.common;
            });
            if (!in_.ok()) return false;
            readTags_.advance();
            if (filter && !filter->keeps(*common)) continue;
            const int slot = static_cast<int>(tag.type);
            if (writeTags_.isDefined(slot) &&
                IsWrittenTag(bytes_.substr(recordStart, fieldsStart - recordStart), writeTags_.classTag[slot])) {
                addToRun(recordStart, in_.position());
            } else {
                flushRun();
                WriteObjectTag(writer_, writeTags_, slot, version_);
                addToRun(fieldsStart, in_.position());
            }
            noteBlockNumber(numberAt);
            writeTags_.advance();
            ++kept;
        }
        flushRun();
        if (filter) {
            filter->copy.report.objectsBefore = static_cast<std::int32_t>(count);
            filter->copy.report.objectsAfter = static_cast<std::int32_t>(kept);
        }
        if (count <= 0xFFFE) {
            Overwrite<std::uint16_t>(out_, countAt, static_cast<std::uint16_t>(kept));
        } else if (kept > 0xFFFE) {
            Overwrite<std::uint32_t>(out_, countAt + 2, kept);
        } else {
            // A long count that became a short one: the 32-bit part goes, and what follows moves up.
            Overwrite<std::uint16_t>(out_, countAt, static_cast<std::uint16_t>(kept));
            out_.erase(countAt + 2, 4);
            for (std::size_t p = firstPlace; p < blockNumbers_.size(); ++p) blockNumbers_[p].at -= 4;
        }
        return true;
    }

    bool copyDefinitions() {
        const std::uint32_t count = ReadCount(in_);
        if (!in_.ok() || count > in_.remaining() / kSmallestBlockDefinitionBytes) return false;
        WriteCount(writer_, count);
        if (count == 0) return true;
        ArchiveTag& readTag = readTags_.classTag[kBlockDefinitionSlot];
        readTag = readTags_.take();
        in_.take(4);  // the new-class tag and the schema number, neither examined
        const std::string_view className = ClassNameOfSlot(kBlockDefinitionSlot);
        if (ReadClassName(in_) != className || !in_.ok()) return false;
        WriteClassHeader(writer_, className, version_);
        ArchiveTag& writeTag = writeTags_.classTag[kBlockDefinitionSlot];
        writeTag = writeTags_.take();
        for (std::int32_t g = 1; g <= static_cast<std::int32_t>(count); ++g) {
            if (g > 1) {
                if (!ReadDefinitionTag(in_, readTag)) return false;
                flushRun();
                WriteClassTag(writer_, writeTag);
            }
            const std::size_t fieldsStart = in_.position();
            std::size_t numberAt = 0;
            VisitFields(RecordSkipper(in_, numberAt), definition_, version_);
            if (!in_.ok()) return false;
            addToRun(fieldsStart, in_.position());
            noteBlockNumber(numberAt);
            if (!copyList(nullptr)) return false;
            blockIndex_.set(definition_.number, g);
        }
        return true;
    }

    std::string_view bytes_;
    ByteReader in_;
    std::string& out_;
    ByteWriter writer_;
    std::int32_t version_;
    ArchiveTagState& readTags_;
    ArchiveTagState& writeTags_;
    ScratchRecords scratch_;
    CDataList definition_;
    BlockIndex blockIndex_;
    std::vector<BlockNumberPlace> blockNumbers_;
    std::size_t runStart_ = 0;  // the run of stored bytes waiting to be copied, in the data
    std::size_t runEnd_ = 0;
};

}  // namespace

bool CopyKeptObjects(std::string_view bytes, std::size_t headerEnd, const JwwHeader& header,
                     const LayerSelection& selection, ArchiveTagState& readTags, ArchiveTagState& writeTags,
                     std::string& into, KeptObjectsCopy& copy) {
    copy = KeptObjectsCopy{};
    if (header.version == kColorReducedVersion || headerEnd == 0 || headerEnd > bytes.size()) return false;
    into.reserve(bytes.size());
    into.assign(bytes.substr(0, headerEnd));
    KeptObjectsCopier copier(bytes, headerEnd, header.version, readTags, writeTags, into);
    return copier.copySection(TopLevelFilter(selection, header, copy));
}

}  // namespace kestrin::jww
