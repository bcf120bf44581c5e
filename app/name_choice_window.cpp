/*
 * Shows the controller's layer names as a list of check boxes and sends each check back to it. The
 * list holds no state of its own: refresh() rebuilds it completely when the filter text changes,
 * when the window is shown and when the main window passes on a change of names. A click takes the
 * other direction through itemChanged(), and filling_ keeps the two apart. Showing the window asks
 * the controller to watch the names; hiding it ends that.
 */
#include "app/name_choice_window.h"

#include <QHideEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/preview_placement.h"
#include "app/qt_text.h"
#include "desk/main_window_controller.h"
#include "messages/name_view_texts.h"
#include "messages/window_layout.h"

namespace kestrin::app {
namespace {

constexpr int kKeyRole = Qt::UserRole;  // the row's folded name

}  // namespace

// Only a reference to the controller is kept, so it must outlive this window.
NameChoiceWindow::NameChoiceWindow(desk::MainWindowController& controller, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      controller_(controller) {
    setObjectName(QStringLiteral("Kestrin_names"));
    setWindowTitle(ToQString(messages::NameViewTitle()));
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("TextFilter"));
    filter_->setPlaceholderText(ToQString(messages::NameFilterCue()));
    filter_->setClearButtonEnabled(true);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("ListNames"));
    list_->setToolTip(ToQString(messages::NameViewToolTip()));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setColumnCount(3);
    list_->setHeaderLabels({ToQString(messages::NameColumnCaption()), ToQString(messages::NameDrawingsColumnCaption()),
                            ToQString(messages::NameObjectsColumnCaption())});
    // Otherwise the last column would stretch too and compete with the name column for the spare
    // width.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    list_->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    list_->header()->setSectionsMovable(false);
    // The two number columns keep 48 + 64 = 112 pixels; the name column takes what is left.
    list_->setColumnWidth(1, 48);
    list_->setColumnWidth(2, 64);
    list_->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    list_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelStatus"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(filter_);
    layout->addWidget(list_, 1);
    layout->addWidget(status_);
    resize(messages::kNameViewClientWidth, messages::kNameViewClientHeight);

    connect(filter_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(list_, &QTreeWidget::itemChanged, this, &NameChoiceWindow::itemChanged);
}

void NameChoiceWindow::refresh() {
    const desk::NameChoice& choice = controller_.nameChoice();
    const std::vector<desk::NameChoiceRow> rows = choice.rows(ToUtf8(filter_->text()));
    // Tells the row texts and tooltips whether reading has finished, as object counts may still be
    // incomplete before that.
    const bool counted = controller_.nameReading() == desk::MainWindowController::NameReading::idle;

    // The current row is remembered by its key, since clear() deletes the items and a pointer
    // would dangle. The key is the folded name, not the shown text.
    const QString current = list_->currentItem() != nullptr ? list_->currentItem()->data(0, kKeyRole).toString() : QString();
    const int scrolled = list_->verticalScrollBar()->value();
    // While this is set, itemChanged() ignores the list, so refilling it is not taken for clicks.
    filling_ = true;
    list_->setUpdatesEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    QTreeWidgetItem* currentItem = nullptr;
    for (const desk::NameChoiceRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        const QString key = ToQString(row.folded);
        item->setData(0, kKeyRole, key);
        item->setText(0, ToQString(row.shown));
        item->setText(1, QString::number(row.drawings));
        item->setText(2, ToQString(messages::NameRowObjectsText(row.objects, counted)));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        const QString tip = ToQString(messages::NameRowToolTip(row.spellings, row.drawings, row.objects, counted));
        for (int column = 0; column < 3; ++column) item->setToolTip(column, tip);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
        // A name found in no drawing is greyed but stays enabled, so its check can still be
        // changed.
        if (row.drawings == 0) {
            for (int column = 0; column < 3; ++column) item->setForeground(column, palette().color(QPalette::Disabled, QPalette::Text));
        }
        if (key == current) currentItem = item;
        items.append(item);
    }
    list_->addTopLevelItems(items);
    if (currentItem != nullptr) list_->setCurrentItem(currentItem);
    // Comes after setCurrentItem(), which may scroll to the current row. Qt limits the value if
    // the list has become shorter.
    list_->verticalScrollBar()->setValue(scrolled);
    list_->setUpdatesEnabled(true);
    filling_ = false;

    // Passes the number of rows left after filtering.
    status_->setText(ToQString(controller_.nameViewStatusText(rows.size())));
}

void NameChoiceWindow::itemChanged(QTreeWidgetItem* item, int column) {
    // Only column 0 carries a check box.
    if (filling_ || column != 0) return;
    // Key and state are read before the call and the item is not touched afterwards, because a
    // refresh() deletes the rows.
    controller_.checkName(ToUtf8(item->data(0, kKeyRole).toString()), item->checkState(0) == Qt::Checked);
}

// The window is placed only once, so a position the user has chosen survives hiding and showing
// again.
void NameChoiceWindow::present() {
    if (!placed_ && parentWidget() != nullptr) {
        PlaceNameView(*this, *parentWidget());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

// Also runs when a minimized window is restored. Since minimizing does not end the watch,
// watchNames(true) can then arrive twice in a row.
void NameChoiceWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    controller_.watchNames(true);
    refresh();
}

void NameChoiceWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) controller_.watchNames(false);  // minimized, it still reads
}

}  // namespace kestrin::app
