/*
 * Keeps the whole text apart from the one QLabel shows and works out the shown one again in
 * refresh() whenever the text, the width or the font changes. The size hints come from the font
 * and the whole text, not from the cut one, so cutting does not feed back into the layout.
 */
#include "app/elided_label.h"

#include <QEvent>

#include "app/elided_text.h"

namespace kestrin::app {
namespace {

// The width a label asks for at most, and at least (room for "…/" and a short file name); it
// takes whatever more the window gives it.
constexpr int kPreferredCharacters = 40;
constexpr int kLeastCharacters = 12;

}  // namespace

ElidedLabel::ElidedLabel(Elision elision, QWidget* parent) : QLabel(parent), elision_(elision) {
    // With QLabel's default format, a name that looks like markup would be rendered as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text, const QStringList& shorterForms) {
    full_ = text;
    shorterForms_ = shorterForms;
    refresh();
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int wanted = std::min(metrics.horizontalAdvance(full_), metrics.averageCharWidth() * kPreferredCharacters);
    // An empty text still gets the minimum width of 12 average characters.
    return minimumSizeHint().expandedTo(QSize(wanted + contentsMargins().left() + contentsMargins().right(), 0));
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    return {fontMetrics().averageCharWidth() * kLeastCharacters + margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refresh();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) refresh();
}

void ElidedLabel::refresh() {
    const int width = contentsRect().width();
    const QFontMetrics metrics = fontMetrics();
    QString shown;
    if (elision_ == Elision::path) {
        shown = ElidePath(full_, metrics, width);
    } else {
        QString form = full_;
        for (const QString& shorter : shorterForms_) {
            if (metrics.horizontalAdvance(form) <= width) break;
            form = shorter;
        }
        // The last shorter form leaves the loop unmeasured; elidedText() returns it unchanged if
        // it fits and cuts it otherwise.
        shown = metrics.elidedText(form, Qt::ElideRight, width);
    }
    // Setting an unchanged text would ask for a new layout on every resize.
    if (shown != text()) setText(shown);
    setToolTip(elision_ == Elision::path || shown != full_ ? full_ : QString());
}

}  // namespace kestrin::app
