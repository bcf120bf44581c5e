// Window core (no toolkit): the save mode's four boxes. "別名保存" and "上書保存" are always each
// other's complement, as are "前付" and "後付"; the prefix or suffix controls are enabled exactly
// when "別名保存" is checked, and keep their values while disabled. Both windows apply what this
// says after every change of a box.
#pragma once

namespace kestrin::desk {

enum class SaveModeBox { newName, sameName, prefix, suffix };  // Check1, Check4, Check2, Check3

struct SaveMode {
    bool newName = true;   // Check1 "別名保存"
    bool sameName = false; // Check4 "上書保存"
    bool prefix = true;    // Check2 "前付"
    bool suffix = false;   // Check3 "後付"
    // "前付", "後付" and the text box.
    bool affixEnabled() const { return newName; }
    bool operator==(const SaveMode&) const = default;
};

// The boxes once `box` has been set to `checked`, its partner following.
SaveMode SaveModeAfter(SaveMode mode, SaveModeBox box, bool checked);

}  // namespace kestrin::desk
