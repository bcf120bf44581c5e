// Replacing files the Windows way: read-only files and files held open by another program are
// refused and stay as they were, attributes are kept, and a same-name run over the real drawings
// whose files turn read-only halfway leaves every input it could not write untouched.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

#include "batch/batch_run.h"
#include "platform/file_access.h"
#include "tests/support/corpus.h"

namespace kestrin::platform {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(PathToUtf8(item.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

void SetAttributes(const fs::path& path, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(path.c_str(), attributes)) << PathToUtf8(path) << ": " << ::GetLastError();
}

TEST(ReplaceFileSafelyOnWindows, ReadOnlyAndOpenFilesAreRefusedAndKept) {
    TemporaryFolder folder;
    const fs::path readOnly = folder.path() / PathFromUtf8("読取専用.jww");
    const fs::path held = folder.path() / PathFromUtf8("開いている.jww");
    WriteFileBytes(readOnly, "old read-only");
    WriteFileBytes(held, "old held");
    SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    // Another program has the drawing open without letting it be deleted or renamed over.
    const HANDLE other = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);

    const Result<void, FileError> toReadOnly = ReplaceFileSafely(readOnly, "new");
    const Result<void, FileError> toHeld = ReplaceFileSafely(held, "new");
    ::CloseHandle(other);
    ASSERT_FALSE(toReadOnly);
    EXPECT_FALSE(toReadOnly.error().detail.empty());
    ASSERT_FALSE(toHeld);
    EXPECT_FALSE(toHeld.error().detail.empty());
    EXPECT_EQ(ReadFileBytes(readOnly), "old read-only");
    EXPECT_EQ(ReadFileBytes(held), "old held");
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"読取専用.jww", "開いている.jww"}));

    // Once closed, the held file is replaced; a read-only file made writable again too.
    EXPECT_TRUE(ReplaceFileSafely(held, "new").ok());
    SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(ReplaceFileSafely(readOnly, "new").ok());
    EXPECT_EQ(ReadFileBytes(held), "new");
    EXPECT_EQ(ReadFileBytes(readOnly), "new");
}

TEST(ReplaceFileSafelyOnWindows, ReplacedFileKeepsItsAttributesAndANewFileIsNotHidden) {
    TemporaryFolder folder;
    const fs::path hidden = folder / "hidden.jww";
    WriteFileBytes(hidden, "old");
    SetAttributes(hidden, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_TRUE(ReplaceFileSafely(hidden, "new").ok());
    EXPECT_EQ(ReadFileBytes(hidden), "new");
    EXPECT_TRUE(::GetFileAttributesW(hidden.c_str()) & FILE_ATTRIBUTE_HIDDEN);

    const fs::path fresh = folder / "fresh.jww";
    ASSERT_TRUE(ReplaceFileSafely(fresh, "new").ok());
    const DWORD attributes = ::GetFileAttributesW(fresh.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
}

bool RunsUnderWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

FILETIME CreationTime(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) << PathToUtf8(path);
    return data.ftCreationTime;
}

void SetCreationTime(const fs::path& path, FILETIME time) {
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(::SetFileTime(file, &time, nullptr, nullptr));
    ::CloseHandle(file);
}

// ReplaceFileW carries over what the old file was (its security, streams and creation time);
// where the file system refuses it, the move still keeps the attributes. Either way nothing but
// the drawing is left in the folder.
TEST(ReplaceFileSafelyOnWindows, ReplacingKeepsTheCreationTimeAndFallsBackToTheMove) {
    TemporaryFolder folder;
    const FILETIME longAgo{0xC89DC000u, 0x01C07385u};  // 1 January 2001
    const fs::path replaced = folder.path() / PathFromUtf8("置換.jww");
    const fs::path moved = folder.path() / PathFromUtf8("移動.jww");
    for (const fs::path& path : {replaced, moved}) {
        WriteFileBytes(path, "old");
        SetAttributes(path, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
        SetCreationTime(path, longAgo);
    }
    bool replacedInPlace = false;
    WriteFaults watched;
    watched.replacedInPlace = &replacedInPlace;
    ASSERT_TRUE(ReplaceFileSafely(replaced, "new", &watched).ok());
    EXPECT_TRUE(replacedInPlace) << "ReplaceFileW";
    WriteFaults refused;
    refused.refuseReplace = true;
    refused.replacedInPlace = &replacedInPlace;
    ASSERT_TRUE(ReplaceFileSafely(moved, "new", &refused).ok());
    EXPECT_FALSE(replacedInPlace) << "the move";

    for (const fs::path& path : {replaced, moved}) {
        EXPECT_EQ(ReadFileBytes(path), "new");
        EXPECT_TRUE(::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) << PathToUtf8(path);
    }
    // Wine's ReplaceFileW moves the new file over the old one, as the fallback does.
    if (!RunsUnderWine()) {
        const FILETIME kept = CreationTime(replaced);
        EXPECT_EQ(kept.dwHighDateTime, longAgo.dwHighDateTime);
        EXPECT_EQ(kept.dwLowDateTime, longAgo.dwLowDateTime);
    }
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"移動.jww", "置換.jww"}));
}

