// Presets: what a file holds, written and read back, and the files that are refused.
#include "preset/preset_format.h"

#include <gtest/gtest.h>

#include "platform/file_access.h"
#include "preset/preset_file.h"
#include "tests/support/corpus.h"

namespace kestrin::preset {
namespace {

// Checks presets by writing settings as JSON text, reading them back and comparing the whole
// settings. The example built here sets layers, a group, name patterns, exemptions and the save
// options, and serves both the text test and the file test. Unknown keys are tolerated and
// reported, while a table of damaged texts pins the kind of failure and the detail given with it.
RunSettings Example() {
    RunSettings settings;
    // Group and layer are indexes from 0 and are written as hexadecimal digits: this box becomes
    // 0:5, and the one at 15 and 10 becomes F:A.
    settings.boxes.layer[0][5] = true;
    settings.boxes.layer[15][10] = true;
    settings.boxes.group[1] = true;
    // The whole group is written as the single entry 1:* and not layer by layer.
    ApplyGroupBox(settings.boxes, 1);
    settings.boxes.option[kExcludeHidden] = true;
    settings.boxes.option[kExcludeWriteLayer] = true;
    // Patterns are written as they were typed: ﾊｯﾁ stays half-width, and a,b stays one pattern
    // because the list is a JSON array, not text split at commas.
    settings.names.layerPatterns = {NamePattern("寸法"), NamePattern("ﾊｯﾁ"), NamePattern("*注記*"), NamePattern("a,b")};
    settings.names.groupPatterns = {NamePattern("\u3000外\u3000構")};
    settings.save.newName = true;
    // With a new name and no prefix, the mode is written as suffix.
    settings.save.prefix = false;
    settings.save.text = "_提出";
    settings.save.folder = "D:\\図面\\提出";
    return settings;
}

TEST(Preset, WritesTheDocumentedFormAndReadsItBackToTheSameSettings) {
    const std::string text = FormatPreset(Example());
    // The text is compared exactly, so the order of keys, the indentation and the final line break
    // are part of the form. In the raw literal the doubled backslashes are JSON's own escapes.
    EXPECT_EQ(text, R"({
  "format": "kestrin-preset",
  "version": 1,
  "layers": [
    "0:5",
    "1:*",
    "F:A"
  ],
  "layerNames": [
    "寸法",
    "ﾊｯﾁ",
    "*注記*",
    "a,b"
  ],
  "groupNames": [
    "　外　構"
  ],
  "exempt": [
    "hidden",
    "write"
  ],
  "save": {
    "mode": "suffix",
    "text": "_提出"
  },
  "outputFolder": "D:\\図面\\提出"
}
)");
    const auto read = ParsePreset(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->settings == Example());
    EXPECT_TRUE(read->ignoredKeys.empty());

    // Same name, no folder: the mode and the missing key come back as they were.
    RunSettings sameName;
    sameName.save.newName = false;
    const auto again = ParsePreset(FormatPreset(sameName));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->settings == sameName);
    // An empty folder leaves its key out, and reading a preset without the key gives the empty
    // folder back.
    EXPECT_EQ(FormatPreset(sameName).find("outputFolder"), std::string::npos);
    EXPECT_EQ(FormatPreset(sameName).find("backup"), std::string::npos) << "written only when on";

    // Backups on come back on.
    RunSettings kept = sameName;
    kept.save.backup = true;
    const auto keptAgain = ParsePreset(FormatPreset(kept));
    ASSERT_TRUE(keptAgain);
    EXPECT_TRUE(keptAgain->settings == kept);
    // Shows that the comparison takes the backup setting into account; without this the check
    // above could pass with the setting lost.
    EXPECT_FALSE(keptAgain->settings == sameName);
}

TEST(Preset, AMinimalFileWithAByteOrderMarkTakesTheDefaults) {
    const auto read = ParsePreset("\xEF\xBB\xBF{\"format\": \"kestrin-preset\", \"version\": 1, \"layerNames\": [\"寸法\"]}");
    ASSERT_TRUE(read);
    RunSettings expected;
    expected.names.layerPatterns = {NamePattern("寸法")};
    EXPECT_TRUE(read->settings == expected);  // prefix "new_", no folder, no box
}

TEST(Preset, KeysOfANewerWriterAreLeftAsideAndNamed) {
    // The version is still 1, so the extra keys alone do not cause a refusal, and the known key
    // beside them still takes effect.
    const auto read = ParsePreset(R"({"format": "kestrin-preset", "version": 1, "layers": ["8:4"],
                                      "colour": "red", "jobs": 4})");
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->settings.boxes.layer[8][4]);
    EXPECT_EQ(read->ignoredKeys, (std::vector<std::string>{"colour", "jobs"}));
}

