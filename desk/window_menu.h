// Window core (no toolkit): the main window's menu bar, the same in both windows. The menus left
// to right and their items top to bottom, each item with its role, its caption and when it can
// be chosen. The front-ends only make their menus from WindowMenus(), ask MenuItemEnabled() as a
// menu opens, and hand the chosen role to ChooseMenuItem().
//
// An item is one row of the table in window_menu.cpp (its menu, role, caption from messages/,
// enabled state, and the controller's action it calls) and a role here.
#pragma once

#include <string>
#include <vector>

namespace kestrin::desk {

class MainWindowController;

// What an item does.
enum class MenuRole {
    savePreset,       // "設定の保存…"
    loadPreset,       // "設定の読込…"
    lastRunSettings,  // "前回の設定"
    saveReport,       // "レポートの保存…"
    openOutputFolder, // "出力フォルダを開く"
    undoLastRun,      // "前回の実行を元に戻す…"
    chooseFolder,     // "フォルダから追加…": a folder's drawings into the target list
    nameView,         // "名前で指定…"
};

struct MenuItemEntry {
    MenuRole role;
    std::string caption;      // with its access key, "設定の保存(&S)…"
    bool startsGroup = false;  // a separator goes above it
};

struct MenuEntry {
    std::string caption;  // with its access key, "設定(&T)"
    std::vector<MenuItemEntry> items;
};

// The menu bar; a menu with no items is left out.
std::vector<MenuEntry> WindowMenus();

// Whether the item can be chosen now; asked each time its menu opens.
bool MenuItemEnabled(const MainWindowController& controller, MenuRole role);

// The user chose the item; nothing happens when it cannot be chosen now.
void ChooseMenuItem(MainWindowController& controller, MenuRole role);

}  // namespace kestrin::desk
