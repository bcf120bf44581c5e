#include "app/preview_window.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_captions.h"
#include "app/elided_label.h"
#include "app/layer_grid.h"
#include "app/preview_canvas.h"
#include "model/drawing_statistics.h"
#include "model/layer_filter.h"
#include "model/object_kinds.h"

namespace kestrin::app {
namespace {

// "0-6, 1-4" for the layers of `layers`, at most kListedLayers of them.
constexpr int kListedLayers = 16;

QString LayerList(const std::vector<int>& layers) {
    QStringList names;
    for (std::size_t i = 0; i < layers.size() && i < kListedLayers; ++i) {
        const int index = layers[i];
        const LayerAddress layer = LayerAddress::AtIndex(index);
        names.append(QString(LayerDigit(layer.layerGroup)) + u'-' + LayerDigit(layer.layer));
    }
    QString text = names.join(QStringLiteral(", "));
    if (layers.size() > kListedLayers) text += QStringLiteral(u" ほか %1").arg(layers.size() - kListedLayers);
    return text;
}

}  // namespace

QString HiddenLayersText(const JwwData& drawing) {
    const LayerObjectCounts counts = CountObjectsByLayer(drawing.store.entities);
    std::vector<int> hidden;
    std::vector<int> inHiddenGroup;
    // Group by group, in the grid's order.
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const auto at = static_cast<std::size_t>(LayerIndex(g, l));
            if (counts.byLayer[at] == 0) continue;
            if (drawing.header.layerState[at] == 0) {
                hidden.push_back(LayerIndex(g, l));
            } else if (drawing.header.groupState[static_cast<std::size_t>(g)] == 0) {
                inHiddenGroup.push_back(LayerIndex(g, l));
            }
        }
    }
    if (hidden.empty() && inHiddenGroup.empty()) return QStringLiteral(u"非表示のレイヤはありません");
    QStringList parts;
    if (!hidden.empty()) {
        parts.append(QStringLiteral(u"非表示レイヤは薄く表示：%1（「非表示レイヤは除外」で除外）").arg(LayerList(hidden)));
    }
    if (!inHiddenGroup.empty()) {
        parts.append(QStringLiteral(u"非表示グループのレイヤはやや薄く表示：%1（「非表示レイヤは除外」では除外されません）")
                         .arg(LayerList(inHiddenGroup)));
    }
    return parts.join(QStringLiteral(u"　"));
}

std::int64_t CountDeletedObjects(const JwwData& drawing, const LayerSelection& selection) {
    std::int64_t deleted = 0;
    ForEachObject(drawing.store.entities, [&](const auto& object) {
        if (!KeepsObject(selection, drawing.header, object.common.layerGroup, object.common.layer)) ++deleted;
    });
    return deleted;
}

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral(u"プレビュー - ") + MainCaption());

    // A long path is shortened in its middle, so the window keeps its size; the tooltip has it all.
    fileName_ = new ElidedLabel(ElidedLabel::Elision::path, this);
    fileName_->setObjectName(QStringLiteral("PreviewFileName"));
    resultOnly_ = new QCheckBox(QStringLiteral(u"書き込まれる図面を表示"), this);
    resultOnly_->setObjectName(QStringLiteral("PreviewResultOnly"));
    resultOnly_->setToolTip(QStringLiteral(u"削除されるオブジェクトを除いて、出力される図面を表示します"));
    fit_ = new QPushButton(QStringLiteral(u"全体表示"), this);
    fit_->setObjectName(QStringLiteral("PreviewFit"));
    fit_->setAutoDefault(false);
    fit_->setToolTip(QStringLiteral(u"図面全体を表示します（ダブルクリック、0 キーでも）"));
    canvas_ = new PreviewCanvas(this);
    canvas_->setToolTip(QStringLiteral(u"ホイールで拡大・縮小、ドラッグで移動、ダブルクリックで全体表示"));
    status_ = new ElidedLabel(ElidedLabel::Elision::end, this);
    status_->setObjectName(QStringLiteral("PreviewStatus"));
    hiddenLayers_ = new ElidedLabel(ElidedLabel::Elision::end, this);
    hiddenLayers_->setObjectName(QStringLiteral("PreviewHiddenLayers"));

    auto* top = new QHBoxLayout;
    top->addWidget(fileName_, 1);
    top->addWidget(resultOnly_);
    top->addWidget(fit_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(canvas_, 1);
    layout->addWidget(status_);
    layout->addWidget(hiddenLayers_);

    connect(resultOnly_, &QCheckBox::toggled, this, [this](bool on) {
        canvas_->setShowResultOnly(on);
        updateStatus();
    });
    connect(fit_, &QPushButton::clicked, canvas_, &PreviewCanvas::fitToPane);
    showNothing();
}

void PreviewWindow::showDrawing(const QString& path, std::shared_ptr<const JwwData> drawing) {
    fileName_->setFullText(QDir::toNativeSeparators(path));
    message_.clear();
    canvas_->setDrawing(std::move(drawing));
    updateStatus();
}

void PreviewWindow::showFailure(const QString& path, const QString& message) {
    fileName_->setFullText(QDir::toNativeSeparators(path));
    message_ = QStringLiteral(u"読み込めません：") + QString(message).replace(u'\n', u' ');
    canvas_->setDrawing(nullptr);
    updateStatus();
}

void PreviewWindow::showNothing(bool reading) {
    fileName_->setFullText({});
    message_ = reading ? QStringLiteral(u"読み込み中…") : QStringLiteral(u"対象ファイルの一覧でファイルを選んでください");
    canvas_->setDrawing(nullptr);
    updateStatus();
}

void PreviewWindow::setSelection(const std::optional<LayerSelection>& selection, const QString& refusal) {
    selection_ = selection;
    refusal_ = refusal;
    canvas_->setSelection(selection);
    updateStatus();
}

QString PreviewWindow::statusText() const { return status_->fullText(); }

QString PreviewWindow::pathText() const { return fileName_->fullText(); }

QString PreviewWindow::hiddenLayersText() const { return hiddenLayers_->fullText(); }

void PreviewWindow::updateStatus() {
    const JwwData* drawing = canvas_->drawing();
    if (!message_.isEmpty() || drawing == nullptr) {
        status_->setFullText(message_);
        hiddenLayers_->setFullText({});
        return;
    }
    hiddenLayers_->setFullText(HiddenLayersText(*drawing));
    const std::int64_t total = drawing->store.entities.drawOrder.upperBound();
    QString text;
    if (!selection_) {
        text = QStringLiteral(u"オブジェクト %L1　削除するレイヤが指定されていません").arg(total);
    } else {
        const std::int64_t deleted = CountDeletedObjects(*drawing, *selection_);
        text = canvas_->showResultOnly()
                   ? QStringLiteral(u"書き込まれるオブジェクト %L1 / %L2（削除 %L3）").arg(total - deleted).arg(total).arg(deleted)
                   : QStringLiteral(u"削除されるオブジェクト %L1 / %L2（橙色）").arg(deleted).arg(total);
    }
    if (!refusal_.isEmpty()) text += QStringLiteral(u"　※ ") + refusal_;
    status_->setFullText(text);
}

}  // namespace kestrin::app
