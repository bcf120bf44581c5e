/*
 * Draws a drawing's layer names and object counts over the grid's check boxes without changing the
 * boxes themselves. The overlay is a child of the boxes' frame, covers it exactly and leaves
 * unpainted pixels transparent, so frame coordinates are also its painting coordinates. setInsight
 * stores the data, sets the tooltips and count font and shows or hides the overlay; paintEvent
 * then works from the stored insight and the boxes' current geometry. An event filter on the frame
 * and the boxes follows resizing and the pointer, which the overlay does not receive itself.
 */
#include "app/layer_insight_overlay.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "app/layer_box_look.h"
#include "app/layer_grid.h"
#include "app/qt_text.h"
#include "desk/layer_box_captions.h"
#include "desk/name_marks.h"
#include "messages/layer_tooltips.h"

namespace kestrin::app {

QString LayerToolTip(const LayerInsight& insight, int layerGroup, int layer) {
    return ToQString(desk::LayerBoxToolTip(insight, layerGroup, layer));
}

QString GroupToolTip(const LayerInsight& insight, int layerGroup) {
    return ToQString(desk::GroupBoxToolTip(insight, layerGroup));
}

namespace {

// The frame "削除するレイヤグループ、レイヤの指定" that holds the boxes; the grid itself should
// it ever be missing.
QWidget* BoxFrame(LayerGrid& grid) {
    QWidget* frame = grid.findChild<QGroupBox*>(QStringLiteral("Frame2"));
    return frame != nullptr ? frame : &grid;
}

}  // namespace

// The grid must be fully built by now, because its frame and boxes are looked up by object name.
// The frame becomes the parent first, and frame_ is then read back from it. A box that is not
// found stays null, and the painting code skips it.
LayerInsightOverlay::LayerInsightOverlay(LayerGrid& grid) : QWidget(BoxFrame(grid)), frame_(parentWidget()) {
    setObjectName(QStringLiteral("LayerInsightOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (int g = 0; g < kGroupCount; ++g) {
        group_[g] = grid.findChild<QCheckBox*>(QStringLiteral("CheckG0_%1").arg(g));
        for (int l = 0; l < kLayersPerGroup; ++l) {
            // The group is a hex digit and the layer a decimal number, as the grid names them:
            // CheckLA_15.
            layer_[g][l] = grid.findChild<QCheckBox*>(QStringLiteral("CheckL%1_%2").arg(LayerDigit(g)).arg(l));
            if (layer_[g][l] != nullptr) layer_[g][l]->installEventFilter(this);
        }
        if (group_[g] != nullptr) group_[g]->installEventFilter(this);
    }
    setGeometry(frame_->rect());
    frame_->installEventFilter(this);
    raise();
    hide();
}

void LayerInsightOverlay::setInsight(std::optional<LayerInsight> insight) {
    // Stored first, because the tooltips and the painting below read it. Without an insight each
    // tooltip is set to an empty string, which removes it; the name marks are kept for the next
    // insight.
    insight_ = std::move(insight);
    // One box's font serves for the whole grid. It is measured again with each insight, so a font
    // changed in between is picked up then.
    if (insight_ && layer_[0][0] != nullptr) countFont_ = CountFont(layer_[0][0]->font());
    for (int g = 0; g < kGroupCount; ++g) {
        if (group_[g] != nullptr) group_[g]->setToolTip(insight_ ? GroupToolTip(*insight_, g) : QString());
        for (int l = 0; l < kLayersPerGroup; ++l) {
            if (layer_[g][l] != nullptr) layer_[g][l]->setToolTip(insight_ ? LayerToolTip(*insight_, g, l) : QString());
        }
    }
    setVisible(insight_.has_value());
    if (isVisible()) {
        raise();
        update();
    }
}

void LayerInsightOverlay::setNameMarks(const std::array<bool, kLayerCount>& layers) {
    // Unchanged marks cost no repaint. Marks set while the overlay is hidden are only stored and
    // get drawn when it next shows.
    if (layers == nameMarks_) return;
    nameMarks_ = layers;
    if (isVisible()) update();
}

QRect LayerInsightOverlay::nameMarkRect(int layerGroup, int layer) const {
    QCheckBox* box = layer_[layerGroup][layer];
    if (box == nullptr) return {};
    QStyleOptionButton option;
    option.initFrom(box);
    // The style gives the square in the box's own coordinates, so it is mapped to the frame before
    // use.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    return QRect(box->mapTo(frame_, indicator.topLeft()), indicator.size());
}

// The check square's edge in the preview's highlight colour on every box a checked name selects,
// whether the box is checked by hand or not; the check mark inside stays as the style draws it.
void LayerInsightOverlay::paintNameMarks(QPainter& painter) {
    const scene::Rgb colour = desk::kNameMarkColour;
    QPen pen(QColor(colour.red, colour.green, colour.blue));
    pen.setWidth(desk::kNameMarkFramePixels);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen spreads half its width to each side of the line, so the rectangle moves in by half to
    // keep the frame on the square's edge: a 2-pixel pen would move it in by 1.
    const int inset = desk::kNameMarkFramePixels / 2;
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            if (!nameMarks_[static_cast<std::size_t>(LayerIndex(g, l))]) continue;
            painter.drawRect(nameMarkRect(g, l).adjusted(inset, inset, -inset, -inset));
        }
    }
}

