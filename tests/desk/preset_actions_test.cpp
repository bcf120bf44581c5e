// Presets through the window core: "設定の保存…" then "設定の読込…" gives the same run settings,
// a preset that cannot be read changes nothing, what a preset from elsewhere brings, the
// settings kept at the start of each run and brought back by "前回の設定", and a start with a
// preset given on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/main_window_controller.h"
#include "desk/window_presets.h"
#include "messages/preset_texts.h"
#include "messages/window_texts.h"
#include "preset/preset_file.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

// A real MainWindowController runs against a fake view, prompter and dispatcher. A test puts boxes
// and settings into the view, lays the answer to the next file dialog in the prompter, calls the
// controller, and then reads the view and the recorded prompts. The preset files are real ones in
// a temporary folder, written by the controller, by SavePresetFile or as raw JSON where the text
// itself matters. Prompts pile up over a test, so their counts cover everything since its start or
// the last clear.
std::string Utf8(const fs::path& path) { return platform::PathToUtf8(path); }

// A window that has been loaded once without a preset, with a settings folder of its own for each
// test, so that a run kept by one test is not found by another.
class PresetActions : public ::testing::Test {
protected:
    // Both output folders must exist: a preset's folder that is missing is not taken over, and the
    // tests that compare folders would fail. "out" is where the window starts, "other" is what
    // changeEverySetting picks.
    void SetUp() override {
        fs::create_directories(folder.path() / "out");
        fs::create_directories(folder.path() / "other");
        view.settings.folder = Utf8(folder.path() / "out");
        controller.load(StartupState{{}, {}, std::nullopt, settingsFolder()});
    }

    fs::path settingsFolder() const { return folder.path() / "config" / "kestrin"; }
    // Names go through PathFromUtf8 because a plain narrow string would be read in the system's
    // code page on Windows.
    std::string file(const std::string& name, const std::string& bytes) const {
        const fs::path path = folder.path() / platform::PathFromUtf8(name);
        WriteFileBytes(path, bytes);
        return Utf8(path);
    }
    // Settings unlike the window's first ones in every part.
    void changeEverySetting() {
        // Layers in high groups, a group's own box and a full row of layer boxes are set together,
        // so that a box lost or mixed up with its neighbour shows. Layer 0-5 stays clear, which
        // the refused presets rely on.
        view.boxes.layer[8][4] = true;
        view.boxes.layer[0xF][0xA] = true;
        view.boxes.group[1] = true;
        for (bool& box : view.boxes.layer[1]) box = true;
        view.boxes.option[kExcludeHidden] = true;
        view.boxes.option[kExcludeWriteLayer] = true;
        view.settings.newName = true;
        view.settings.prefix = false;
        view.settings.text = "_提出";
        view.settings.folder = Utf8(folder.path() / "other");
    }
    // Notes of the kind "inform" are left out, so a test can count warnings alone.
    std::vector<Prompt> warnings() const {
        std::vector<Prompt> shown;
        for (const Prompt& prompt : prompter.prompts) {
            if (prompt.kind == Prompt::Kind::warn) shown.push_back(prompt);
        }
        return shown;
    }

    // The order of these members matters: the controller holds on to the fakes, so it is declared
    // last, made after them and destroyed before them.
    TemporaryFolder folder;
    FakeView view;
    FakePrompter prompter;
    FakeDispatcher dispatcher;
    MainWindowController controller{view, prompter, dispatcher};
};

bool SameBoxes(const SelectionBoxes& a, const SelectionBoxes& b) {
    return a.layer == b.layer && a.group == b.group && a.option == b.option;
}

