// The copy of a drawing's kept objects from their stored bytes against the full way (read,
// filter, encode): the same bytes and the same counts wherever the copy goes, and the full way
// left to the drawings and bytes the copy does not take.
#include <gtest/gtest.h>

#include "jww/jww_file.h"
#include "jww/kept_objects_copy.h"
#include "model/drawing_statistics.h"
#include "model/layer_filter.h"
#include "model/store_operations.h"
#include "tests/support/corpus.h"
#include "tests/support/layer_marks.h"
#include "tests/support/test_drawing.h"
#include "tools/sample_drawing.h"

namespace kestrin::jww {
namespace {

using testing::FilterTrialSelections;
using testing::Line;
using testing::On;

std::string Encoded(const JwwData& drawing) {
    ArchiveTagState tags;
    return EncodeJwwDrawing(drawing, drawing.header.version, tags);
}

// What the copy gives for `bytes`: nothing where it leaves the drawing to the full way.
struct Copied {
    bool taken = false;
    std::string bytes;
    KeptObjectsCopy counts;
};

Copied Copy(const std::string& bytes, const LayerSelection& selection) {
    JwwHeader header;
    ByteReader in(bytes);
    Copied copied;
    const Result<std::size_t, DrawingError> headerEnd = ReadJwwHeaderBytes(bytes, header);
    if (!headerEnd) return copied;
    ArchiveTagState readTags, writeTags;
    copied.taken = CopyKeptObjects(bytes, headerEnd.value(), header, selection, readTags, writeTags, copied.bytes,
                                   copied.counts);
    return copied;
}

// The copy of `bytes` is taken and gives what reading, filtering and encoding give, with the
// filter's report and the deleted objects of each layer.
void ExpectCopyMatchesFullWay(const std::string& bytes, const LayerSelection& selection) {
    JwwData read;
    ResetDrawing(read);
    ArchiveTagState tags;
    ASSERT_TRUE(ReadJwwBytes(bytes, read, tags));
    FilterReport report;
    const JwwData filtered = FilterDrawing(read, selection, &report);
    const Copied copied = Copy(bytes, selection);
    ASSERT_TRUE(copied.taken);
    EXPECT_TRUE(copied.bytes == Encoded(filtered));
    const FilterReport& got = copied.counts.report;
    EXPECT_EQ(std::tie(got.objectsBefore, got.objectsAfter, got.imagesBefore, got.imagesAfter, got.keptOutsideLayerRange),
              std::tie(report.objectsBefore, report.objectsAfter, report.imagesBefore, report.imagesAfter,
                       report.keptOutsideLayerRange));
    const LayerObjectCounts before = CountObjectsByLayer(read.store.entities);
    const LayerObjectCounts after = CountObjectsByLayer(filtered.store.entities);
    for (int i = 0; i < kLayerCount; ++i) {
        EXPECT_EQ(copied.counts.removed.byLayer[i], before.byLayer[i] - after.byLayer[i]) << "layer " << i;
    }
}

TEST(CopyKeptObjects, EveryRealDrawingCopiesToTheBytesOfItsFilteredDrawing) {
    const std::vector<testing::CorpusEntry> corpus = testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const std::vector<LayerSelection> selections = FilterTrialSelections();
    for (const testing::CorpusEntry& entry : corpus) {
        SCOPED_TRACE(entry.name);
        const std::string bytes = testing::ReadFileBytes(entry.path);
        for (std::size_t i = 0; i < selections.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectCopyMatchesFullWay(bytes, selections[i]);
        }
    }
}

// Every kind of object, points and solids with their extra fields, dimensions with and without
// their parts, block inserts renumbered (one naming no definition), definitions nested, objects
// outside the layer tables; in each version the copy takes.
TEST(CopyKeptObjects, TheSampleDrawingCopiesAsItIsEncodedInEveryVersionItTakes) {
    for (std::int32_t version : {420, 600, 700}) {
        SCOPED_TRACE(version);
        JwwData drawing = tools::MakeSampleDrawing(version, false);
        AddObject(drawing.store.entities, Line(On(16, 0), 0, 0, 1, 1));
        AddObject(drawing.store.entities, Line(On(0, -1), 0, 0, 1, 1));
        AddObject(drawing.store.entities, testing::InsertOf(77, 5, 5));
        const std::string bytes = Encoded(drawing);
        for (const LayerSelection& selection : FilterTrialSelections()) ExpectCopyMatchesFullWay(bytes, selection);
        ExpectCopyMatchesFullWay(bytes, testing::SelectionOfLayer(0, 1));
    }
}

// Past 32,766 archive indices class tags take their long form; past 65,534 objects the count does,
// and a count that falls below that when objects are deleted is written short again.
TEST(CopyKeptObjects, LongTagsAndLongCountsCopyAsTheyAreEncoded) {
    struct Case {
        int onLayer1;  // objects on the layer deleted
        int onLayer0;  // objects kept
    };
    for (const Case c : {Case{40000, 30}, Case{60000, 10000}, Case{10, 70000}}) {
        SCOPED_TRACE(c.onLayer1);
        JwwData drawing = testing::EmptyDrawing();
        for (int i = 0; i < c.onLayer1 + c.onLayer0; ++i) {
            // Kept and deleted objects alternate until the kept ones are used up.
            const int layer = i < 2 * c.onLayer0 ? i % 2 == 0 ? 0 : 1 : (c.onLayer0 >= c.onLayer1 ? 0 : 1);
            AddObject(drawing.store.entities, Line(On(0, layer), i, 0, i, 1));
        }
        AddObject(drawing.store.entities, testing::InsertOf(0, 1, 1));
        CDataList definition;
        definition.number = 0;
        AddObject(definition.members, Line(On(0, 1), 0, 0, 1, 0));
        testing::Define(drawing, definition);
        ExpectCopyMatchesFullWay(Encoded(drawing), testing::SelectionOfLayer(0, 1));
    }
}

TEST(CopyKeptObjects, LeavesToTheFullWayWhatItDoesNotTake) {
    const LayerSelection selection = testing::SelectionOfLayer(0, 1);
    // Version 351 is written with its colours reduced; images follow the kept texts.
    EXPECT_FALSE(Copy(Encoded(tools::MakeSampleDrawing(351, false)), selection).taken);
    EXPECT_FALSE(Copy(Encoded(tools::MakeSampleDrawing(700, true)), selection).taken);
}

// Cut anywhere after its header, a drawing is copied exactly when the reader reads it whole (the
// reader leaves what follows its last section unread), and then to the same bytes.
TEST(CopyKeptObjects, TakesCutOrDamagedBytesExactlyWhenTheReaderReadsThem) {
    const LayerSelection selection = testing::SelectionOfLayer(0, 1);
    for (std::int32_t version : {600, 700}) {
        SCOPED_TRACE(version);
        const std::string whole = Encoded(tools::MakeSampleDrawing(version, false));
        JwwHeader header;
        const std::size_t headerEnd = ReadJwwHeaderBytes(whole, header).value();
        const auto readsWhole = [](const std::string& bytes) {
            JwwData drawing;
            ResetDrawing(drawing);
            ArchiveTagState tags;
            return static_cast<bool>(ReadJwwBytes(bytes, drawing, tags));
        };
        std::vector<std::string> damaged;
        for (std::size_t cut = headerEnd; cut <= whole.size() + 1; ++cut) damaged.push_back(whole.substr(0, cut));
        for (std::size_t at = headerEnd; at < whole.size(); ++at) {
            std::string flipped = whole;
            flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
            damaged.push_back(std::move(flipped));
        }
        for (const std::string& bytes : damaged) {
            SCOPED_TRACE(bytes.size());
            if (readsWhole(bytes)) {
                ExpectCopyMatchesFullWay(bytes, selection);
            } else {
                EXPECT_FALSE(Copy(bytes, selection).taken);
            }
        }
    }
}

}  // namespace
}  // namespace kestrin::jww
