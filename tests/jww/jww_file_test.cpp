// Whole files: the result codes, messages and flags of a read, hostile and truncated input, and
// the safe replacement of the output file.
#include <gtest/gtest.h>

#include "jww/archive_primitives.h"
#include "jww/header_section.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "platform/gzip_inflate.h"
#include "tests/support/corpus.h"
#include "tests/support/system_files.h"
#include "tools/sample_drawing.h"

namespace kestrin::jww {
namespace {

using kestrin::testing::ReadFileBytes;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

std::string Le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(std::int64_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
}

// The header of a default drawing in `version`.
std::string HeaderBytes(std::int32_t version) {
    JwwData drawing;
    ResetDrawing(drawing);
    std::string out;
    ByteWriter writer(out);
    WriteHeader(writer, drawing.header, version);
    return out;
}

ReadResult Read(const std::string& bytes, JwwData* into = nullptr) {
    JwwData drawing;
    ResetDrawing(drawing);
    ArchiveTagState tags;
    ReadResult result = ReadJwwBytes(bytes, drawing, tags);
    if (into) *into = std::move(drawing);
    return result;
}

std::string Sample(std::int32_t version) {
    JwwData drawing = tools::MakeSampleDrawing(version, version >= 700);
    ArchiveTagState tags;
    return EncodeJwwDrawing(drawing, version, tags);
}

struct FailureCase {
    const char* what;
    std::string bytes;
    std::int32_t code;  // 1 stands for "a positive header position"
    std::string message;
    std::string caption;
};

class ReadFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReadFailureTest, GivesItsCodeAndMessage) {
    const FailureCase& c = GetParam();
    const ReadResult result = Read(c.bytes);
    if (c.code == 1) {
        EXPECT_GT(result.code, 0) << c.what;
    } else {
        EXPECT_EQ(result.code, c.code) << c.what;
    }
    EXPECT_EQ(result.message, c.message) << c.what;
    EXPECT_EQ(result.caption, c.caption) << c.what;
}

const std::string kNotJww(kNotJwwMessage);
const std::string kBadVersion(kUnsupportedVersionMessage);
const std::string kHeaderError(kHeaderReadErrorMessage);
const std::string kCaption(kReaderCaption);

std::string WithVersion(std::int32_t version) { return "JwwData." + Le32(version) + std::string(1, '\0'); }

// Sections after a version 700 header.
std::string File700(const std::string& sections) { return HeaderBytes(700) + sections; }
std::string OneImage(const std::string& name, const std::string& stored) {
    return Le32(1) + std::string(1, static_cast<char>(name.size())) + name + Le32(static_cast<std::int64_t>(stored.size())) +
           stored;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReadFailureTest,
    ::testing::Values(
        FailureCase{"empty file", "", -1, kNotJww, kCaption},
        FailureCase{"seven bytes", "JwwData", -1, kNotJww, kCaption},
        FailureCase{"capital letters", "JWWDATA." + Le32(600), -1, kNotJww, kCaption},
        FailureCase{"small letters", "jwwdata." + Le32(600), -1, kNotJww, kCaption},
        FailureCase{"version 0", WithVersion(0), -1, kNotJww, kCaption},
        FailureCase{"version 300", WithVersion(300), -2, kBadVersion, kCaption},
        FailureCase{"version 352", WithVersion(352), -2, kBadVersion, kCaption},
        FailureCase{"version 500", WithVersion(500), -2, kBadVersion, kCaption},
        FailureCase{"version 701", WithVersion(701), -2, kBadVersion, kCaption},
        FailureCase{"version -1", WithVersion(-1), -2, kBadVersion, kCaption},
        FailureCase{"header cut after the memo", WithVersion(600), 1, kHeaderError, kCaption},
        FailureCase{"memo longer than the file", "JwwData." + Le32(600) + "\x40" "abc", 1, kHeaderError, kCaption},
        FailureCase{"object count beyond the file", HeaderBytes(600) + Le16(0xFFFF) + Le32(0x7FFFFFFF), -3,
                    "データに不具合があります。\r\n", ""},
        FailureCase{"unknown class", HeaderBytes(600) + Le16(1) + Le16(0xFFFF) + Le16(600) + Le16(8) + "CDataXyz" +
                                         std::string(47, '\0') + Le16(0),
                    -3, "データ形式が不正です。\r\n", ""},
        FailureCase{"block list without its class name",
                    HeaderBytes(600) + Le16(0) + Le16(1) + Le16(0xFFFF) + Le16(600) + Le16(9) + "CDataLisT" +
                        std::string(40, '\0'),
                    -3, "データ形式が不正です。（ブロック定義データ）\r\n", ""},
        FailureCase{"block count beyond the file", HeaderBytes(600) + Le16(0) + Le16(0xFFFF) + Le32(0x10000000), -3,
                    "ブロック定義データに不具合があります。\r\n", ""},
        FailureCase{"image count negative", File700(Le16(0) + Le16(0) + Le32(-1)), -3,
                    "データに不具合があります。\r\n", ""},
        FailureCase{"image size beyond the file", File700(Le16(0) + Le16(0) + OneImage("a.bmp", "").substr(0, 10) +
                                                          Le32(0x7FFFFFFF) + "xyz"),
                    -3, "データに不具合があります。\r\n", ""},
        FailureCase{"damaged gzip image", File700(Le16(0) + Le16(0) + OneImage("photo.jpg.gz", "\x1F\x8B\x08garbage")),
                    -3, "画像データに不具合があります。（photo.jpg.gz）\r\n", ""}));

TEST(ReadJwwBytes, TruncationAnywhereFailsByTheSectionItFallsIn) {
    for (std::int32_t version : {351, 600, 700}) {
        const std::string whole = Sample(version);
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
            if (cut < 12) {
                ASSERT_EQ(result.code, -1);
            } else if (cut < headerEnd) {
                ASSERT_GT(result.code, 0);
                ASSERT_LE(static_cast<std::size_t>(result.code), cut);
            } else {
                ASSERT_EQ(result.code, -3);
                ASSERT_FALSE(result.message.empty());
            }
        }
        EXPECT_EQ(Read(whole).code, 0);
    }
}