TEST_F(PresetActions, SavedSettingsComeBackAsTheyWere) {
    changeEverySetting();
    // Copies, because the view is replaced before the comparison.
    const SelectionBoxes boxes = view.boxes;
    const batch::SaveSettings save = view.settings;

    prompter.fileToSave.clear();  // cancelled: nothing is written
    controller.savePreset();
    // The cancelled call has still opened the dialog, so its title, filter and extension can be
    // read here.
    EXPECT_EQ(prompter.saveExtension, ".kestrin");
    EXPECT_EQ(prompter.saveTitle, messages::SavePresetDialogTitle());
    EXPECT_EQ(prompter.saveFilter, messages::PresetDialogFilter());
    const std::string path = Utf8(folder.path() / platform::PathFromUtf8("週次.kestrin"));
    prompter.fileToSave = path;
    controller.savePreset();
    ASSERT_TRUE(fs::exists(platform::PathFromUtf8(path)));

    // Assigned into the same object, since the controller is tied to this view. With the boxes
    // back at their first state, whatever matches afterwards came from the file.
    view = FakeView{};
    view.settings.folder = Utf8(folder.path() / "out");
    prompter.fileToOpen = path;
    controller.loadPreset();
    EXPECT_TRUE(SameBoxes(view.boxes, boxes));
    EXPECT_EQ(view.settings.newName, save.newName);
    EXPECT_EQ(view.settings.prefix, save.prefix);
    EXPECT_EQ(view.settings.text, save.text);
    // Compared as paths, so that a slash and a backslash on Windows count as the same separator.
    EXPECT_EQ(fs::path(view.settings.folder), fs::path(save.folder));
    EXPECT_TRUE(prompter.prompts.empty());

    // The same name patterns: those a preset brought travel on into the next one.
    const std::string named = file("names.kestrin",
                                   R"({"format":"kestrin-preset","version":1,"layerNames":["寸法","*注記*"],)"
                                   R"("groupNames":["外構"],"save":{"mode":"same-name"}})");
    prompter.fileToOpen = named;
    controller.loadPreset();
    // The preset loaded before had set this to true, so false shows that "same-name" was taken.
    EXPECT_FALSE(view.settings.newName);
    prompter.fileToSave = Utf8(folder.path() / "again.kestrin");
    controller.savePreset();
    // The patterns are compared by reading both files back: the controller has to carry them from
    // loadPreset to savePreset.
    const auto again = preset::LoadPresetFile(prompter.fileToSave);
    const auto original = preset::LoadPresetFile(named);
    ASSERT_TRUE(again && original);
    EXPECT_TRUE(again->settings.names == original->settings.names);
    EXPECT_FALSE(again->settings.save.newName);
}

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RefusedCase {
    const char* name;
    std::string bytes;
    preset::PresetFailure failure;
};

// WithParamInterface instead of TestWithParam, because PresetActions already derives from Test and
// a second Test base would be ambiguous.
class RefusedPreset : public PresetActions, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPreset, IsRefusedWithItsMessageAndChangesNothing) {
    changeEverySetting();
    // Taken after every setting was changed: a refusal that fell back to the first settings would
    // be noticed too.
    const FakeView before = view;
    const std::string path = file("refused.kestrin", GetParam().bytes);
    prompter.fileToOpen = path;
    controller.loadPreset();
    EXPECT_TRUE(SameBoxes(view.boxes, before.boxes));
    EXPECT_EQ(view.settings.newName, before.settings.newName);
    EXPECT_EQ(view.settings.prefix, before.settings.prefix);
    EXPECT_EQ(view.settings.text, before.settings.text);
    EXPECT_EQ(view.settings.folder, before.settings.folder);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
    // The same file is read once more without the window, to get the error from which the expected
    // message is built. The test thus holds no wording of its own.
    const auto refused = preset::LoadPresetFile(path);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().what, GetParam().failure);
    EXPECT_EQ(prompter.prompts[0].text, messages::PresetErrorMessage(path, refused.error()));
}

// Each text gets one step further than the one before: it breaks off, it is JSON without a format,
// it has a format but version 2, it is right up to the value "often". All of them name layer 0:5,
// a box changeEverySetting leaves clear, so a preset applied in part would show there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedPreset,
    ::testing::Values(
        RefusedCase{"CutShort", R"({"format":"kestrin-preset","version":1,"layers":["0:5")",
                    preset::PresetFailure::notJson},
        RefusedCase{"NotAPreset", R"({"layers":["0:5"]})", preset::PresetFailure::notAPreset},
        RefusedCase{"NewerVersion", R"({"format":"kestrin-preset","version":2,"layers":["0:5"]})",
                    preset::PresetFailure::unknownVersion},
        // A bad value late in the file: the layers before it are not shown either.
        RefusedCase{"BadValue", R"({"format":"kestrin-preset","version":1,"layers":["0:5"],"exempt":["often"]})",
                    preset::PresetFailure::badValue}),
    [](const auto& info) { return std::string(info.param.name); });

// From a newer version or another computer: what this version knows is shown, and the user is
// told what was left aside.
TEST_F(PresetActions, APresetFromElsewhereShowsWhatItCanAndSaysWhatItCannot) {
    // Layers are written as group and layer in hexadecimal, so "3:F" is layer[3][15]. "colour" is
    // the key not known, and it leads to a note, not a warning.
    const std::string newer = file("newer.kestrin",
                                   R"({"format":"kestrin-preset","version":1,"layers":["3:F"],"colour":"red"})");
    prompter.fileToOpen = newer;
    controller.loadPreset();
    EXPECT_TRUE(view.boxes.layer[3][15]);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::inform);
    EXPECT_EQ(prompter.prompts[0].text, messages::IgnoredKeysNote(newer, {"colour"}));

    // Without this the note about "colour" would still be among the prompts.
    prompter.prompts.clear();
    // This folder is never created. Saving a preset that names it succeeds all the same; only
    // loading it finds the folder missing.
    const fs::path missing = folder.path() / platform::PathFromUtf8("他のPC") / platform::PathFromUtf8("提出");
    preset::RunSettings settings;
    settings.boxes.layer[4][4] = true;
    settings.save.text = "x_";
    settings.save.folder = Utf8(missing);
    ASSERT_TRUE(preset::SavePresetFile(Utf8(folder.path() / "elsewhere.kestrin"), settings));
    prompter.fileToOpen = Utf8(folder.path() / "elsewhere.kestrin");
    controller.loadPreset();
    EXPECT_TRUE(view.boxes.layer[4][4]);
    EXPECT_EQ(view.settings.text, "x_");
    EXPECT_EQ(fs::path(view.settings.folder), folder.path() / "out") << "the output folder stays";
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0].text, messages::PresetFolderMissingNote(Utf8(missing)));
}

