// Reading and writing the object records and block definitions by walking their one
// description (record_layout.h), and writing a stand-alone object with its class tag.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>

#include "jww/archive_primitives.h"
#include "jww/archive_tags.h"
#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "jww/record_layout.h"
#include "model/block_index.h"
#include "model/object_kinds.h"

namespace kestrin::jww {

// The fixed-width fields a record holds, stored in the file as they lie in memory.
template <class T>
concept RecordScalar = std::same_as<T, std::uint8_t> || std::same_as<T, std::int16_t> ||
                       std::same_as<T, std::int32_t> || std::same_as<T, double>;

// Reads each field in its own width. Once the data has run out the reader yields zeros, so a
// record is read whole and checked once at its end.
class RecordReader {
public:
    explicit RecordReader(ByteReader& in) : in_(in) {}

    void field(std::uint8_t& value) { value = in_.u8(); }
    void field(std::int16_t& value) { value = in_.i16(); }
    void field(std::int32_t& value) { value = in_.i32(); }
    void field(double& value) { value = in_.f64(); }
    void field(JwwString& text) { ReadString(in_, text); }
    void blockNumber(std::int32_t& number) { number = in_.i32(); }

    // A run of numbers: checked against what is left once and copied, or, where the data runs out
    // inside the run, read field by field so that the reader fails where the first field that does
    // not fit begins and the rest read as zeros.
    template <RecordScalar... T>
    void scalars(T&... values) {
        constexpr std::size_t total = (sizeof(T) + ...);
        if (!in_.ok() || in_.remaining() < total) {
            (field(values), ...);
            return;
        }
        const char* at = in_.take(total).data();
        ((std::memcpy(&values, at, sizeof(T)), at += sizeof(T)), ...);
    }

protected:
    ByteReader& in_;
};

// Walks a record's fields as RecordReader reads them, with the same checks, for a copy of the
// record's stored bytes. Only the attributes each record begins with are kept (in a scratch
// record): their pen style and colour decide whether later fields are on disk, their layer whether
// the record is kept. Other numbers and strings are passed over, and where the block number lies
// in the data is noted. Where the data runs out the reader fails, as RecordReader's would.
class RecordSkipper : public RecordReader {
public:
    RecordSkipper(ByteReader& in, std::size_t& blockNumberAt) : RecordReader(in), blockNumberAt_(&blockNumberAt) {}

    template <RecordScalar T>
    void field(T&) {
        in_.take(sizeof(T));
    }
    void field(JwwString&) { SkipString(in_); }
    template <RecordScalar... T>
    void scalars(T&...) {
        in_.take((sizeof(T) + ...));
    }
    void blockNumber(std::int32_t& number) {
        *blockNumberAt_ = in_.position();
        number = in_.i32();
    }
    // Reads the attributes as the reader does.
    void attributes(EntityCommon& c, std::int32_t version) { VisitFields(RecordReader(in_), c, version); }

private:
    std::size_t* blockNumberAt_;
};

// The attributes a skipped record begins with are read, not passed over.
template <RecordOf<EntityCommon> Common>
void VisitFields(RecordSkipper io, Common& c, std::int32_t version) {
    io.attributes(c, version);
}

class RecordWriter {
public:
    RecordWriter(ByteWriter& out, const BlockIndex& blockIndexByNumber)
        : out_(out), blockIndexByNumber_(blockIndexByNumber) {}

    void field(std::uint8_t value) { out_.u8(value); }
    void field(std::int16_t value) { out_.i16(value); }
    void field(std::int32_t value) { out_.i32(value); }
    void field(double value) { out_.f64(value); }
    void field(const JwwString& text) { WriteString(out_, text); }
    // A run of numbers, appended at once.
    template <RecordScalar... T>
    void scalars(const T&... values) {
        char raw[(sizeof(T) + ...)];
        char* at = raw;
        ((std::memcpy(at, &values, sizeof(T)), at += sizeof(T)), ...);
        out_.bytes(std::string_view(raw, sizeof raw));
    }
    // A field of any other type would be converted to one of the widths above and written in
    // a width the reader does not read.
    template <class T>
    void field(const T&) = delete;

    // Written as the 0-based position of the definition that carries the number; a number no
    // definition carries is written as -1. The record in memory keeps its number.
    void blockNumber(std::int32_t number) { out_.i32(blockIndexByNumber_.at(number) - 1); }

private:
    ByteWriter out_;  // a copy: it only refers to the buffer
    const BlockIndex& blockIndexByNumber_;
};

// Reads a record's fields (no class tag) from the current position into a zeroed record. A
// record that runs past the end of the data fails the reader; the enclosing list checks it.
template <class Record>
void ReadRecord(ByteReader& in, Record& record, std::int32_t version) {
    RecordReader reader(in);
    VisitFields(reader, record, version);
}

// Writes a record's fields alone, without class tag or archive index.
template <class Record>
void WriteRecord(ByteWriter& out, const Record& record, std::int32_t version, const BlockIndex& blockIndexByNumber) {
    RecordWriter writer(out, blockIndexByNumber);
    VisitFields(writer, record, version);
}

// Writes one stand-alone object: the class header on its kind's first appearance in the
// section or its class tag after that, the fields, then one archive index.
template <class Record>
void WriteObject(ByteWriter& out, ArchiveTagState& tags, const Record& record, std::int32_t version,
                 const BlockIndex& blockIndexByNumber) {
    WriteObjectTag(out, tags, static_cast<int>(KindOf<Record>().type), version);
    WriteRecord(out, record, version, blockIndexByNumber);
    tags.advance();
}

}  // namespace kestrin::jww