TEST(ReadJwwBytes, GzipImagesInflateInMemoryAndKeepTheirName) {
    const std::string picture(1000, 'P');
    JwwData drawing;
    const ReadResult result =
        Read(File700(Le16(0) + Le16(0) + Le32(3) + OneImage("a.bmp.gz", platform::DeflateGzip(picture)).substr(4) +
                     OneImage("b.GZ", "plain").substr(4) + OneImage(".gz", platform::DeflateGzip("")).substr(4)),
             &drawing);
    ASSERT_EQ(result.code, 0) << result.message;
    ASSERT_EQ(drawing.store.images.upperBound(), 3);
    EXPECT_EQ(drawing.store.images[1].name.utf8(), "a.bmp.gz");
    EXPECT_EQ(drawing.store.images[1].data, picture);
    EXPECT_EQ(drawing.store.images[2].data, "plain");  // the test for ".gz" is case-sensitive

    ArchiveTagState tags;
    JwwData rewritten;
    ASSERT_EQ(Read(EncodeJwwDrawing(drawing, 700, tags), &rewritten).code, 0);
    EXPECT_EQ(rewritten.store.images[1].name.utf8(), "a.bmp");
    EXPECT_EQ(rewritten.store.images[1].data, picture);
    EXPECT_EQ(rewritten.store.images[2].name.utf8(), "b.GZ");
    EXPECT_EQ(rewritten.store.images[3].name.utf8(), "");
}

