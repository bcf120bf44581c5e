/*
 * Builds the two frames of check boxes and carries their state to and from SelectionBoxes. The
 * widgets hold the only copy of that state, so boxes() and row() read it from them. A click on a
 * group box runs groupToggled, which sets the row's boxes and lets their own toggled signals
 * report the changes, while setBoxes writes given values and must keep that path from running.
 */
#include "app/layer_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "messages/option_tooltips.h"
#include "messages/window_captions.h"

namespace kestrin::app {
namespace {

// Control arrays keep their name, with the index after an underscore: "CheckG0_3", "CheckLA_15".
QCheckBox* MakeBox(const QString& array, int index, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    // LayerInsightOverlay finds the boxes by these names and gets null for one it cannot find. The
    // index stays decimal where the array name ends in a hex digit: layer 15 of group 10 is
    // CheckLA_15.
    box->setObjectName(array + u'_' + QString::number(index));
    box->setProperty("index", index);
    return box;
}

}  // namespace

LayerGrid::LayerGrid(QWidget* parent) : QWidget(parent) {
    // Seventeen boxes a row and three long option captions a row must fit the right half.
    setStyleSheet(QStringLiteral("QCheckBox { spacing: 3px; }"));
    auto* frame2 = new QGroupBox(ToQString(messages::MainControlCaption("Frame2")), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(frame2);
    grid->setContentsMargins(6, 2, 4, 4);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    for (int g = 0; g < kGroupCount; ++g) {
        group_[g] = MakeBox(QStringLiteral("CheckG0"), g, ToQString(messages::GroupBoxCaption(g)), frame2);
        grid->addWidget(group_[g], g, 0);
        const QString array = QStringLiteral("CheckL") + LayerDigit(g);
        for (int l = 0; l < kLayersPerGroup; ++l) {
            layer_[g][l] = MakeBox(array, l, ToQString(messages::LayerBoxCaption(l)), frame2);
            grid->addWidget(layer_[g][l], g, 1 + l);
            connect(layer_[g][l], &QCheckBox::toggled, this, [this, g, l](bool on) { emit layerBoxToggled(g, l, on); });
        }
        connect(group_[g], &QCheckBox::toggled, this, [this, g] { groupToggled(g); });
    }
    grid->setColumnMinimumWidth(0, 0);

    auto* frame3 = new QGroupBox(ToQString(messages::MainControlCaption("Frame3")), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* options = new QGridLayout(frame3);
    options->setContentsMargins(6, 2, 4, 4);
    options->setHorizontalSpacing(6);
    options->setVerticalSpacing(2);
    for (int k = 0; k < kExcludeOptionCount; ++k) {
        option_[k] = MakeBox(QStringLiteral("Check5"), k, ToQString(messages::ExcludeOptionCaption(k)), frame3);
        option_[k]->setToolTip(QString::fromStdString(messages::ExcludeOptionToolTip(k)));
        // Fills downwards first: k = 3 lands in row 1, column 1.
        options->addWidget(option_[k], k % 2, k / 2);
        connect(option_[k], &QCheckBox::toggled, this, [this, k](bool on) { emit optionBoxToggled(k, on); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(frame2, 1);
    layout->addWidget(frame3, 0);
}

SelectionBoxes LayerGrid::boxes() const {
    SelectionBoxes boxes;
    for (int g = 0; g < kGroupCount; ++g) {
        boxes.group[g] = group_[g]->isChecked();
        for (int l = 0; l < kLayersPerGroup; ++l) boxes.layer[g][l] = layer_[g][l]->isChecked();
    }
    for (int k = 0; k < kExcludeOptionCount; ++k) boxes.option[k] = option_[k]->isChecked();
    return boxes;
}

void LayerGrid::setBoxes(const SelectionBoxes& boxes) {
    for (int g = 0; g < kGroupCount; ++g) {
        // Compared before the change, since the blocked box cannot report it.
        const bool groupChanged = group_[g]->isChecked() != boxes.group[g];
        {
            // Unblocked, this change would run groupToggled and signal layer states that the loop
            // below then overwrites. The block covers the group box alone, so the layer boxes
            // still signal.
            const QSignalBlocker quiet(group_[g]);
            group_[g]->setChecked(boxes.group[g]);
        }
        for (int l = 0; l < kLayersPerGroup; ++l) layer_[g][l]->setChecked(boxes.layer[g][l]);
        // Stands in for the blocked signal once this row is final; the rows below it still hold
        // their old values.
        if (groupChanged) emit groupBoxToggled(g, boxes.group[g]);
    }
    for (int k = 0; k < kExcludeOptionCount; ++k) option_[k]->setChecked(boxes.option[k]);
}

void LayerGrid::groupToggled(int layerGroup) {
    // ApplyGroupBox works on a copy, and setChecked signals only real changes: with 5 of 16 layers
    // checked, checking the group box sends 11 layerBoxToggled signals, then one groupBoxToggled.
    SelectionBoxes current = boxes();
    ApplyGroupBox(current, layerGroup);
    for (int l = 0; l < kLayersPerGroup; ++l) layer_[layerGroup][l]->setChecked(current.layer[layerGroup][l]);
    emit groupBoxToggled(layerGroup, group_[layerGroup]->isChecked());
}

std::array<bool, kLayersPerGroup> LayerGrid::row(int layerGroup) const {
    std::array<bool, kLayersPerGroup> row{};
    for (int l = 0; l < kLayersPerGroup; ++l) row[l] = layer_[layerGroup][l]->isChecked();
    return row;
}

}  // namespace kestrin::app
