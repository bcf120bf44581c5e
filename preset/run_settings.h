// Everything a run starts from apart from its drawings: the marked boxes and exemptions, the
// name patterns, and how and where the results are saved. A preset file holds one; the command
// line and both windows fill one from what the user gave.
#pragma once

#include "batch/output_path.h"
#include "model/layer_selection.h"
#include "model/name_selection.h"

namespace kestrin::preset {

struct RunSettings {
    SelectionBoxes boxes;      // layer boxes, group boxes and exemption boxes
    NameSelection names;       // layer-name and group-name patterns
    batch::SaveSettings save;  // save mode and text; `folder` empty when no output folder is given
    bool operator==(const RunSettings& other) const {
        return boxes.layer == other.boxes.layer && boxes.group == other.boxes.group &&
               boxes.option == other.boxes.option && names == other.names && save.newName == other.save.newName &&
               save.prefix == other.save.prefix && save.text == other.save.text && save.folder == other.save.folder &&
               save.backup == other.save.backup;
    }
};

}  // namespace kestrin::preset
