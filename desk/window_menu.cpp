/*
 * Two constant tables, one of menus and one of items, drive both the building of the menu bar and
 * the handling of a choice. WindowMenus joins them by the Menu value and gives the front-end
 * captions and roles, but no enabled state. A role handed back is looked up in the item table,
 * where its row supplies the test and the controller action. No state is kept here, so each answer
 * reflects the controller at the moment of the call.
 */
#include "desk/window_menu.h"

#include <array>

#include "desk/main_window_controller.h"
#include "messages/menu_texts.h"

namespace kestrin::desk {
namespace {

enum class Menu { settings, lastRun, targets, layers };

struct MenuRow {
    Menu menu;
    std::string (*caption)();
};

// Left to right.
constexpr std::array kMenus = {
    MenuRow{Menu::settings, messages::SettingsMenuCaption},
    MenuRow{Menu::lastRun, messages::LastRunMenuCaption},
    MenuRow{Menu::targets, messages::TargetsMenuCaption},
    MenuRow{Menu::layers, messages::LayersMenuCaption},
};

// Captions are functions, so the text is fetched when the menus are built, not when this table is.
// The action takes no arguments and its result is void, so a failure has to be handled inside the
// controller.
struct ItemRow {
    Menu menu;
    MenuRole role;
    std::string (*caption)();
    bool (*enabled)(const MainWindowController&);
    void (MainWindowController::*action)();
    bool startsGroup = false;
};

bool Idle(const MainWindowController& controller) { return !controller.running(); }
// A window to look at: also while a run works, which takes no clicks in it.
bool Always(const MainWindowController&) { return true; }
// The settings item needs both conditions: kept settings alone do not enable it while a run works.
bool LastRunKept(const MainWindowController& controller) {
    return !controller.running() && controller.hasLastRunSettings();
}
bool LastRunReported(const MainWindowController& controller) {
    return !controller.running() && controller.hasLastRunReport();
}
bool LastRunUndoable(const MainWindowController& controller) {
    return !controller.running() && controller.canUndoLastRun();
}

// Each menu's items top to bottom.
constexpr std::array kItems = {
    ItemRow{Menu::settings, MenuRole::savePreset, messages::SavePresetMenuCaption, Idle,
            &MainWindowController::savePreset},
    ItemRow{Menu::settings, MenuRole::loadPreset, messages::LoadPresetMenuCaption, Idle,
            &MainWindowController::loadPreset},
    ItemRow{Menu::settings, MenuRole::lastRunSettings, messages::LastRunSettingsMenuCaption, LastRunKept,
            &MainWindowController::restoreLastRunSettings},
    ItemRow{Menu::lastRun, MenuRole::saveReport, messages::SaveReportMenuCaption, LastRunReported,
            &MainWindowController::saveLastRunReport},
    ItemRow{Menu::lastRun, MenuRole::openOutputFolder, messages::OpenOutputFolderMenuCaption, Idle,
            &MainWindowController::openOutputFolder},
    ItemRow{Menu::lastRun, MenuRole::undoLastRun, messages::UndoLastRunMenuCaption, LastRunUndoable,
            &MainWindowController::undoLastRun, true},
    ItemRow{Menu::targets, MenuRole::chooseFolder, messages::ChooseFolderMenuCaption, Idle,
            &MainWindowController::chooseFolder},
    ItemRow{Menu::layers, MenuRole::nameView, messages::NameViewMenuItemCaption, Always,
            &MainWindowController::openNameView},
};

// The first row with the role wins, so a role given to two rows would reach only the first one's
// test and action. Null means that no row has it.
const ItemRow* RowOf(MenuRole role) {
    for (const ItemRow& row : kItems) {
        if (row.role == role) return &row;
    }
    return nullptr;
}

}  // namespace

std::vector<MenuEntry> WindowMenus() {
    std::vector<MenuEntry> menus;
    for (const MenuRow& menu : kMenus) {
        MenuEntry entry{menu.caption(), {}};
        // Items keep their table order within a menu, even if rows of different menus were mixed.
        for (const ItemRow& item : kItems) {
            if (item.menu == menu.menu) entry.items.push_back({item.role, item.caption(), item.startsGroup});
        }
        if (!entry.items.empty()) menus.push_back(std::move(entry));
    }
    return menus;
}

bool MenuItemEnabled(const MainWindowController& controller, MenuRole role) {
    const ItemRow* row = RowOf(role);
    return row != nullptr && row->enabled(controller);
}

void ChooseMenuItem(MainWindowController& controller, MenuRole role) {
    const ItemRow* row = RowOf(role);
    // Tested again here because the state may have changed since the menu opened, for example when
    // a run has started meanwhile.
    if (row == nullptr || !row->enabled(controller)) return;
    (controller.*(row->action))();
}

}  // namespace kestrin::desk
