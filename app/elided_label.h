// A one-line label that shows as much of its text as its width allows and never asks for more
// room: the window lays it out, not the length of a path. What is cut is in its tooltip.
#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>

namespace kestrin::app {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    enum class Elision {
        path,  // the middle of the folder goes, the file name stays (ElidePath)
        end,   // the end goes
    };

    explicit ElidedLabel(Elision elision, QWidget* parent = nullptr);

    // The whole text; the label shows it cut to its width. A path is always in the tooltip as
    // well, other texts only when they are cut. Where the whole text does not fit, the first of
    // `shorterForms` (longest first) that fits is shown, and the last is cut where none does.
    void setFullText(const QString& text, const QStringList& shorterForms = {});
    QString fullText() const { return full_; }
    // What the label shows now.
    QString shownText() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    Elision elision_;
    QString full_;
    QStringList shorterForms_;
};

}  // namespace kestrin::app