// Each run keeps the settings it starts with; "前回の設定" brings them back, a refused run keeps
// nothing, and a start without a preset begins with the window's first settings even when a
// run has been kept.
TEST_F(PresetActions, TheLastRunsSettingsComeBackWithOneClick) {
    EXPECT_FALSE(controller.hasLastRunSettings());
    controller.run();  // refused: no file and no layer
    EXPECT_FALSE(controller.hasLastRunSettings());

    // The bytes are no drawing, but the run is accepted and comes to its end. That is enough here,
    // as the settings are kept whatever becomes of the files.
    const std::string drawing = file("a.jww", "not a drawing");
    // No settings folder is given this time. The one from SetUp must stay in use, since the
    // restarted window below finds the kept run there.
    controller.load(StartupState{{}, {drawing}});
    changeEverySetting();
    const FakeView ran = view;
    controller.run();
    // The end of the run arrives through the dispatcher, so it has to be pumped until the
    // controller is no longer running.
    ASSERT_TRUE(dispatcher.runUntil([&] { return !controller.running(); }));
    ASSERT_TRUE(controller.hasLastRunSettings());

    // Everything is set back first, and the folder to "out" while the run had "other", so that
    // each match below is the work of the restore.
    view.boxes = SelectionBoxes{};
    view.settings = batch::SaveSettings{};
    view.settings.folder = Utf8(folder.path() / "out");
    controller.restoreLastRunSettings();
    EXPECT_TRUE(SameBoxes(view.boxes, ran.boxes));
    EXPECT_EQ(view.settings.text, ran.settings.text);
    EXPECT_EQ(view.settings.prefix, ran.settings.prefix);
    EXPECT_EQ(view.settings.folder, ran.settings.folder);

    // A second controller with its own view stands for the next start. It can know of the run only
    // from the settings folder, yet it shows "new_" and not the kept "_提出".
    FakeView fresh;
    MainWindowController restarted(fresh, prompter, dispatcher);
    restarted.load(StartupState{{}, {}, std::nullopt, settingsFolder()});
    EXPECT_TRUE(restarted.hasLastRunSettings());
    EXPECT_TRUE(SameBoxes(fresh.boxes, SelectionBoxes{}));
    EXPECT_EQ(fresh.settings.text, "new_");
}

TEST_F(PresetActions, AStartWithAPresetShowsItsSettings) {
    preset::RunSettings settings;
    settings.boxes.layer[0][7] = true;
    settings.save.newName = false;
    const std::string path = Utf8(folder.path() / platform::PathFromUtf8("開始.kestrin"));
    ASSERT_TRUE(preset::SavePresetFile(path, settings));
    // A view of its own, because the fixture's controller has already loaded the shared one.
    FakeView started;
    MainWindowController starting(started, prompter, dispatcher);
    starting.load(StartupState{{}, {}, path, settingsFolder()});
    EXPECT_TRUE(started.boxes.layer[0][7]);
    EXPECT_FALSE(started.settings.newName);
    EXPECT_TRUE(prompter.prompts.empty());

    // One that cannot be read is refused as from the menu; the window starts as it would without.
    FakeView refused;
    MainWindowController refusing(refused, prompter, dispatcher);
    // The start before this one left no prompts, so the single warning belongs to this file.
    refusing.load(StartupState{{}, {}, file("cut.kestrin", "{\"format\":"), settingsFolder()});
    EXPECT_TRUE(SameBoxes(refused.boxes, SelectionBoxes{}));
    ASSERT_EQ(warnings().size(), 1u);
}

TEST_F(PresetActions, APresetThatCannotBeWrittenIsSaid) {
    // Saving does not create the folder that is missing above the file, so the write fails.
    prompter.fileToSave = Utf8(folder.path() / "missing folder" / "a.kestrin");
    controller.savePreset();
    ASSERT_EQ(warnings().size(), 1u);
    // Only the path is looked for, which leaves the wording of the message free to change.
    EXPECT_NE(warnings()[0].text.find(prompter.fileToSave), std::string::npos);
}

}  // namespace
}  // namespace kestrin::desk::testing
