/*
 * Sets one box and gives its partner the opposite value, so that exactly one of the two ends up
 * checked, even when the user unchecks a box; the other pair stays as it was.
 */
#include "desk/save_mode.h"

namespace kestrin::desk {

SaveMode SaveModeAfter(SaveMode mode, SaveModeBox box, bool checked) {
    switch (box) {
    case SaveModeBox::newName: mode.newName = checked, mode.sameName = !checked; break;
    case SaveModeBox::sameName: mode.sameName = checked, mode.newName = !checked; break;
    case SaveModeBox::prefix: mode.prefix = checked, mode.suffix = !checked; break;
    case SaveModeBox::suffix: mode.suffix = checked, mode.prefix = !checked; break;
    }
    return mode;
}

}  // namespace kestrin::desk