QString LayerInsightOverlay::groupCaption(int layerGroup, int width) const {
    if (!insight_) return {};
    if (group_[layerGroup] == nullptr) return {};
    // Measured in the box's own font, the one paintGroupBox draws with; a caption exactly as wide
    // as the room still fits.
    const QFontMetrics metrics = group_[layerGroup]->fontMetrics();
    return ToQString(desk::NamedGroupCaption(*insight_, layerGroup, [&](const std::string& caption) {
        return metrics.horizontalAdvance(ToQString(caption)) <= width;
    }));
}

bool LayerInsightOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Resize) setGeometry(frame_->rect());
    if (watched != frame_ && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // The filter is installed on the frame and the check boxes alone, so whatever is not the
        // frame can be cast to a check box.
        auto* box = static_cast<QCheckBox*>(watched);
        if (event->type() == QEvent::Enter) {
            hovered_ = box;
        } else if (hovered_ == box) {
            hovered_ = nullptr;
        }
        if (isVisible()) update();
    }
    // The base class lets the event through, so the boxes still react to the pointer as usual.
    return QWidget::eventFilter(watched, event);
}

QString LayerInsightOverlay::titleLine() const {
    if (!insight_) return {};
    for (int g = 0; g < kGroupCount; ++g) {
        // The null test matters: with no box under the pointer, a box that was not found would
        // otherwise compare equal to hovered_.
        if (hovered_ != nullptr && hovered_ == group_[g]) {
            const auto at = static_cast<std::size_t>(g);
            return ToQString(messages::GroupLine(g, insight_->groupName[at], insight_->groupObjects[at]));
        }
        for (int l = 0; l < kLayersPerGroup; ++l) {
            if (hovered_ == nullptr || hovered_ != layer_[g][l]) continue;
            const auto at = static_cast<std::size_t>(LayerIndex(g, l));
            return ToQString(messages::LayerLine(g, l, insight_->layerName[at], insight_->objects[at]));
        }
    }
    std::int64_t total = 0;
    for (std::int64_t count : insight_->groupObjects) total += count;
    return ToQString(messages::DrawingLine(insight_->fileName, total));
}

// Right of the frame's own title, in the room the title leaves.
void LayerInsightOverlay::paintTitleLine(QPainter& painter) {
    // When the grid itself stands in for the frame there is no title to draw beside.
    auto* frame = qobject_cast<QGroupBox*>(frame_);
    if (frame == nullptr) return;
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
    // Leaves 16 pixels after the title and 8 at the right edge: in a width of 400 with the title
    // ending at 150, the room runs from 166 to 391.
    const QRect room(title.right() + 16, title.top(), width() - title.right() - 24, title.height());
    if (room.width() <= 0) return;
    painter.setFont(frame->font());
    painter.setPen(QColor(0, 90, 180));
    const QString text = frame->fontMetrics().elidedText(titleLine(), Qt::ElideMiddle, room.width());
    painter.drawText(room, Qt::AlignRight | Qt::AlignVCenter, text);
}

QRect LayerInsightOverlay::captionRect(QCheckBox* box) const {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return QRect(box->mapTo(frame_, contents.topLeft()), contents.size());
}

void LayerInsightOverlay::paintEvent(QPaintEvent*) {
    // The painting methods below read the insight without checking it.
    if (!insight_) return;
    QPainter painter(this);
    paintTitleLine(painter);
    for (int g = 0; g < kGroupCount; ++g) {
        if (group_[g] != nullptr) paintGroupBox(painter, g);
        for (int l = 0; l < kLayersPerGroup; ++l) {
            if (layer_[g][l] != nullptr) paintLayerBox(painter, g, l);
        }
    }
    // Last, because the background fills of the layer boxes can reach into the gap beside the
    // check square and would paint over a mark.
    paintNameMarks(painter);
}

