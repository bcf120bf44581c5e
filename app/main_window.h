// The main window "Kestrin": on the left the target list with its buttons, the save settings,
// the progress bar and "実　行" / "終　了"; on the right the layer grid and the option boxes.
// It builds the widgets and hands every action to the controller; it decides nothing itself.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/kestrin_view.h"

class QProgressBar;
class QPushButton;

namespace kestrin::app {

class ErrorReportWindow;
class InputBlocker;
class KestrinController;
class LayerGrid;
class SaveSettingsFrame;
class TargetList;

class KestrinWindow : public QWidget, public KestrinView {
    Q_OBJECT
public:
    explicit KestrinWindow(QWidget* parent = nullptr);
    ~KestrinWindow() override;

    // Connects the window's controls to the controller's actions.
    void attach(KestrinController& controller);

    // The error report window while it is open; null otherwise.
    ErrorReportWindow* errorReport() const;

    // KestrinView
    QStringList targetEntries() const override;
    void addTargetEntries(const QStringList& paths) override;
    void removeSelectedTargetEntries() override;
    void clearTargetEntries() override;
    void selectTargetEntry(int row) override;
    void focusFileButton() override;
    SelectionBoxes selectionBoxes() const override;
    batch::SaveSettings saveSettings() const override;
    bool setOutputFolder(const QString& folder) override;
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void setRunning(bool running) override;
    void addReadError(const QString& entryPath) override;
    void addWriteError(const QString& outputPath) override;
    bool showErrorReport() override;
    void discardErrorReport() override;

signals:
    // The title bar's close button, accepted because no run works.
    void closeRequested();
    void errorReportCloseClicked();
    void errorReportFileActivated(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildLeftHalf();
    ErrorReportWindow& ensureErrorReport();

    TargetList* list1_;
    QPushButton* command1_;
    QPushButton* command5_;
    QPushButton* command4_;
    QPushButton* command2_;
    SaveSettingsFrame* frame1_;
    QProgressBar* progressBar1_;
    QPushButton* command6_;
    QPushButton* command7_;
    LayerGrid* layerGrid_;
    QPointer<ErrorReportWindow> errorReport_;
    InputBlocker* blocker_;
    bool running_ = false;
};

}  // namespace kestrin::app
