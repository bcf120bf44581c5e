// Presets in the windows: the window's settings as a preset, the last run's file per user, and
// a preset among the start's names.
#include <gtest/gtest.h>

#include "desk/window_presets.h"
#include "platform/file_access.h"
#include "tests/support/corpus.h"

namespace kestrin::desk {
namespace {

TEST(WindowPresets, TheWindowsSettingsComeBackFromTheLastRunsFile) {
    SelectionBoxes boxes;
    boxes.layer[3][15] = true;
    boxes.option[kExcludeProtected] = true;
    batch::SaveSettings save;
    save.newName = false;
    save.folder = "/srv/図面";
    JwwHeader header;
    header.layerName[LayerIndex(8, 4)] = JwwString::FromUtf8("寸法");
    NameInventory inventory;
    inventory.addDrawing(0, header, nullptr);
    NameChoice names;
    names.setNames(inventory);
    names.setChecked("寸法", true);

    const preset::RunSettings settings = SettingsOfWindow(boxes, save, names, {NamePattern("外構")});
    testing::TemporaryFolder home;
    const std::filesystem::path folder = home.path() / "config" / "kestrin";  // made when missing
    ASSERT_TRUE(KeepLastRunSettings(folder, settings));
    const auto kept = preset::LoadPresetFile(platform::PathToUtf8(LastRunSettingsFile(folder)));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->settings == settings);
    // The equality above would also hold if the ticked name had been lost before saving, so the
    // name is looked for by itself. The count of one shows that the pattern "外構", handed over
    // separately, is not mixed in with the layer names.
    ASSERT_EQ(kept->settings.names.layerPatterns.size(), 1u);
    EXPECT_EQ(kept->settings.names.layerPatterns[0].text(), "寸法");
}

TEST(WindowPresets, APresetAmongTheStartsNamesIsFoundInAnyCase) {
    // Two names qualify and the first one wins, returned in the spelling it was given.
    EXPECT_EQ(PresetAmongArguments({"a.jww", "週次.KESTRIN", "b.kestrin"}), std::optional<std::string>("週次.KESTRIN"));
    // The ending decides: a bare "kestrin" has no dot before it, and "x.kestrin.jww" ends in the
    // drawing's extension.
    EXPECT_EQ(PresetAmongArguments({"a.jww", "kestrin", "x.kestrin.jww"}), std::nullopt);
}

}  // namespace
}  // namespace kestrin::desk
