/*
 * Grabs the window and lists its entries in one deferred callback, whose save result becomes the
 * event loop's exit code.
 */
#include "app/window_snapshot.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kestrin::app {

QString SnapshotPathFromEnvironment() { return qEnvironmentVariable("KESTRIN_SNAPSHOT"); }

void TakeSnapshotWhenShown(QWidget& window, const QString& path) {
    if (path.isEmpty()) return;
    // With the window as context object, the callback is dropped if the window is destroyed first;
    // path is copied because the callback outlives this call.
    QTimer::singleShot(0, &window, [&window, path] {
        const bool saved = window.grab().save(path, "PNG");
        QTextStream out(stdout);
        if (const auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"))) {
            for (int row = 0; row < list->count(); ++row) out << list->item(row)->text() << '\n';
        }
        out.flush();
        if (!saved) QTextStream(stderr) << "kestrin: cannot save the snapshot " << path << '\n';
        QCoreApplication::exit(saved ? 0 : 1);
    });
}

}  // namespace kestrin::app
