#include "app/elided_text.h"

namespace kestrin::app {

QString ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(cut + 1);
    const QString ellipsis = QStringLiteral(u"…");
    const QString tail = ellipsis + path.mid(cut);  // "…/plan.jww"
    if (cut < 0 || metrics.horizontalAdvance(tail) > width) {
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    }
    // The longest start of the folder that still leaves room for the ellipsis and the name.
    qsizetype kept = 0;
    qsizetype tooMany = cut + 1;
    while (tooMany - kept > 1) {
        const qsizetype tried = (kept + tooMany) / 2;
        if (metrics.horizontalAdvance(path.left(tried) + tail) <= width) {
            kept = tried;
        } else {
            tooMany = tried;
        }
    }
    // A character outside the Basic Multilingual Plane is kept whole or not at all.
    if (kept > 0 && path.at(kept - 1).isHighSurrogate()) --kept;
    return path.left(kept) + tail;
}

}  // namespace kestrin::app
