// Every real drawing is read to its last byte with the facts of the manifest, and written back
// unchanged it gives the same bytes.
#include <gtest/gtest.h>

#include "jww/jww_file.h"
#include "model/drawing_statistics.h"
#include "model/layer_filter.h"
#include "model/object_kinds.h"
#include "model/store_operations.h"
#include "tests/support/corpus.h"
#include "tests/support/layer_marks.h"

namespace kestrin {
namespace {

using testing::CorpusEntry;
using testing::LoadCorpus;

// ASSERT leaves the whole test at the first broken drawing, while EXPECT lets the remaining checks
// and the other drawings go on. The order matters: size, read and manifest facts come first, so a
// rewritten drawing that differs can be told from one that was already read wrongly.
TEST(CorpusRoundTrip, EveryDrawingReadsWholeWithTheManifestCountsAndRewritesByteForByte) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    for (const CorpusEntry& entry : corpus) {
        SCOPED_TRACE(entry.name);
        const std::string bytes = testing::ReadFileBytes(entry.path);
        // A file of another size than the manifest gives is a different file, so the counts below
        // would say nothing about the reader.
        ASSERT_EQ(bytes.size(), entry.bytes);

        JwwData drawing;
        ResetDrawing(drawing);
        jww::ArchiveTagState tags;
        const jww::ReadResult result = jww::ReadJwwBytes(bytes, drawing, tags);
        ASSERT_TRUE(result) << "failure " << static_cast<int>(result.error().what) << " at " << result.error().offset;
        // A successful result holds the number of bytes read, so leftover bytes behind the last
        // section show up here even though the read succeeded.
        EXPECT_EQ(result.value(), bytes.size()) << "not read to its last byte";

        const JwwHeader& header = drawing.header;
        const EntityList& e = drawing.store.entities;
        EXPECT_EQ(header.version, entry.version);
        EXPECT_EQ(header.memo.form() == StringForm::utf16 ? "utf16" : "cp932", entry.strings);
        // The manifest must give a count for seven kinds. The lookup below uses at(), which throws
        // for a name it does not list instead of taking it as zero.
        ASSERT_EQ(entry.objects.size(), 7u);
        ForEachObjectKind([&](const auto& kind) {
            EXPECT_EQ(kind.arrayOf(e).upperBound(), entry.objects.at(std::string(kind.name))) << kind.name;
        });
        EXPECT_EQ(drawing.store.blockDefinitions.upperBound(), entry.blockDefinitions);
        // Block members are totalled over all definitions, since the manifest has one figure for
        // the whole drawing: definitions with 3 and 4 members give 7.
        std::int64_t members = 0;
        for (const CDataList& definition : drawing.store.blockDefinitions) members += CountObjects(definition.members);
        EXPECT_EQ(members, entry.blockMembers);
        EXPECT_EQ(drawing.store.images.upperBound(), entry.images);

        const LayerObjectCounts counts = CountObjectsByLayer(e);
        EXPECT_EQ(counts.outsideLayerTables, 0);
        for (int i = 0; i < kLayerCount; ++i) {
            // A layer the manifest does not list is expected to hold no objects, so an object that
            // lands on a wrong layer fails even there.
            const auto listed = entry.objectsByLayer.find(i);
            EXPECT_EQ(counts.byLayer[i], listed == entry.objectsByLayer.end() ? 0 : listed->second)
                << "layer index " << i;
        }

        jww::ArchiveTagState writeTags;
        const std::string written = jww::EncodeJwwDrawing(drawing, header.version, writeTags);
        // EXPECT_TRUE on the comparison keeps a failure message to the two sizes; EXPECT_EQ would
        // print the drawings' bytes.
        EXPECT_TRUE(written == bytes) << "rewritten drawing differs (" << written.size() << " bytes against "
                                      << bytes.size() << ")";
    }
}

TEST(CorpusRoundTrip, ReadingTheFileFromDiskMatchesReadingItFromMemory) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    testing::TemporaryFolder folder;
    for (const CorpusEntry& entry : corpus) {
        SCOPED_TRACE(entry.name);
        jww::DrawingContext context;
        ResetDrawing(context.currentDrawing);
        const jww::ReadResult read = jww::ReadJwwFile(context, entry.path.string(), context.currentDrawing);
        ASSERT_TRUE(read);
        // The copy keeps its file name but goes to the temporary folder, away from the corpus. It
        // is compared at once, before a later drawing of the same name could replace it.
        const std::string output = (folder.path() / entry.path.filename()).string();
        EXPECT_TRUE(jww::WriteJwwFile(context, output, context.currentDrawing, context.currentDrawing.header.version));
        EXPECT_TRUE(testing::ReadFileBytes(output) == testing::ReadFileBytes(entry.path));
    }
}

// Filtered where it was read, every real drawing ends as the copy the filter builds from it, to
// the last field and with the same report, whatever is marked; written with its header as it was
// stored, it gives the bytes of that copy encoded field by field.
TEST(CorpusRoundTrip, EveryDrawingFilteredInPlaceEndsAsItsFilteredCopy) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const std::vector<LayerSelection> selections = testing::FilterTrialSelections();
    for (const CorpusEntry& entry : corpus) {
        SCOPED_TRACE(entry.name);
        const std::string bytes = testing::ReadFileBytes(entry.path);
        JwwData read;
        ResetDrawing(read);
        jww::ArchiveTagState tags;
        std::size_t headerEnd = 0;
        ASSERT_TRUE(jww::ReadJwwBytes(bytes, read, tags, nullptr, &headerEnd));
        // The view points into bytes, which must outlive every encoding below.
        const std::string_view storedHeader = std::string_view(bytes).substr(0, headerEnd);
        for (std::size_t i = 0; i < selections.size(); ++i) {
            SCOPED_TRACE(i);
            FilterReport copied;
            const JwwData expected = FilterDrawing(read, selections[i], &copied);
            // Each selection starts from a new copy of what was read, because filtering in place
            // would carry one selection's losses into the next.
            JwwData drawing = read;
            FilterReport inPlace;
            FilterDrawingInPlace(drawing, selections[i], &inPlace);
            EXPECT_TRUE(drawing == expected);
            EXPECT_EQ(std::tie(inPlace.objectsBefore, inPlace.objectsAfter, inPlace.imagesBefore, inPlace.imagesAfter,
                               inPlace.keptOutsideLayerRange),
                      std::tie(copied.objectsBefore, copied.objectsAfter, copied.imagesBefore, copied.imagesAfter,
                               copied.keptOutsideLayerRange));
            jww::ArchiveTagState left, right;
            std::string written;
            // Only the in-place drawing gets the stored header. Equal bytes therefore also show
            // that filtering changed nothing in the header that the stored bytes would then get
            // wrong.
            jww::EncodeJwwDrawing(drawing, drawing.header.version, left, written, storedHeader);
            EXPECT_TRUE(written == jww::EncodeJwwDrawing(expected, expected.header.version, right));
        }
    }
}

}  // namespace
}  // namespace kestrin
