// The Qt window's menu bar: made from the window core's table, each item enabled as the core
// says when its menu opens, and a chosen item handed to the controller, which shows the settings
// of a preset in the window's own controls.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include "desk/window_menu.h"
#include "preset/preset_file.h"
#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

QList<QMenu*> MenusOf(const AppHarness& app) {
    QList<QMenu*> menus;
    for (QAction* action : app.find<QMenuBar>("MenuBar")->actions()) {
        if (action->menu() != nullptr) menus.append(action->menu());
    }
    return menus;
}

QAction* ItemCaptioned(const AppHarness& app, const QString& caption) {
    for (QMenu* menu : MenusOf(app)) {
        for (QAction* action : menu->actions()) {
            if (action->text() == caption) return action;
        }
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
}

TEST(MenuBar, ShowsTheCoresMenusInOrder) {
    AppHarness app;
    const std::vector<desk::MenuEntry> expected = desk::WindowMenus();
    const QList<QMenu*> menus = MenusOf(app);
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t m = 0; m < expected.size(); ++m) {
        SCOPED_TRACE(expected[m].caption);
        EXPECT_EQ(menus[m]->title(), ToQString(expected[m].caption));
        QStringList items;
        for (QAction* action : menus[m]->actions()) {
            if (!action->isSeparator()) items.append(action->text());
        }
        QStringList wanted;
        for (const desk::MenuItemEntry& item : expected[m].items) wanted.append(ToQString(item.caption));
        EXPECT_EQ(items, wanted);
    }
}

TEST(MenuBar, ChosenItemsReachTheControllerAndShowThePresetInTheControls) {
    kestrin::testing::TemporaryFolder folder;
    AppHarness app;
    // The menu opens: without a settings folder no run has been kept.
    QMenu* settings = MenusOf(app).front();
    emit settings->aboutToShow();
    EXPECT_FALSE(ItemCaptioned(app, QStringLiteral(u"前回の設定(&P)"))->isEnabled());
    EXPECT_TRUE(ItemCaptioned(app, QStringLiteral(u"設定の読込(&O)…"))->isEnabled());

    preset::RunSettings preset;
    for (bool& box : preset.boxes.layer[2]) box = true;
    preset.boxes.group[2] = true;
    preset.boxes.layer[8][4] = true;
    preset.boxes.option[kExcludeHidden] = true;
    preset.save.prefix = false;
    preset.save.text = "_提出";
    const QString path = ToQString(platform::PathToUtf8(folder.path() / "週次.kestrin"));
    ASSERT_TRUE(preset::SavePresetFile(ToUtf8(path), preset));

    app.prompter.fileToOpen = path;
    ItemCaptioned(app, QStringLiteral(u"設定の読込(&O)…"))->trigger();
    EXPECT_EQ(app.prompter.dialogTitle, QStringLiteral(u"設定の読込"));
    EXPECT_TRUE(app.find<QCheckBox>("CheckG0_2")->isChecked());
    EXPECT_FALSE(app.find<QCheckBox>("CheckLF_2")->isChecked());
    for (int l = 0; l < 16; ++l) EXPECT_TRUE(app.find<QCheckBox>("CheckL2_" + QString::number(l))->isChecked()) << l;
    EXPECT_TRUE(app.find<QCheckBox>("CheckL8_4")->isChecked());
    EXPECT_TRUE(app.find<QCheckBox>("Check5_0")->isChecked());
    EXPECT_TRUE(app.find<QCheckBox>("Check3")->isChecked());
    EXPECT_FALSE(app.find<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(app.find<QLineEdit>("Text13")->text(), QStringLiteral(u"_提出"));
    EXPECT_TRUE(app.prompter.prompts.empty());

    // A same-name preset: "上書保存" checked, the text kept but disabled, as a click leaves it.
    preset.save.newName = false;
    ASSERT_TRUE(preset::SavePresetFile(ToUtf8(path), preset));
    ItemCaptioned(app, QStringLiteral(u"設定の読込(&O)…"))->trigger();
    EXPECT_TRUE(app.find<QCheckBox>("Check4")->isChecked());
    EXPECT_FALSE(app.find<QCheckBox>("Check1")->isChecked());
    EXPECT_FALSE(app.find("Text13")->isEnabled());

    // What the window shows is what "設定の保存…" writes.
    app.prompter.fileToSave = ToQString(platform::PathToUtf8(folder.path() / "again.kestrin"));
    ItemCaptioned(app, QStringLiteral(u"設定の保存(&S)…"))->trigger();
    const auto saved = preset::LoadPresetFile(ToUtf8(app.prompter.fileToSave));
    auto loaded = preset::LoadPresetFile(ToUtf8(path));
    ASSERT_TRUE(saved && loaded);
    loaded->settings.save.folder = app.window.saveSettings().folder;
    EXPECT_TRUE(saved->settings == loaded->settings);
}

}  // namespace
}  // namespace kestrin::app::testing
