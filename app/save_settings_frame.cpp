/*
 * Builds the frame's controls and keeps the linked save mode boxes consistent. The boxes
 * themselves hold the mode: a toggle reads them with saveMode, lets desk::SaveModeAfter work out
 * the new mode and writes it back with showSaveMode, which setSettings uses as well. The output
 * folder belongs to the picker, whose signals also show and hide the note about a folder that was
 * not found. settings collects the boxes, the text and the picker's folder into one value for the
 * run.
 */
#include "app/save_settings_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/output_folder_picker.h"
#include "app/qt_text.h"
#include "desk/output_folder.h"
#include "messages/last_run_texts.h"
#include "messages/window_captions.h"
#include "messages/window_layout.h"
#include "messages/window_texts.h"

namespace kestrin::app {
namespace {

// The name is both the key of the caption and the object name, so changing it affects both.
QCheckBox* MakeBox(const char* name, QWidget* parent) {
    auto* box = new QCheckBox(ToQString(messages::MainControlCaption(name)), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QGroupBox* MakeFrame(const char* name, QWidget* parent) {
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

}  // namespace

SaveSettingsFrame::SaveSettingsFrame(QWidget* parent)
    : QGroupBox(ToQString(messages::MainControlCaption("Frame1")), parent) {
    setObjectName(QStringLiteral("Frame1"));
    // The picker supplies the path box, drive list and folder list; this frame only places them in
    // its own layout further down.
    picker_ = new OutputFolderPicker(this);

    QGroupBox* frame4 = MakeFrame("Frame4", this);
    QGroupBox* frame5 = MakeFrame("Frame5", frame4);
    newNameBox_ = MakeBox("Check1", frame5);
    prefixBox_ = MakeBox("Check2", frame5);
    suffixBox_ = MakeBox("Check3", frame5);
    affixText_ = new QLineEdit(ToQString(std::string(messages::kInitialAffixText)), frame5);
    affixText_->setObjectName(QStringLiteral("Text13"));
    affixText_->setAlignment(Qt::AlignCenter);
    sameNameBox_ = MakeBox("Check4", frame4);
    backupBox_ = MakeBox("CheckBackup", frame4);
    backupBox_->setToolTip(ToQString(messages::BackupBoxToolTip()));

    auto* frame5Layout = new QGridLayout(frame5);
    frame5Layout->setContentsMargins(8, 6, 8, 8);
    frame5Layout->setVerticalSpacing(6);
    frame5Layout->addWidget(newNameBox_, 0, 0, 1, 2);
    frame5Layout->addWidget(prefixBox_, 1, 0);
    frame5Layout->addWidget(suffixBox_, 1, 1);
    frame5Layout->addWidget(affixText_, 2, 0, 1, 2);

    auto* frame4Layout = new QVBoxLayout(frame4);
    frame4Layout->setContentsMargins(6, 6, 6, 6);
    frame4Layout->addWidget(frame5);
    frame4Layout->addSpacing(4);
    frame4Layout->addWidget(sameNameBox_);
    frame4Layout->addWidget(backupBox_);
    frame4Layout->addStretch(1);

    // The output folder's path across the frame, so that it reads in full; below it the volume
    // and the folder list beside the save mode.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    layout->addWidget(picker_->pathBox(), 0, 0, 1, 2);
    layout->addWidget(picker_->driveList(), 1, 0);
    layout->addWidget(picker_->folderList(), 2, 0);
    // Spans rows 1 and 2, so the save mode stands beside both the drive list and the folder list.
    layout->addWidget(frame4, 1, 1, 2, 1);
    // Spare width goes to the column of the lists and spare height to the folder list's row.
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(2, 1);

    // The note that a typed folder was not found, right of the frame's title, where it moves
    // nothing; it goes after a while or when the folder changes.
    folderNote_ = new QLabel(this);
    // The label is in no layout, so showing it shifts no other control; placeFolderNote sets its
    // position by hand.
    folderNote_->setObjectName(QStringLiteral("Dir1Note"));
    folderNote_->setStyleSheet(QStringLiteral("color: #c00000;"));
    folderNote_->hide();
    noteShown_.setSingleShot(true);
    noteShown_.setInterval(desk::kFolderNoteMilliseconds);
    connect(&noteShown_, &QTimer::timeout, folderNote_, &QWidget::hide);
    connect(picker_, &OutputFolderPicker::folderNotFound, this, [this](const QString& note) {
        // The text has to be set before placing, because placeFolderNote reads it from the label
        // and shortens it to fit.
        folderNote_->setText(note);
        placeFolderNote();
        folderNote_->show();
        // Restarts the time if a note is already up, so a second note gets its full time.
        noteShown_.start();
    });
    connect(picker_, &OutputFolderPicker::folderChanged, folderNote_, &QWidget::hide);

    // Each pair behaves as two linked options switchable from either box (desk/save_mode.h).
    const std::pair<QCheckBox*, desk::SaveModeBox> boxes[] = {{newNameBox_, desk::SaveModeBox::newName},
                                                              {sameNameBox_, desk::SaveModeBox::sameName},
                                                              {prefixBox_, desk::SaveModeBox::prefix},
                                                              {suffixBox_, desk::SaveModeBox::suffix}};
    for (const auto& [box, boxRole] : boxes) {
        const desk::SaveModeBox role = boxRole;  // clang before 16 cannot capture a structured binding
        // When toggled arrives the box has already changed, so saveMode() includes the user's
        // click and may briefly show both boxes of a pair alike; SaveModeAfter gets the box and
        // its new state to settle the pair.
        connect(box, &QCheckBox::toggled, this, [this, role](bool on) { showSaveMode(desk::SaveModeAfter(saveMode(), role, on)); });
    }
    // Gives the boxes their first checks and the affix controls their first enabled state, which
    // no toggle has set yet.
    showSaveMode(desk::SaveMode{});
}

// Puts the note on the title line, in the room between the caption and the right edge. The style
// is asked for the caption's rectangle, so the place follows font and theme.
void SaveSettingsFrame::placeFolderNote() {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect title = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const int left = title.right() + 12;
    // With a title ending at 120 in a frame 400 wide, left is 132 and the note gets 400 - 132 - 6
    // = 262 pixels. Eliding in the middle keeps both ends of the text.
    const QString shown = fontMetrics().elidedText(folderNote_->text(), Qt::ElideMiddle, width() - left - 6);
    folderNote_->setText(shown);
    folderNote_->setGeometry(left, title.top(), width() - left - 6, title.height());
}

void SaveSettingsFrame::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    // A hidden note needs no placing here, as it is placed each time before it is shown.
    if (folderNote_->isVisible()) placeFolderNote();
}

// Filled by position, so the order here must follow the members of desk::SaveMode.
desk::SaveMode SaveSettingsFrame::saveMode() const {
    return {newNameBox_->isChecked(), sameNameBox_->isChecked(), prefixBox_->isChecked(), suffixBox_->isChecked()};
}

void SaveSettingsFrame::showSaveMode(const desk::SaveMode& mode) {
    for (const auto& [box, checked] : {std::pair{newNameBox_, mode.newName}, std::pair{sameNameBox_, mode.sameName},
                                       std::pair{prefixBox_, mode.prefix}, std::pair{suffixBox_, mode.suffix}}) {
        // Without the blocker setChecked would emit toggled and run showSaveMode again from
        // within, while only some of the boxes have their new state.
        const QSignalBlocker quiet(box);
        box->setChecked(checked);
    }
    // Only enabled or disabled, never cleared, so the choice and the text are back when the mode
    // allows them again.
    for (QWidget* affix : std::initializer_list<QWidget*>{prefixBox_, suffixBox_, affixText_}) {
        affix->setEnabled(mode.affixEnabled());
    }
}

void SaveSettingsFrame::setSettings(const batch::SaveSettings& save) {
    // The settings keep one flag for each pair and the second box gets its opposite: newName false
    // and prefix true give {false, true, true, false}.
    showSaveMode(desk::SaveMode{save.newName, !save.newName, save.prefix, !save.prefix});
    affixText_->setText(ToQString(save.text));
    backupBox_->setChecked(save.backup);
}

// The "same name" and suffix boxes are not read, since they are the opposites of the two that are.
// Prefix and text are filled in even while their controls are disabled, so whoever uses them has
// to look at newName first.
batch::SaveSettings SaveSettingsFrame::settings() const {
    batch::SaveSettings settings;
    settings.newName = newNameBox_->isChecked();
    settings.prefix = prefixBox_->isChecked();
    settings.text = affixText_->text().toStdString();
    settings.folder = picker_->folder().toStdString();
    settings.backup = backupBox_->isChecked();
    return settings;
}

}  // namespace kestrin::app
