// The frame "保存条件の指定": the output folder and the save mode. "別名保存" and "上書保存" are
// always each other's complement, as are "前付" and "後付"; the prefix or suffix controls are
// enabled exactly when "別名保存" is checked, and keep their values while disabled. Below "上書保存"
// the box that keeps each replaced file first. A typed output folder that does not exist is noted
// on the frame's title line for a few seconds.
#pragma once

#include <QGroupBox>
#include <QTimer>

#include "batch/output_path.h"
#include "desk/save_mode.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kestrin::app {

class OutputFolderPicker;

class SaveSettingsFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SaveSettingsFrame(QWidget* parent = nullptr);

    // What the run reads: "別名保存", "前付", the text, the output folder and the backup box.
    batch::SaveSettings settings() const;
    // Shows the save mode and the text of `save`; the output folder stays.
    void setSettings(const batch::SaveSettings& save);
    OutputFolderPicker& folderPicker() { return *picker_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFolderNote();
    desk::SaveMode saveMode() const;
    void showSaveMode(const desk::SaveMode& mode);

    OutputFolderPicker* picker_;
    QCheckBox* newNameBox_;   // "Check1" 別名保存
    QCheckBox* sameNameBox_;  // "Check4" 上書保存
    QCheckBox* prefixBox_;    // "Check2" 前付
    QCheckBox* suffixBox_;    // "Check3" 後付
    QCheckBox* backupBox_;    // "CheckBackup": keep each file a run replaces
    QLineEdit* affixText_;    // "Text13", the prefix or suffix
    QLabel* folderNote_;      // a typed output folder was not found
    QTimer noteShown_;
};

}  // namespace kestrin::app