// A path longer than 260 characters is read and replaced without the system's opt-in.
TEST(ReplaceFileSafelyOnWindows, PathsOverTheOldLimitAreReadAndWritten) {
    TemporaryFolder folder;
    std::wstring deep = L"\\\\?\\" + fs::absolute(folder.path()).lexically_normal().native();
    for (int i = 0; i < 6; ++i) {
        deep += L"\\" + std::wstring(60, static_cast<wchar_t>(L'a' + i));
        ASSERT_TRUE(::CreateDirectoryW(deep.c_str(), nullptr)) << ::GetLastError();
    }
    const fs::path file = fs::path(deep.substr(4)) / PathFromUtf8("長い図面.jww");
    ASSERT_GT(file.native().size(), 300u);
    ASSERT_TRUE(ReplaceFileSafely(file, "first").ok());
    ASSERT_TRUE(ReplaceFileSafely(file, "second").ok());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file, 1 << 20, bytes).ok());
    EXPECT_EQ(bytes, "second");
    EXPECT_TRUE(IsWritableFolder(file.parent_path()));
    // The temporary folder's own clean-up goes through std::filesystem: the long form for it.
    ::DeleteFileW((deep + L"\\" + PathFromUtf8("長い図面.jww").native()).c_str());
    for (int i = 0; i < 6; ++i) {
        ::RemoveDirectoryW(deep.c_str());
        deep.resize(deep.size() - 61);
    }
}

// Makes every entry after the first half read-only once the first half has been written.
class ReadOnlyHalfway : public batch::BatchObserver {
public:
    ReadOnlyHalfway(std::vector<fs::path> files, std::size_t half) : files_(std::move(files)), half_(half) {}
    void entryFinished(std::size_t number, const batch::EntryOutcome&) override {
        if (number != half_) return;
        for (std::size_t i = half_; i < files_.size(); ++i) SetAttributes(files_[i], FILE_ATTRIBUTE_READONLY);
    }

private:
    std::vector<fs::path> files_;
    std::size_t half_;
};

TEST(SameNameRunOnWindows, InputsTurnedReadOnlyHalfwayStayIntactAndTheRestIsWritten) {
    const std::vector<testing::CorpusEntry> corpus = testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    fs::create_directories(folder / "same");
    fs::create_directories(folder / "expected");
    std::vector<fs::path> files;
    std::vector<std::string> entries, names, originals;
    for (const testing::CorpusEntry& entry : corpus) {
        const fs::path copy = folder / "same" / entry.path.filename();
        fs::copy_file(entry.path, copy);
        SetAttributes(copy, FILE_ATTRIBUTE_NORMAL);
        files.push_back(copy);
        entries.push_back(PathToUtf8(copy));
        names.push_back(PathToUtf8(copy.filename()));
        originals.push_back(ReadFileBytes(copy));
    }
    std::sort(names.begin(), names.end());

    SelectionBoxes boxes;
    boxes.group[0] = true;
    ApplyGroupBox(boxes, 0);
    boxes.layer[1][2] = true;
    batch::BatchOptions options;
    options.selection = ValidateRun(boxes, entries.size()).value();
    // What each drawing becomes, written under new names into a folder of its own.
    options.save = batch::SaveSettings{true, true, "new_", PathToUtf8(folder / "expected")};
    const batch::BatchResult expected = batch::RunBatch(entries, options);
    ASSERT_TRUE(expected.readErrors.empty());
    ASSERT_TRUE(expected.writeErrors.empty());

    options.save = batch::SaveSettings{false, true, "", PathToUtf8(folder / "same")};
    const std::size_t half = files.size() / 2;
    ReadOnlyHalfway observer(files, half);
    const batch::BatchResult result = batch::RunBatch(entries, options, &observer);

    ASSERT_EQ(result.entries.size(), files.size());
    EXPECT_TRUE(result.readErrors.empty());
    EXPECT_EQ(result.writeErrors.size(), files.size() - half);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& name = entries[i];
        if (i < half) {
            EXPECT_EQ(result.entries[i].status, batch::EntryOutcome::Status::written) << name;
            EXPECT_EQ(ReadFileBytes(files[i]), ReadFileBytes(folder / "expected" / (L"new_" + files[i].filename().native())))
                << name;
        } else {
            EXPECT_EQ(result.entries[i].status, batch::EntryOutcome::Status::writeError) << name;
            ASSERT_TRUE(result.entries[i].error) << name;
            EXPECT_FALSE(result.entries[i].error->detail.empty()) << name;
            EXPECT_EQ(ReadFileBytes(files[i]), originals[i]) << name;
        }
    }
    // No temporary file is left beside the drawings.
    EXPECT_EQ(NamesIn(folder / "same"), names);
}

}  // namespace
}  // namespace kestrin::platform