struct DamagedCase {
    const char* what;
    std::string text;
    PresetFailure failure;
    // The key at fault, with the value after a colon where one entry of a list is wrong, as in
    // layers: 0:g. A key inside save is given with its path, and a version is quoted as it stands
    // in the JSON.
    std::string detail;
};

class DamagedPresetTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPresetTest, IsRefusedSayingWhat) {
    const auto read = ParsePreset(GetParam().text);
    // Stops here if the text was accepted, since there is then no error to look at.
    ASSERT_FALSE(read) << GetParam().what;
    EXPECT_EQ(read.error().what, GetParam().failure) << GetParam().what;
    EXPECT_EQ(read.error().detail, GetParam().detail) << GetParam().what;
}

// The start of a valid preset without its opening brace, ending in a comma so that a row adds just
// the key it damages. Adjacent literals are joined into one text.
#define KP R"("format": "kestrin-preset", "version": 1, )"
// One bad entry refuses the whole file: 0:2 is a valid layer, but 0:g beside it is enough.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPresetTest,
    ::testing::Values(
        DamagedCase{"empty", "", PresetFailure::notJson, ""},
        DamagedCase{"cut short", R"({"format": "kestrin-preset", "version": 1, "layers": ["0:)", PresetFailure::notJson, ""},
        DamagedCase{"not UTF-8", "{\"format\": \"kestrin-preset\", \"version\": 1, \"layerNames\": [\"\x90\xA1\"]}",
                    PresetFailure::notJson, ""},
        DamagedCase{"an array", "[]", PresetFailure::notAPreset, ""},
        DamagedCase{"another program's JSON", R"({"format": "other", "version": 1})", PresetFailure::notAPreset, ""},
        DamagedCase{"no format", R"({"version": 1})", PresetFailure::notAPreset, ""},
        DamagedCase{"a newer version", R"({"format": "kestrin-preset", "version": 2})", PresetFailure::unknownVersion, "2"},
        DamagedCase{"version as text", R"({"format": "kestrin-preset", "version": "1"})", PresetFailure::unknownVersion,
                    "\"1\""},
        DamagedCase{"no version", R"({"format": "kestrin-preset"})", PresetFailure::unknownVersion, ""},
        DamagedCase{"a layer off the grid", "{" KP R"("layers": ["0:2", "0:g"]})", PresetFailure::badValue, "layers: 0:g"},
        DamagedCase{"layers not a list", "{" KP R"("layers": "0:2"})", PresetFailure::badValue, "layers"},
        DamagedCase{"an unknown exemption", "{" KP R"("exempt": ["visible"]})", PresetFailure::badValue, "exempt: visible"},
        DamagedCase{"a pattern of white space", "{" KP R"("layerNames": ["寸法", "　"]})", PresetFailure::badValue,
                    "layerNames"},
        DamagedCase{"a pattern not text", "{" KP R"("groupNames": [3]})", PresetFailure::badValue, "groupNames"},
        DamagedCase{"an unknown save mode", "{" KP R"("save": {"mode": "copy"}})", PresetFailure::badValue, "save.mode"},
        DamagedCase{"backups as text", "{" KP R"("save": {"backup": "yes"}})", PresetFailure::badValue, "save.backup"},
        DamagedCase{"a folder not text", "{" KP R"("outputFolder": null})", PresetFailure::badValue, "outputFolder"}));
#undef KP

TEST(PresetFile, SavedAndLoadedBackUnderAJapaneseName) {
    testing::TemporaryFolder folder;
    // The name goes through PathFromUtf8 because on Windows a path made from narrow text is read
    // in the system's code page, which can garble Japanese.
    const std::string path = platform::PathToUtf8(folder.path() / platform::PathFromUtf8("毎週の整理.kestrin"));
    ASSERT_TRUE(SavePresetFile(path, Example()));
    const auto loaded = LoadPresetFile(path);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->settings == Example());
    const auto missing = LoadPresetFile(platform::PathToUtf8(folder / "none.kestrin"));
    ASSERT_FALSE(missing);
    // A file that is not there is told apart from one whose content is empty, which is notJson.
    EXPECT_EQ(missing.error().what, PresetFailure::unreadable);
}

}  // namespace
}  // namespace kestrin::preset