// Every digit goes to the top of its row, greyed on an empty layer; under the digit of a layer
// with objects its count, or "…" where the count does not fit (LookOfLayerBox).
void LayerInsightOverlay::paintLayerBox(QPainter& painter, int layerGroup, int layer) {
    QCheckBox* box = layer_[layerGroup][layer];
    const QRect caption = captionRect(box);
    const std::int64_t count = insight_->objects[static_cast<std::size_t>(LayerIndex(layerGroup, layer))];
    const QPalette& palette = box->palette();
    const LayerBoxLook look = layerBoxLook(layerGroup, layer);
    // In a row too low for two lines, a layer with objects keeps the digit its box draws. An empty
    // layer goes on, to have its digit greyed in place.
    if (!look.raised && count != 0) return;
    // Covers the digit the box has drawn beneath, along with the room for the count. With nothing
    // under the digit belowBounds is empty and the union is just the caption.
    painter.fillRect(caption.united(look.belowBounds), palette.color(QPalette::Window));
    painter.setFont(box->font());
    painter.setPen(count == 0 ? palette.color(QPalette::Disabled, QPalette::WindowText)
                              : palette.color(QPalette::WindowText));
    if (look.raised) {
        painter.drawText(look.digitAt, QString(LayerDigit(layer)));
    } else {
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, QString(LayerDigit(layer)));
    }
    if (look.below.isEmpty()) return;
    painter.setFont(countFont_);
    painter.setPen(QColor(0, 90, 180));
    painter.drawText(look.belowAt, look.below);
}

LayerBoxLook LayerInsightOverlay::layerBoxLook(int layerGroup, int layer) const {
    QCheckBox* box = layer_[layerGroup][layer];
    if (box == nullptr || !insight_) return {};
    const QRect caption = captionRect(box);
    const QPoint at = box->mapTo(frame_, QPoint(0, 0));
    // Up to the next box of the row, or the frame's edge after the last.
    QCheckBox* next = layer < 15 ? layer_[layerGroup][layer + 1] : nullptr;
    // The last pixel before the next box: if that box starts at 120, the room ends at 119.
    const int roomRight = next != nullptr ? next->mapTo(frame_, QPoint(0, 0)).x() - 1 : frame_->contentsRect().right();
    // The free rows between two boxes are shared: the upper half goes to the row above.
    QCheckBox* neighbour = layerGroup < kGroupCount - 1 ? layer_[layerGroup + 1][layer] : layer_[layerGroup - 1][layer];
    // The last group has no row below and measures against the row above, hence the absolute
    // distance.
    const int pitch = neighbour != nullptr ? std::abs(neighbour->mapTo(frame_, QPoint(0, 0)).y() - at.y()) : box->height();
    const int gap = std::max(0, pitch - box->height());
    // With boxes 17 high and 22 apart the gap is 5: 2 rows go above and 3 below. A box at 100 gets
    // rows 98 to 119, and the next one, at 122, starts at 120, so neighbouring rows neither
    // overlap nor leave a line between them.
    const int rowTop = at.y() - gap / 2;
    const int rowBottom = at.y() + box->height() - 1 + (gap - gap / 2);
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const int roomLeft = box->mapTo(frame_, indicator.topRight()).x() + 1;
    return LookOfLayerBox(caption, roomLeft, roomRight, rowTop, rowBottom, box->font(), countFont_,
                          insight_->objects[static_cast<std::size_t>(LayerIndex(layerGroup, layer))]);
}

// "0 Group" becomes "0 " and the group's name when the name fits the caption's room.
void LayerInsightOverlay::paintGroupBox(QPainter& painter, int layerGroup) {
    QCheckBox* box = group_[layerGroup];
    const QRect caption = captionRect(box);
    const bool empty = insight_->groupObjects[static_cast<std::size_t>(layerGroup)] == 0;
    const QString named = groupCaption(layerGroup, caption.width());
    // A group with objects whose name does not fit keeps the caption its box draws. An empty group
    // is repainted either way, greyed, with its name if that fits and the box's own text if not.
    if (named.isEmpty() && !empty) return;
    const QPalette& palette = box->palette();
    painter.fillRect(caption, palette.color(QPalette::Window));
    painter.setFont(box->font());
    painter.setPen(empty ? palette.color(QPalette::Disabled, QPalette::WindowText) : palette.color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, named.isEmpty() ? box->text() : named);
}

}  // namespace kestrin::app
