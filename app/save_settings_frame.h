// The frame "保存条件の指定": the output folder and the save mode. "別名保存" and "上書保存" are
// always each other's complement, as are "前付" and "後付"; the prefix or suffix controls are
// enabled exactly when "別名保存" is checked, and keep their values while disabled.
#pragma once

#include <QGroupBox>

#include "batch/output_path.h"

class QCheckBox;
class QLineEdit;

namespace kestrin::app {

class OutputFolderPicker;

class SaveSettingsFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit SaveSettingsFrame(QWidget* parent = nullptr);

    // What the run reads: "別名保存", "前付", the text and the output folder.
    batch::SaveSettings settings() const;
    OutputFolderPicker& folderPicker() { return *picker_; }

private:
    OutputFolderPicker* picker_;
    QCheckBox* check1_;  // 別名保存
    QCheckBox* check4_;  // 上書保存
    QCheckBox* check2_;  // 前付
    QCheckBox* check3_;  // 後付
    QLineEdit* text13_;
};

}  // namespace kestrin::app
