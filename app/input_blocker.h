// Keeps the user's hands off a window while a run works: mouse, keyboard, wheel and drops meant
// for the window, or for any window it owns that is not modal, are swallowed. Modal message boxes
// raised during the run take input as usual, and the windows keep repainting.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace kestrin::app {

class InputBlocker : public QObject {
    Q_OBJECT
public:
    explicit InputBlocker(QWidget* owner);
    ~InputBlocker() override;

    void setBlocking(bool blocking);
    bool blocking() const { return blocking_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool blocks(QWidget* widget) const;

    QPointer<QWidget> owner_;
    bool blocking_ = false;
};

}  // namespace kestrin::app
