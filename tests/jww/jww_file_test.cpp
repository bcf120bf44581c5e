// Whole files: what a failed read says and where, hostile and truncated input, and
// the safe replacement of the output file.
#include <gtest/gtest.h>

#include "jww/archive_primitives.h"
#include "jww/header_section.h"
#include "jww/jww_file.h"
#include "model/color_reduction.h"
#include "model/store_operations.h"
#include "platform/gzip_inflate.h"
#include "tests/support/corpus.h"
#include "tests/support/error_of.h"
#include "tests/support/system_files.h"
#include "tests/support/test_drawing.h"
#include "tools/sample_drawing.h"

namespace kestrin::jww {
namespace {

using kestrin::testing::ReadFileBytes;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

// Both helpers build little-endian bytes: Le32(600) gives 58 02 00 00. Le32 takes 64 bits so that
// sizes and large counts pass unchanged; it keeps the low 32, and -1 becomes four bytes FF.
std::string Le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(std::int64_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// The header of a default drawing in `version`.
std::string HeaderBytes(std::int32_t version) {
    // The default drawing has empty texts, each stored as one byte, so a caller can add the
    // lengths of texts to get the size of a filled header.
    JwwData drawing;
    ResetDrawing(drawing);
    std::string out;
    ByteWriter writer(out);
    WriteHeader(writer, drawing.header, version);
    return out;
}

// Reads into a new default drawing with its own tag state, so no call depends on an earlier one.
// The drawing is handed over even when the read fails, with whatever it holds by then.
ReadResult Read(const std::string& bytes, JwwData* into = nullptr) {
    JwwData drawing;
    ResetDrawing(drawing);
    ArchiveTagState tags;
    ReadResult result = ReadJwwBytes(bytes, drawing, tags);
    if (into) *into = std::move(drawing);
    return result;
}

std::string Sample(std::int32_t version) {
    // The second argument is true only from version 700 on. Tests that compare a written file with
    // Sample(600) leave it out and rely on its default giving the same drawing as false.
    JwwData drawing = tools::MakeSampleDrawing(version, version >= 700);
    ArchiveTagState tags;
    return EncodeJwwDrawing(drawing, version, tags);
}

// The header as it was read, written as it stands, gives the bytes it would be encoded to, in
// every version; asked for another version, the drawing's header is encoded for that one.
TEST(EncodeJwwDrawing, AHeaderAsReadIsWrittenAsItStoodInItsOwnVersionOnly) {
    for (std::int32_t version : {351, 420, 600, 700}) {
        SCOPED_TRACE(version);
        const std::string bytes = Sample(version);
        JwwData drawing;
        ResetDrawing(drawing);
        ArchiveTagState readTags;
        std::size_t headerEnd = 0;
        ASSERT_TRUE(ReadJwwBytes(bytes, drawing, readTags, nullptr, &headerEnd));
        ASSERT_GT(headerEnd, 0u);
        const std::string_view storedHeader = std::string_view(bytes).substr(0, headerEnd);
        ArchiveTagState tags;
        std::string written;
        EncodeJwwDrawing(drawing, version, tags, written, storedHeader);
        EXPECT_TRUE(written == bytes);
        // The other version must differ from the one read: 700 is asked for as 600, and the rest
        // as 700. The stored header names the old version, so copying it here would give a file
        // whose header contradicts its contents.
        const std::int32_t other = version == 700 ? 600 : 700;
        ArchiveTagState otherTags, encodedTags;
        EncodeJwwDrawing(drawing, other, otherTags, written, storedHeader);
        EXPECT_TRUE(written == EncodeJwwDrawing(drawing, other, encodedTags));
    }
    // A drawing that fails to read tells no header end.
    JwwData drawing;
    ResetDrawing(drawing);
    ArchiveTagState tags;
    // Starting at 1 shows that the read itself sets the value to 0. A version 600 header is at
    // least 14095 bytes long, so 5000 bytes end inside it.
    std::size_t headerEnd = 1;
    const std::string cut = Sample(600).substr(0, 5000);
    EXPECT_FALSE(ReadJwwBytes(cut, drawing, tags, nullptr, &headerEnd));
    EXPECT_EQ(headerEnd, 0u);
}

// One damaged input and the whole error it must give. offset is where the item that could not be
// read begins, and detail stays empty except for the damaged image, which is told by name. what
// serves in messages only; the tests are named by index, because gtest names take no spaces.
struct FailureCase {
    const char* what;
    std::string bytes;
    DrawingFailure failure;
    std::size_t offset;
    std::string detail;
};

class ReadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailureTest, SaysWhatFailedAndWhere) {
    const FailureCase& c = GetParam();
    const ReadResult result = Read(c.bytes);
    ASSERT_FALSE(result) << c.what;
    EXPECT_EQ(result.error().what, c.failure) << c.what;
    EXPECT_EQ(result.error().offset, c.offset) << c.what;
    EXPECT_EQ(result.error().detail, c.detail) << c.what;
}

// The closing zero byte is an empty memo, which makes 8 + 4 + 1 = 13 bytes: a supported version
// then fails at 13, where the fields after the memo should begin.
std::string WithVersion(std::int32_t version) { return "JwwData." + Le32(version) + std::string(1, '\0'); }

// Sections after a version 700 header.
std::string File700(const std::string& sections) { return HeaderBytes(700) + sections; }
// Count, name length, name, data size and data of a section with one image. The length is a single
// byte, so names have to stay short. To join several images, callers write their own count and
// drop this one with substr(4).
std::string OneImage(const std::string& name, const std::string& stored) {
    return Le32(1) + std::string(1, static_cast<char>(name.size())) + name + Le32(static_cast<std::int64_t>(stored.size())) +
           stored;
}

// Failures behind the header are placed relative to these sizes: an offset of 2 is behind the
// 16-bit object count, 4 behind the object and block counts when there are no objects, and 8
// behind the 32-bit image count as well.
const std::size_t kHeader600 = HeaderBytes(600).size();
const std::size_t kHeader700 = HeaderBytes(700).size();

// Version 0 counts as no drawing at all, whereas the other unknown numbers are unsupported
// versions. A 16-bit count of 0xFFFF announces a 32-bit count behind it. For the object cut short,
// the class header takes 2 + 2 + 2 + 8 = 14 bytes; of the 30 zero bytes the common fields take 15
// and x takes 8, which leaves 7 for y, one too few. For the oversized image, substr(0, 10) keeps
// the count, the name length and the five letters, so that a false size can follow.
INSTANTIATE_TEST_SUITE_P(
    Failures, ReadFailureTest,
    ::testing::Values(
        FailureCase{"empty file", "", DrawingFailure::notADrawing, 0, ""},
        FailureCase{"seven bytes", "JwwData", DrawingFailure::notADrawing, 0, ""},
        FailureCase{"capital letters", "JWWDATA." + Le32(600), DrawingFailure::notADrawing, 0, ""},
        FailureCase{"small letters", "jwwdata." + Le32(600), DrawingFailure::notADrawing, 0, ""},
        FailureCase{"no version", "JwwData.", DrawingFailure::notADrawing, 8, ""},
        FailureCase{"version 0", WithVersion(0), DrawingFailure::notADrawing, 8, ""},
        FailureCase{"version 300", WithVersion(300), DrawingFailure::unsupportedVersion, 8, ""},
        FailureCase{"version 352", WithVersion(352), DrawingFailure::unsupportedVersion, 8, ""},
        FailureCase{"version 500", WithVersion(500), DrawingFailure::unsupportedVersion, 8, ""},
        FailureCase{"version 701", WithVersion(701), DrawingFailure::unsupportedVersion, 8, ""},
        FailureCase{"version -1", WithVersion(-1), DrawingFailure::unsupportedVersion, 8, ""},
        FailureCase{"header cut after the memo", WithVersion(600), DrawingFailure::header, 13, ""},
        FailureCase{"memo longer than the file", "JwwData." + Le32(600) + "\x40" "abc", DrawingFailure::header, 13, ""},
        FailureCase{"object count beyond the file", HeaderBytes(600) + Le16(0xFFFF) + Le32(0x7FFFFFFF),
                    DrawingFailure::objectList, kHeader600, ""},
        FailureCase{"unknown class", HeaderBytes(600) + Le16(1) + Le16(0xFFFF) + Le16(600) + Le16(8) + "CDataXyz" +
                                         std::string(47, '\0') + Le16(0),
                    DrawingFailure::unknownObjectClass, kHeader600 + 2, ""},
        FailureCase{"a class name longer than the data",
                    HeaderBytes(600) + Le16(1) + Le16(0xFFFF) + Le16(600) + Le16(0x7FFF) + std::string(20, 'C'),
                    // at the name: behind the count, the new-class tag, the schema and the length
                    DrawingFailure::objectList, kHeader600 + 2 + 6, ""},
        FailureCase{"a tag that names no class", HeaderBytes(600) + Le16(1) + Le16(0x8001) + std::string(20, '\0'),
                    DrawingFailure::objectList, kHeader600 + 2, ""},
        FailureCase{"an object cut short", HeaderBytes(600) + Le16(1) + Le16(0xFFFF) + Le16(600) + Le16(8) + "CDataTen" +
                                               std::string(30, '\0'),
                    // at the point's y: the count, the class header, the common fields and x fit
                    DrawingFailure::objectList, kHeader600 + 2 + 14 + 15 + 8, ""},
        FailureCase{"block list without its class name",
                    HeaderBytes(600) + Le16(0) + Le16(1) + Le16(0xFFFF) + Le16(600) + Le16(9) + "CDataLisT" +
                        std::string(40, '\0'),
                    DrawingFailure::unknownBlockClass, kHeader600 + 4, ""},
        FailureCase{"block count beyond the file", HeaderBytes(600) + Le16(0) + Le16(0xFFFF) + Le32(0x10000000),
                    DrawingFailure::blockDefinitions, kHeader600 + 2, ""},
        FailureCase{"image count negative", File700(Le16(0) + Le16(0) + Le32(-1)), DrawingFailure::imageSection,
                    kHeader700 + 4, ""},
        FailureCase{"image size beyond the file", File700(Le16(0) + Le16(0) + OneImage("a.bmp", "").substr(0, 10) +
                                                          Le32(0x7FFFFFFF) + "xyz"),
                    DrawingFailure::imageSection, kHeader700 + 8, ""},
        FailureCase{"damaged gzip image", File700(Le16(0) + Le16(0) + OneImage("photo.jpg.gz", "\x1F\x8B\x08garbage")),
                    DrawingFailure::damagedImage, kHeader700 + 8, "photo.jpg.gz"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(ReadJwwBytes, TruncationAnywhereFailsByTheSectionItFallsIn) {
    for (std::int32_t version : {351, 600, 700}) {
        const std::string whole = Sample(version);
        // HeaderBytes counts one byte for each empty text, so a text adds its encoded size less
        // one. A text added to the sample's header must be added here too, or headerEnd falls
        // short and cuts just before the true end are judged by the wrong section.
        const std::size_t headerEnd = HeaderBytes(version).size() +
                                      (JwwString::FromUtf8("Kestrin sample drawing サンプル").encoded().size() - 1) +
                                      [] {
                                          // The sample's layer and group names.
                                          std::size_t extra = 0;
                                          for (const char* s : {"通り芯", "壁", "寸法", "詳細"}) {
                                              extra += JwwString::FromUtf8(s).encoded().size() - 1;
                                          }
                                          return extra;
                                      }();
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const ReadResult result = Read(whole.substr(0, cut));
            SCOPED_TRACE(::testing::Message() << "version " << version << ", cut at " << cut);
            ASSERT_FALSE(result);
            const DrawingError& error = result.error();
            // The offset is always inside what there is: the item cut short began there at the latest.
            ASSERT_LE(error.offset, cut);
            // Signature and version take 8 + 4 = 12 bytes; with fewer, the input does not yet
            // count as a drawing.
            if (cut < 12) {
                ASSERT_EQ(error.what, DrawingFailure::notADrawing);
            } else if (cut < headerEnd) {
                ASSERT_EQ(error.what, DrawingFailure::header);
            } else {
                // Which section fails behind the header depends on the cut, so only the two
                // earlier failures are ruled out. A cut exactly at headerEnd belongs here: the
                // header is whole and the failure lies at its end.
                ASSERT_NE(error.what, DrawingFailure::header);
                ASSERT_NE(error.what, DrawingFailure::notADrawing);
                ASSERT_GE(error.offset, headerEnd);
            }
        }
        const ReadResult complete = Read(whole);
        ASSERT_TRUE(complete);
        EXPECT_EQ(complete.value(), whole.size());
    }
}

TEST(ReadJwwBytes, GzipImagesInflateInMemoryAndKeepTheirName) {
    const std::string picture(1000, 'P');
    JwwData drawing;
    // No objects and no blocks, then three images: a real gzip one, one with capital letters in
    // its ending and plain data, and a gzip of nothing under the bare name ".gz".
    const ReadResult result =
        Read(File700(Le16(0) + Le16(0) + Le32(3) + OneImage("a.bmp.gz", platform::DeflateGzip(picture)).substr(4) +
                     OneImage("b.GZ", "plain").substr(4) + OneImage(".gz", platform::DeflateGzip("")).substr(4)),
             &drawing);
    ASSERT_TRUE(result);
    ASSERT_EQ(drawing.store.images.upperBound(), 3);
    EXPECT_EQ(drawing.store.images[1].name.utf8(), "a.bmp.gz");
    EXPECT_EQ(drawing.store.images[1].data, picture);
    EXPECT_EQ(drawing.store.images[2].data, "plain");  // the test for ".gz" is case-sensitive

    // Writing drops the ".gz" from the name, since the image now holds inflated data. "b.GZ" keeps
    // its name, and the image called just ".gz" ends with an empty name, which must still be
    // written and read.
    ArchiveTagState tags;
    JwwData rewritten;
    ASSERT_TRUE(Read(EncodeJwwDrawing(drawing, 700, tags), &rewritten));
    EXPECT_EQ(rewritten.store.images[1].name.utf8(), "a.bmp");
    EXPECT_EQ(rewritten.store.images[1].data, picture);
    EXPECT_EQ(rewritten.store.images[2].name.utf8(), "b.GZ");
    EXPECT_EQ(rewritten.store.images[3].name.utf8(), "");
}

TEST(ReadJwwFile, EachReadStandsOnItsOwnAndOddInputsFailCleanly) {
    TemporaryFolder folder;
    const std::string good = (folder / "good.jww").string();
    WriteFileBytes(good, Sample(600));
    const std::string notJww = (folder / "note.jww").string();
    WriteFileBytes(notJww, "hello");
    const std::string missing = (folder / "missing.jww").string();
    const kestrin::testing::WaitingPipe pipe(folder);
    const std::string fifo = pipe.path();

    // One context serves all the steps, and the good file comes again after a bad one, so state
    // left by a failed read would show.
    DrawingContext context;
    struct Step {
        std::string path;
        std::optional<DrawingFailure> failure;  // nullopt: read
    };
    // A missing file has a failure of its own, while a folder and a pipe do exist at their paths
    // and have to be refused as cannotOpen.
    for (const Step& step : {Step{good, std::nullopt}, Step{notJww, DrawingFailure::notADrawing}, Step{good, std::nullopt},
                             Step{missing, DrawingFailure::fileNotFound},
                             Step{folder.path().string(), DrawingFailure::cannotOpen},
                             Step{fifo, DrawingFailure::cannotOpen}}) {
        ResetDrawing(context.currentDrawing);
        const ReadResult result = ReadJwwFile(context, step.path, context.currentDrawing);
        EXPECT_EQ(kestrin::testing::ErrorOf(result).has_value(), step.failure.has_value()) << step.path;
        // The check above does not stop the test, so !result keeps error() from being asked of a
        // read that succeeded unexpectedly.
        if (step.failure && !result) {
            EXPECT_EQ(result.error().what, *step.failure) << step.path;
            EXPECT_EQ(result.error().offset, 0u) << step.path;
            // The system's words for a file that could not be opened, a missing one included.
            const bool fromTheSystem = *step.failure == DrawingFailure::cannotOpen || step.path == missing;
            EXPECT_EQ(!result.error().detail.empty(), fromTheSystem) << step.path;
        }
        EXPECT_EQ(context.currentDrawing.path, step.path);
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing input must not be created";
}

// Sorted because a directory iterator gives no fixed order. Comparing the full list of names
// reveals a leftover temporary file whatever it is called.
std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(EncodeJwwDrawing, Version351WritesReducedColoursAndLeavesTheDrawingAsItWas) {
    using namespace kestrin::testing;
    JwwData drawing = FramedDrawing();
    AddObject(drawing.store.entities, Line(On(0, 1, 120), 10, 10, 60, 10));  // an extended colour number
    const JwwData before = drawing;
    // If reduction changed nothing in this drawing, encoding it unreduced would pass the
    // comparison below as well.
    ASSERT_FALSE(ReduceDrawingColors(before).store == before.store);
    ArchiveTagState tags, reducedTags;
    const std::string bytes = EncodeJwwDrawing(drawing, 351, tags);
    EXPECT_TRUE(drawing.store == before.store);
    EXPECT_EQ(bytes, EncodeJwwDrawing(ReduceDrawingColors(before), 351, reducedTags));
}

TEST(WriteJwwFile, ReplacesALongerFileExactly) {
    TemporaryFolder folder;
    const std::string output = (folder / "out.jww").string();
    // The old file holds 1 MiB, so a write that only replaced its beginning would leave old bytes
    // behind the new drawing.
    WriteFileBytes(output, std::string(1 << 20, 'x'));
    DrawingContext context;
    const JwwData drawing = tools::MakeSampleDrawing(600);
    const WriteResult result = WriteJwwFile(context, output, drawing, 600);
    EXPECT_TRUE(result);
    EXPECT_EQ(ReadFileBytes(output), Sample(600));
    EXPECT_EQ(drawing.path, "") << "the writer leaves its drawing as it is";
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.jww"});
}

// A write that fails at one step.
platform::WriteFaults ChunkFails(int number) {
    platform::WriteFaults faults;
    faults.failWriteNumber = number;
    return faults;
}
platform::WriteFaults FlushFails() {
    platform::WriteFaults faults;
    faults.failFlush = true;
    return faults;
}
// Renaming comes after the content is written, so this failure leaves a finished temporary file
// that has to be removed.
platform::WriteFaults RenameFails() {
    platform::WriteFaults faults;
    faults.failRename = true;
    return faults;
}

TEST(WriteJwwFile, FailureLeavesThePreviousFileAndNoTemporaryFile) {
    TemporaryFolder folder;
    const std::string output = (folder / "out.jww").string();
    const std::string previous = "previous content";
    struct Case {
        const char* what;
        platform::WriteFaults faults;
    };
    for (const Case& c : {Case{"first write", ChunkFails(1)}, Case{"flush", FlushFails()},
                          Case{"rename", RenameFails()}}) {
        WriteFileBytes(output, previous);
        DrawingContext context;
        // The context keeps only a pointer, so the faults have to outlive the write; c lives until
        // the round ends.
        context.writeFaults = &c.faults;
        JwwData drawing = tools::MakeSampleDrawing(600);
        const WriteResult result = WriteJwwFile(context, output, drawing, 600);
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.error().what, DrawingFailure::cannotWrite) << c.what;
        EXPECT_FALSE(result.error().detail.empty()) << c.what;
        EXPECT_EQ(ReadFileBytes(output), previous) << c.what;
        EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.jww"}) << c.what;
    }
}

TEST(WriteJwwFile, FolderThatCannotBeWrittenFailsAndTheNextWriteSucceeds) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plain-file", "x");
    DrawingContext context;
    JwwData drawing = tools::MakeSampleDrawing(600);
    // Neither path has a usable parent: one folder does not exist and must not be created, and the
    // other name belongs to a plain file.
    for (const std::string& bad : {(folder / "missing" / "out.jww").string(), (folder / "plain-file" / "out.jww").string()}) {
        EXPECT_FALSE(WriteJwwFile(context, bad, drawing, 600)) << bad;
    }
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"plain-file"});
    // The same context is used again, so the failed writes must leave nothing in it that blocks
    // this one.
    EXPECT_TRUE(WriteJwwFile(context, (folder / "ok.jww").string(), drawing, 600));
}

TEST(WriteJwwFile, SymbolicLinkAtTheOutputIsReplacedNotWrittenThrough) {
    TemporaryFolder folder;
    const auto target = folder / "elsewhere.jww";
    WriteFileBytes(target, "keep me");
    const auto link = folder / "out.jww";
    if (!kestrin::testing::MakeSymbolicLink(target, link)) GTEST_SKIP() << "this system makes no symbolic link here";
    DrawingContext context;
    JwwData drawing = tools::MakeSampleDrawing(600);
    EXPECT_TRUE(WriteJwwFile(context, link.string(), drawing, 600));
    // The link itself gives way to a regular file with the new drawing, and the file it pointed to
    // keeps its bytes. Opening the link for writing would have changed that file instead.
    EXPECT_EQ(ReadFileBytes(target), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(link), Sample(600));
}

}  // namespace
}  // namespace kestrin::jww
