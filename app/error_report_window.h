// The error report window "Kestrin_err_mes": the files a run could not read and the output files
// it could not write, in the order the run met them. It is not modal and has no close, minimize
// or maximize button; "閉じる" is its own way to close.
#pragma once

#include <QString>
#include <QWidget>

class QListWidget;

namespace kestrin::app {

class ErrorReportWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own that stays in front of `owner` and goes with it.
    explicit ErrorReportWindow(QWidget* owner);

    // Each entry's tooltip gives `reason`: why the file is listed.
    void addReadError(const QString& entryPath, const QString& reason = {});
    void addWriteError(const QString& outputPath, const QString& reason = {});
    bool isEmpty() const;
    // Shows the window with `caption`, centred on its owner.
    void present(const QString& caption);

signals:
    void closeClicked();
    // A double-click on a listed file.
    void fileActivated(const QString& path);

protected:
    // Every close request is refused: the window has no close button, "閉じる" discards it,
    // and it goes with the main window.
    void closeEvent(QCloseEvent* event) override;

private:
    QListWidget* readErrorList_;   // "List1"
    QListWidget* writeErrorList_;  // "List2"
};

}  // namespace kestrin::app
