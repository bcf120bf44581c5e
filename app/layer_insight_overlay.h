// The layer insight of the highlighted drawing (desk/layer_insight.h: its layer and group names,
// the number of top-level objects on each layer, which layers are empty) shown over the layer grid
// by an overlay and in the boxes' tooltips; the boxes' values, captions and sizes stay as they are,
// so neither the layout nor the run can change because a drawing is highlighted.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "app/layer_box_look.h"
#include "desk/layer_insight.h"

class QCheckBox;

namespace kestrin::app {

class LayerGrid;

using desk::LayerInsight;

// The tooltips of layer l of group g and of group g's box.
QString LayerToolTip(const LayerInsight& insight, int layerGroup, int layer);
QString GroupToolTip(const LayerInsight& insight, int layerGroup);

// Paints the insight over the layer grid's frame: under each layer box's digit its object count,
// empty layers' digits greyed, on each group box its name where the name fits in place of the
// word "Group", and on the frame's title line the name and count of the box under the pointer
// (the drawing's file name and object count when the pointer is on none). It takes no input:
// every click and hover goes to the boxes beneath.
class LayerInsightOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LayerInsightOverlay(LayerGrid& grid);

    // Shows the insight (tooltips included); nullopt brings the grid back to how it was.
    void setInsight(std::optional<LayerInsight> insight);
    // The layers the checked names select in the highlighted drawing: their boxes are framed
    // (desk/name_marks.h) while the insight shows.
    void setNameMarks(const std::array<bool, kLayerCount>& layers);
    const std::array<bool, kLayerCount>& nameMarks() const { return nameMarks_; }
    // The check square of layer box (g, l), whose edge a name's mark draws over, in the frame's
    // coordinates.
    QRect nameMarkRect(int layerGroup, int layer) const;
    const std::optional<LayerInsight>& insight() const { return insight_; }

    // The boxes by grid position, as the grid names them ("CheckL3_5", "CheckG0_3").
    QCheckBox* layerBox(int layerGroup, int layer) const { return layer_[layerGroup][layer]; }
    QCheckBox* groupBox(int layerGroup) const { return group_[layerGroup]; }

    // The text painted on a group box's caption: "0 " and the name when it fits in `width`
    // pixels; empty when it does not (the caption is then left alone).
    QString groupCaption(int layerGroup, int width) const;

    // The title line's text: for the box under the pointer, or for the whole drawing.
    QString titleLine() const;

    // Where layer box (g, l) draws its digit and count, in the frame's coordinates.
    LayerBoxLook layerBoxLook(int layerGroup, int layer) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintLayerBox(QPainter& painter, int layerGroup, int layer);
    void paintGroupBox(QPainter& painter, int layerGroup);
    QRect captionRect(QCheckBox* box) const;
    void paintTitleLine(QPainter& painter);
    void paintNameMarks(QPainter& painter);

    QWidget* frame_;
    std::array<std::array<QCheckBox*, kLayersPerGroup>, kGroupCount> layer_{};
    std::array<QCheckBox*, kGroupCount> group_{};
    std::optional<LayerInsight> insight_;
    std::array<bool, kLayerCount> nameMarks_{};
    QFont countFont_;
    QCheckBox* hovered_ = nullptr;
};

}  // namespace kestrin::app
