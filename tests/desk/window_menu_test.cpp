// The menu bar both windows make: its menus and items in order with their captions and access
// keys, when each item can be chosen, and that a chosen item reaches the controller.
#include <gtest/gtest.h>

#include <set>

#include "desk/main_window_controller.h"
#include "desk/window_menu.h"
#include "desk/window_presets.h"
#include "messages/access_keys.h"
#include "preset/preset_file.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

// The letter after "&", 0 where there is none.
char AccessKeyOf(const std::string& caption) {
    const std::size_t mark = caption.find('&');
    return mark == std::string::npos || mark + 1 == caption.size() ? 0 : caption[mark + 1];
}

TEST(WindowMenu, MenusAndItemsInOrderWithTheirCaptions) {
    const std::vector<MenuEntry> menus = WindowMenus();
    ASSERT_FALSE(menus.empty());
    EXPECT_EQ(menus[0].caption, "設定(&T)");
    ASSERT_GE(menus[0].items.size(), 3u);
    const std::vector<std::pair<MenuRole, std::string>> presets = {
        {MenuRole::savePreset, "設定の保存(&S)…"},
        {MenuRole::loadPreset, "設定の読込(&O)…"},
        {MenuRole::lastRunSettings, "前回の設定(&P)"},
    };
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(menus[0].items[i].role, presets[i].first) << i;
        EXPECT_EQ(menus[0].items[i].caption, presets[i].second) << i;
    }

    // Alt and a letter that a button and a menu both claim would reach neither of them.
    std::set<char> buttonKeys;
    for (const char* button : {"Command1", "Command5", "Command4", "CommandPreview", "Command2", "Command6", "Command7"}) {
        buttonKeys.insert(messages::ButtonAccessKey(button));
    }
    std::set<char> menuKeys;
    std::set<MenuRole> roles;
    for (const MenuEntry& menu : menus) {
        SCOPED_TRACE(menu.caption);
        const char key = AccessKeyOf(menu.caption);
        EXPECT_NE(key, 0) << "no access key";
        EXPECT_FALSE(buttonKeys.contains(key)) << "a button has the same key";
        EXPECT_TRUE(menuKeys.insert(key).second) << "another menu has the same key";
        EXPECT_FALSE(menu.items.empty());
        std::set<char> itemKeys;
        for (const MenuItemEntry& item : menu.items) {
            EXPECT_TRUE(roles.insert(item.role).second) << item.caption << " is listed twice";
            EXPECT_TRUE(itemKeys.insert(AccessKeyOf(item.caption)).second) << item.caption << " shares its key";
        }
    }
}

class MenuChoice : public ::testing::Test {
protected:
    void SetUp() override { controller.load(StartupState{{}, {}, std::nullopt, settingsFolder.path() / "kestrin"}); }

    TemporaryFolder settingsFolder;
    FakeView view;
    FakePrompter prompter;
    FakeDispatcher dispatcher;
    MainWindowController controller{view, prompter, dispatcher};
};

TEST_F(MenuChoice, EachItemReachesTheControllerWhenItCanBeChosen) {
    EXPECT_TRUE(MenuItemEnabled(controller, MenuRole::savePreset));
    EXPECT_TRUE(MenuItemEnabled(controller, MenuRole::loadPreset));
    EXPECT_FALSE(MenuItemEnabled(controller, MenuRole::lastRunSettings)) << "no run has been kept";

    ChooseMenuItem(controller, MenuRole::savePreset);
    EXPECT_EQ(prompter.saveTitle, "設定の保存");
    ChooseMenuItem(controller, MenuRole::loadPreset);
    EXPECT_EQ(prompter.dialogTitle, "設定の読込");

    ASSERT_TRUE(KeepLastRunSettings(settingsFolder.path() / "kestrin", preset::RunSettings{}));
    EXPECT_TRUE(MenuItemEnabled(controller, MenuRole::lastRunSettings));
    view.boxes.layer[2][3] = true;
    ChooseMenuItem(controller, MenuRole::lastRunSettings);
    EXPECT_FALSE(view.boxes.layer[2][3]) << "the kept settings came back";
    EXPECT_TRUE(prompter.prompts.empty());

    ChooseMenuItem(controller, MenuRole::nameView);
    EXPECT_EQ(view.nameViewShown, 1);
}

// While a run works no setting can be chosen, and a choice that reaches the window all the same
// does nothing; the name window can still be looked at (it takes no clicks during the run).
TEST_F(MenuChoice, NothingCanBeChosenWhileARunWorks) {
    WriteFileBytes(settingsFolder.path() / "a.jww", "not a drawing");
    controller.load(StartupState{{}, {platform::PathToUtf8(settingsFolder.path() / "a.jww")}});
    view.boxes.layer[0][1] = true;
    view.settings.folder = platform::PathToUtf8(settingsFolder.path());
    controller.run();
    ASSERT_TRUE(controller.running());
    for (const MenuRole role : {MenuRole::savePreset, MenuRole::loadPreset, MenuRole::lastRunSettings}) {
        EXPECT_FALSE(MenuItemEnabled(controller, role)) << static_cast<int>(role);
        ChooseMenuItem(controller, role);
    }
    EXPECT_TRUE(prompter.dialogTitle.empty() && prompter.saveTitle.empty()) << "a dialog opened during the run";
    EXPECT_TRUE(MenuItemEnabled(controller, MenuRole::nameView));
    ChooseMenuItem(controller, MenuRole::nameView);
    EXPECT_EQ(view.nameViewShown, 1);
    EXPECT_TRUE(dispatcher.runUntil([&] { return !controller.running(); }));
    EXPECT_TRUE(MenuItemEnabled(controller, MenuRole::lastRunSettings)) << "the run's settings were kept";
}

}  // namespace
}  // namespace kestrin::desk::testing
