// Clicks on the main window's boxes and the preview's status line after each, with the corpus
// drawing jwcad/Test2.jww highlighted (71 objects, all in group 0: 4 on 0-2, 31 on 0-5, 15 on
// 0-6, 21 on 0-8). The window core's tests play them on the core alone; each window's tests click
// its own boxes and read its own preview, so both windows are held to the same behaviour.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "messages/run_refusals.h"
#include "model/layer_selection.h"

namespace kestrin::desk::testing {

struct BoxClick {
    enum class Box { layer, group, option };
    Box box;
    int index;      // the layer group (layer and group boxes) or the option
    int layer = 0;  // a layer box's layer
    std::string status;  // the preview's status line after the click; empty: not looked at
};

inline BoxClick ClickLayer(int layerGroup, int layer, std::string status = {}) {
    return {BoxClick::Box::layer, layerGroup, layer, std::move(status)};
}
inline BoxClick ClickGroup(int layerGroup, std::string status = {}) {
    return {BoxClick::Box::group, layerGroup, 0, std::move(status)};
}
inline BoxClick ClickOption(int option, std::string status = {}) {
    return {BoxClick::Box::option, option, 0, std::move(status)};
}

struct BoxScenario {
    std::string name;
    std::vector<BoxClick> clicks;
};

inline std::ostream& operator<<(std::ostream& out, const BoxScenario& scenario) { return out << scenario.name; }

inline std::vector<BoxScenario> BoxScenarios() {
    const std::string nothingMarked = "オブジェクト 71　削除するレイヤが指定されていません";
    return {
        {"LayerBoxesAddUpAndComeOff",
         {ClickLayer(0, 5, "削除されるオブジェクト 31 / 71（橙色）"),
          ClickLayer(0, 8, "削除されるオブジェクト 52 / 71（橙色）"),
          ClickLayer(0, 5, "削除されるオブジェクト 21 / 71（橙色）"),
          ClickLayer(0, 8, nothingMarked)}},
        // The group box marks or clears its whole row, whatever the row held.
        {"GroupBoxMarksAndClearsItsRow",
         {ClickLayer(0, 2, "削除されるオブジェクト 4 / 71（橙色）"),
          ClickGroup(0, "削除されるオブジェクト 71 / 71（橙色）"),
          ClickLayer(0, 6, "削除されるオブジェクト 56 / 71（橙色）"),
          ClickGroup(0, nothingMarked),
          ClickGroup(0, "削除されるオブジェクト 71 / 71（橙色）")}},
        // Five option boxes refuse a run; the preview still counts what the boxes mark.
        {"TooManyExemptionsAreToldBesideTheCount",
         {ClickLayer(0, 5), ClickOption(0), ClickOption(1), ClickOption(3), ClickOption(4),
          ClickOption(5, "削除されるオブジェクト 31 / 71（橙色）　※ " +
                             std::string(messages::RunRefusalMessage(RunRefusal::badOptions))),
          ClickOption(5, "削除されるオブジェクト 31 / 71（橙色）")}},
    };
}

}  // namespace kestrin::desk::testing
