// The "名前で指定" window: the layer names of the target list's drawings (desk/name_choice.h), a
// check box each, in how many drawings each is and the objects it holds there, a field that
// filters the names, and a line that says what has been read. Checking a name adds the layers
// of that name in every drawing to the run; the grid and the preview mark them for the
// highlighted drawing. The names are read away from the window's thread while this window is
// open; it only draws the controller's rows and hands each click to it.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrin::desk {
class MainWindowController;
}

namespace kestrin::app {

class NameChoiceWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own that stays in front of `owner` and goes with it.
    NameChoiceWindow(desk::MainWindowController& controller, QWidget* owner);

    // The controller's rows and reading state shown again; the scroll and the current row stay.
    void refresh();
    // Shows it beside its owner the first time, in front of it every time.
    void present();

    QLineEdit* filterField() const { return filter_; }
    QTreeWidget* list() const { return list_; }
    QLabel* statusLine() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void itemChanged(QTreeWidgetItem* item, int column);

    desk::MainWindowController& controller_;
    QLineEdit* filter_;   // "TextFilter"
    QTreeWidget* list_;   // "ListNames"
    QLabel* status_;      // "LabelStatus"
    bool filling_ = false;
    bool placed_ = false;
};

}  // namespace kestrin::app
