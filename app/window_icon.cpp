/*
 * Gathers the built-in PNG sizes into one icon, which fromTheme returns only when the theme lacks
 * "kestrin".
 */
#include "app/window_icon.h"

#include <QSize>
#include <QString>

namespace kestrin::app {

QIcon KestrinIcon() {
    QIcon builtIn;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        builtIn.addFile(QStringLiteral(":/icons/kestrin-%1.png").arg(size), QSize(size, size));
    }
    return QIcon::fromTheme(QStringLiteral("kestrin"), builtIn);
}

}  // namespace kestrin::app
