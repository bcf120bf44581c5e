// The frame "削除するレイヤグループ、レイヤの指定" with one row per layer group (0 at the top,
// F at the bottom): its group box, then its sixteen layer boxes 0 to F; and below it the frame
// "Option" with the six boxes that exempt marked layers by their state, in three columns of two.
#pragma once

#include <QWidget>
#include <array>

#include "model/layer_selection.h"

class QCheckBox;

namespace kestrin::app {

// The digit that names a layer group or a layer on the grid, 0 to F.
inline QChar LayerDigit(int value) { return QChar(u"0123456789ABCDEF"[value]); }

class LayerGrid : public QWidget {
    Q_OBJECT
public:
    explicit LayerGrid(QWidget* parent = nullptr);

    SelectionBoxes boxes() const;
    // Shows the boxes as given; a group box set here does not mark or clear its row. Each box
    // that changes is signalled as a click on it is.
    void setBoxes(const SelectionBoxes& boxes);
    // A row's sixteen layer boxes as they are now.
    std::array<bool, kLayersPerGroup> row(int layerGroup) const;

signals:
    // One box changed; a group box's signal comes once its row has been marked or cleared.
    void layerBoxToggled(int layerGroup, int layer, bool checked);
    void groupBoxToggled(int layerGroup, bool checked);
    void optionBoxToggled(int option, bool checked);

private:
    // A group box marks or clears its whole row, whatever the row's boxes held before.
    void groupToggled(int layerGroup);

    std::array<std::array<QCheckBox*, kLayersPerGroup>, kGroupCount> layer_{};
    std::array<QCheckBox*, kGroupCount> group_{};
    std::array<QCheckBox*, kExcludeOptionCount> option_{};
};

}  // namespace kestrin::app
