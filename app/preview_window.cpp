#include "app/preview_window.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/app_captions.h"
#include "app/preview_canvas.h"
#include "model/layer_filter.h"

namespace kestrin::app {
namespace {

template <class Record>
void CountArray(const BasedArray<Record>& array, const LayerSelection& selection, const JwwHeader& header,
                std::int64_t& deleted) {
    for (const Record& record : array) {
        if (!KeepsObject(selection, header, record.common.layerGroup, record.common.layer)) ++deleted;
    }
}

}  // namespace

std::int64_t CountDeletedObjects(const JwwData& drawing, const LayerSelection& selection) {
    const EntityList& list = drawing.store.entities;
    std::int64_t deleted = 0;
    CountArray(list.sen, selection, drawing.header, deleted);
    CountArray(list.enko, selection, drawing.header, deleted);
    CountArray(list.ten, selection, drawing.header, deleted);
    CountArray(list.moji, selection, drawing.header, deleted);
    CountArray(list.solid, selection, drawing.header, deleted);
    CountArray(list.sunpou, selection, drawing.header, deleted);
    CountArray(list.block, selection, drawing.header, deleted);
    return deleted;
}

PreviewWindow::PreviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral(u"プレビュー - ") + MainCaption());

    fileName_ = new QLabel(this);
    fileName_->setObjectName(QStringLiteral("PreviewFileName"));
    fileName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    resultOnly_ = new QCheckBox(QStringLiteral(u"書き込まれる図面を表示"), this);
    resultOnly_->setObjectName(QStringLiteral("PreviewResultOnly"));
    resultOnly_->setToolTip(QStringLiteral(u"削除されるオブジェクトを除いて、出力される図面を表示します"));
    fit_ = new QPushButton(QStringLiteral(u"全体表示"), this);
    fit_->setObjectName(QStringLiteral("PreviewFit"));
    fit_->setAutoDefault(false);
    fit_->setToolTip(QStringLiteral(u"図面全体を表示します（ダブルクリック、0 キーでも）"));
    canvas_ = new PreviewCanvas(this);
    canvas_->setToolTip(QStringLiteral(u"ホイールで拡大・縮小、ドラッグで移動、ダブルクリックで全体表示"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PreviewStatus"));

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

    connect(resultOnly_, &QCheckBox::toggled, this, [this](bool on) {
        canvas_->setShowResultOnly(on);
        updateStatus();
    });
    connect(fit_, &QPushButton::clicked, canvas_, &PreviewCanvas::fitToPane);
    showNothing();
}

void PreviewWindow::showDrawing(const QString& path, std::shared_ptr<const JwwData> drawing) {
    fileName_->setText(QDir::toNativeSeparators(path));
    message_.clear();
    canvas_->setDrawing(std::move(drawing));
    updateStatus();
}

void PreviewWindow::showFailure(const QString& path, const QString& message) {
    fileName_->setText(QDir::toNativeSeparators(path));
    message_ = QStringLiteral(u"読み込めません：") + QString(message).replace(u'\n', u' ');
    canvas_->setDrawing(nullptr);
    updateStatus();
}

void PreviewWindow::showNothing(bool reading) {
    fileName_->clear();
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

QString PreviewWindow::statusText() const { return status_->text(); }

void PreviewWindow::updateStatus() {
    const JwwData* drawing = canvas_->drawing();
    if (!message_.isEmpty() || drawing == nullptr) {
        status_->setText(message_);
        return;
    }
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
    text += QStringLiteral(u"　非表示レイヤは薄く表示");
    if (!refusal_.isEmpty()) text += QStringLiteral(u"　※ ") + refusal_;
    status_->setText(text);
}

}  // namespace kestrin::app