TEST(ReadJwwFile, FlagsFollowEachReadAndOddInputsFailCleanly) {
    TemporaryFolder folder;
    const std::string good = (folder / "good.jww").string();
    WriteFileBytes(good, Sample(600));
    const std::string notJww = (folder / "note.jww").string();
    WriteFileBytes(notJww, "hello");
    const std::string missing = (folder / "missing.jww").string();
    const kestrin::testing::WaitingPipe pipe(folder);
    const std::string fifo = pipe.path();

    DrawingContext context;
    struct Step {
        std::string path;
        std::int32_t code;
        std::int16_t flag;
    };
    for (const Step& step : {Step{good, 0, 0}, Step{notJww, -1, -1}, Step{good, 0, 0}, Step{missing, -1, -1},
                             Step{folder.path().string(), -1, -1}, Step{fifo, -1, -1}}) {
        ResetDrawing(context.currentDrawing);
        const ReadResult result = ReadJwwFile(context, step.path, context.currentDrawing);
        EXPECT_EQ(result.code, step.code) << step.path;
        EXPECT_EQ(context.GetReadErrorFlag(), step.flag) << step.path;
        EXPECT_EQ(context.currentDrawing.path, step.path);
    }
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing input must not be created";
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteJwwFile, ReplacesALongerFileExactly) {
    TemporaryFolder folder;
    const std::string output = (folder / "out.jww").string();
    WriteFileBytes(output, std::string(1 << 20, 'x'));
    DrawingContext context;
    JwwData drawing = tools::MakeSampleDrawing(600);
    const WriteResult result = WriteJwwFile(context, output, drawing, 600);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(context.GetWriteErrorFlag(), 0);
    EXPECT_EQ(ReadFileBytes(output), Sample(600));
    EXPECT_EQ(drawing.path, output);
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.jww"});
}

TEST(WriteJwwFile, FailureLeavesThePreviousFileAndNoTemporaryFile) {
    TemporaryFolder folder;
    const std::string output = (folder / "out.jww").string();
    const std::string previous = "previous content";
    struct Case {
        const char* what;
        platform::WriteFaults faults;
    };
    for (const Case& c : {Case{"first write", {1, false, false}}, Case{"flush", {0, true, false}},
                          Case{"rename", {0, false, true}}}) {
        WriteFileBytes(output, previous);
        DrawingContext context;
        context.writeFaults = &c.faults;
        JwwData drawing = tools::MakeSampleDrawing(600);
        const WriteResult result = WriteJwwFile(context, output, drawing, 600);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(context.GetWriteErrorFlag(), -1) << c.what;
        EXPECT_EQ(ReadFileBytes(output), previous) << c.what;
        EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"out.jww"}) << c.what;
    }
}

TEST(WriteJwwFile, FolderThatCannotBeWrittenSetsTheFlagAndNextWriteSucceeds) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plain-file", "x");
    DrawingContext context;
    JwwData drawing = tools::MakeSampleDrawing(600);
    for (const std::string& bad : {(folder / "missing" / "out.jww").string(), (folder / "plain-file" / "out.jww").string()}) {
        WriteJwwFile(context, bad, drawing, 600);
        EXPECT_EQ(context.GetWriteErrorFlag(), -1) << bad;
    }
    EXPECT_EQ(FolderNames(folder.path()), std::vector<std::string>{"plain-file"});
    WriteJwwFile(context, (folder / "ok.jww").string(), drawing, 600);
    EXPECT_EQ(context.GetWriteErrorFlag(), 0);
}

TEST(WriteJwwFile, SymbolicLinkAtTheOutputIsReplacedNotWrittenThrough) {
    TemporaryFolder folder;
    const auto target = folder / "elsewhere.jww";
    WriteFileBytes(target, "keep me");
    const auto link = folder / "out.jww";
    if (!kestrin::testing::MakeSymbolicLink(target, link)) GTEST_SKIP() << "this system makes no symbolic link here";
    DrawingContext context;
    JwwData drawing = tools::MakeSampleDrawing(600);
    WriteJwwFile(context, link.string(), drawing, 600);
    EXPECT_EQ(context.GetWriteErrorFlag(), 0);
    EXPECT_EQ(ReadFileBytes(target), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(link), Sample(600));
}

}  // namespace
}  // namespace kestrin::jww
