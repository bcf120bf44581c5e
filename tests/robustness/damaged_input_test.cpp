// Damaged drawings: every corpus drawing, and built ones of the versions and sections the corpus
// lacks, cut short at many points and at each section boundary and with single bytes changed at
// random; and the inputs the fuzz targets found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>

#include "jww/archive_primitives.h"
#include "jww/header_section.h"
#include "jww/image_section.h"
#include "jww/jww_file.h"
#include "jww/object_section.h"
#include "messages/read_failure.h"
#include "model/layer_filter.h"
#include "model/store_operations.h"
#include "platform/gzip_inflate.h"
#include "tests/robustness/robustness_support.h"
#include "tests/support/corpus.h"
#include "tools/sample_drawing.h"

namespace kestrin::jww {
namespace {

using kestrin::testing::CorpusEntry;
using kestrin::testing::DefaultHeaderBytes;
using kestrin::testing::EncodedDrawing;
using kestrin::testing::Le32;
using kestrin::testing::LoadCorpus;
using kestrin::testing::ReadFileBytes;

ReadResult Read(std::string_view bytes, JwwData* into = nullptr) {
    JwwData drawing;
    ResetDrawing(drawing);
    ArchiveTagState tags;
    ReadResult result = ReadJwwBytes(bytes, drawing, tags);
    if (into) *into = std::move(drawing);
    return result;
}

// Where the sections of a drawing that reads end.
struct Boundaries {
    std::size_t headerEnd = 0;
    std::size_t objectsEnd = 0;  // the drawing's own object list
    std::size_t blocksEnd = 0;   // the block definitions; the images follow in version 700
    std::size_t end = 0;
};

Boundaries SectionBoundaries(const std::string& bytes) {
    Boundaries b;
    JwwData drawing;
    ResetDrawing(drawing);
    ByteReader in(bytes);
    const std::int32_t version = ReadSignature(in, drawing.header).value();
    EXPECT_TRUE(ReadHeader(in, drawing.header));
    b.headerEnd = in.position();
    ArchiveTagState tags;
    EntityList list;
    EXPECT_TRUE(ReadObjectList(in, version, list, tags));
    b.objectsEnd = in.position();
    // Read as a version without images, the object section ends after the block definitions.
    ByteReader blocks(bytes, b.headerEnd);
    drawing.header.version = std::min(version, 600);
    EXPECT_TRUE(ReadObjectSection(blocks, drawing, tags));
    b.blocksEnd = blocks.position();
    const ReadResult whole = Read(bytes);
    EXPECT_TRUE(whole);
    b.end = whole ? whole.value() : 0;
    return b;
}

// What a read of the first `cut` bytes must give: a failure inside what there is, with the code
// of the section the cut falls in.
void ExpectCleanFailureAt(const std::string& whole, const Boundaries& b, std::size_t cut) {
    const ReadResult result = Read(std::string_view(whole).substr(0, cut));
    SCOPED_TRACE(::testing::Message() << "cut at " << cut << " of " << whole.size());
    if (cut >= b.end) {
        EXPECT_TRUE(result);
        return;
    }
    ASSERT_FALSE(result);
    EXPECT_LE(result.error().offset, cut);
    const std::int32_t code = messages::ReadFailureCode(result.error());
    if (cut < 12) {
        EXPECT_EQ(code, -1);
    } else if (cut < b.headerEnd) {
        EXPECT_GT(code, 0);
        EXPECT_LE(static_cast<std::size_t>(code), cut);
        EXPECT_EQ(messages::ReadFailureMessage(result.error()), "ヘッド情報読み込みエラーです。");
    } else {
        EXPECT_EQ(code, -3);
        EXPECT_GE(result.error().offset, b.headerEnd);
    }
}

// A version 700 drawing holding only the given image section.
std::string DrawingWithImages(const std::string& imageSection) {
    return DefaultHeaderBytes(700) + std::string(4, '\0') + imageSection;
}

std::string ImageEntry(std::string_view name, const std::string& stored) {
    return JwwString::FromUtf8(name).encoded() + Le32(static_cast<std::uint32_t>(stored.size())) + stored;
}

struct NamedDrawing {
    std::string name;
    std::string bytes;
};

// The corpus drawings, and drawings built here for what the corpus lacks: versions 351 and 420,
// an image section, and an image stored gzip-compressed.
std::vector<NamedDrawing> DrawingsToDamage() {
    std::vector<NamedDrawing> drawings;
    for (const CorpusEntry& entry : LoadCorpus()) drawings.push_back({entry.name, ReadFileBytes(entry.path)});
    for (std::int32_t version : {351, 420, 600, 700}) {
        drawings.push_back({"sample " + std::to_string(version),
                            EncodedDrawing(tools::MakeSampleDrawing(version, version == 700), version)});
    }
    std::string picture;
    for (int i = 0; i < 3000; ++i) picture += static_cast<char>(i * 7 % 251);
    drawings.push_back({"gzip image", DrawingWithImages(Le32(2) + ImageEntry("a.bmp.gz", platform::DeflateGzip(picture)) +
                                                        ImageEntry("b.bmp", picture))});
    return drawings;
}

TEST(DamagedCorpus, EveryCutFailsWithTheCodeOfItsSection) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const std::vector<NamedDrawing> drawings = DrawingsToDamage();
    std::size_t cutsInAll = 0;
    for (const NamedDrawing& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        const std::string& whole = drawing.bytes;
        const Boundaries b = SectionBoundaries(whole);
        ASSERT_EQ(b.end, whole.size());
        ASSERT_LT(b.headerEnd, b.objectsEnd);
        ASSERT_LE(b.objectsEnd, b.blocksEnd);
        std::set<std::size_t> cuts{0, 7, 8, 11, 12, 13, whole.size() - 1};
        for (std::size_t boundary : {b.headerEnd, b.objectsEnd, b.blocksEnd}) {
            cuts.insert({boundary - 1, boundary, boundary + 1});
        }
        for (std::size_t cut = 0; cut < whole.size(); cut += 97) cuts.insert(cut);
        for (std::size_t cut : cuts) {
            if (cut <= whole.size()) ExpectCleanFailureAt(whole, b, cut);
        }
        cutsInAll += cuts.size();
        if (::testing::Test::HasFailure()) return;
    }
    std::printf("[ cut      ] %zu drawings cut at %zu points\n", drawings.size(), cutsInAll);
}

// The layers a changed drawing is filtered with: every layer of group 0 and layer 1-8.
LayerSelection SomeLayers() {
    LayerSelection selection;
    for (int l = 0; l < 16; ++l) selection.selected[LayerIndex(0, l)] = 1;
    selection.selected[LayerIndex(1, 8)] = 1;
    return selection;
}

// A drawing that reads must write in its version and read back with the same objects.
void ExpectWritesAndReadsBack(JwwData drawing, const std::string& what) {
    const std::int32_t version = drawing.header.version;
    const std::string written = EncodedDrawing(drawing, version);
    JwwData reread;
    const ReadResult result = Read(written, &reread);
    ASSERT_TRUE(result) << what << ": failure " << static_cast<int>(result.error().what) << " at "
                        << result.error().offset;
    EXPECT_EQ(result.value(), written.size()) << what;
    EXPECT_EQ(reread.store.entities.drawOrder.upperBound(), drawing.store.entities.drawOrder.upperBound()) << what;
    EXPECT_EQ(reread.store.blockDefinitions.upperBound(), drawing.store.blockDefinitions.upperBound()) << what;
}

TEST(DamagedCorpus, ChangedBytesNeverCrashAndWhatStillReadsWritesBack) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const std::vector<NamedDrawing> files = DrawingsToDamage();
    std::mt19937 random(20240131);
    int stillReads = 0;
    constexpr int kCases = 3000;
    for (int i = 0; i < kCases; ++i) {
        const std::size_t file = random() % files.size();
        std::string bytes = files[file].bytes;
        const std::size_t offset = random() % bytes.size();
        bytes[offset] = static_cast<char>(bytes[offset] ^ (1 + random() % 255));
        const std::string what = files[file].name + " with byte " + std::to_string(offset) + " changed";
        JwwData drawing;
        const ReadResult result = Read(bytes, &drawing);
        if (!result) {
            EXPECT_LE(result.error().offset, bytes.size()) << what;
            continue;
        }
        ++stillReads;
        ExpectWritesAndReadsBack(FilterDrawing(drawing, SomeLayers()), what + ", filtered");
        ExpectWritesAndReadsBack(std::move(drawing), what);
        if (::testing::Test::HasFailure()) return;
    }
    // Most single changes fall on coordinates and still read; the rest must have failed cleanly.
    EXPECT_GT(stillReads, kCases / 4);
    std::printf("[ changed  ] %d drawings with one byte changed: %d still read and wrote back\n", kCases, stillReads);
}

TEST(FuzzFinding, ImageNamedWithTwoGzipSuffixesReadsBackAfterWriting) {
    // Written under the name without its last ".gz" and uncompressed, such an image came back
    // as "a.gz" holding bytes that are not gzip data: the rewritten drawing no longer read.
    JwwData drawing;
    ASSERT_TRUE(Read(DrawingWithImages(Le32(1) + ImageEntry("a.gz.gz", platform::DeflateGzip("x"))), &drawing));
    JwwData reread;
    const ReadResult again = Read(EncodedDrawing(drawing, 700), &reread);
    ASSERT_TRUE(again);
    ASSERT_EQ(reread.store.images.upperBound(), 1);
    EXPECT_EQ(reread.store.images[1].name.utf8(), "a.gz.gz");
    EXPECT_EQ(reread.store.images[1].data, "x");
}

}  // namespace
}  // namespace kestrin::jww
