#include "app/target_list_echo.h"

#include <QListWidget>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace kestrin::app {

void EchoTargetListFromEnvironment(QWidget& window) {
    if (qEnvironmentVariable("KESTRIN_PRINT_LIST").isEmpty()) return;
    auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    if (list == nullptr) return;
    // Entries come one at a time; the list is printed once they are all in, when the event loop
    // next runs.
    auto* print = new QTimer(list);
    print->setSingleShot(true);
    print->setInterval(0);
    QObject::connect(print, &QTimer::timeout, list, [list] {
        QTextStream out(stdout);
        for (int row = 0; row < list->count(); ++row) out << list->item(row)->text() << '\n';
        out << '\n';
        out.flush();
    });
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, print, [print] { print->start(); });
    if (list->count() > 0) print->start();
}

}  // namespace kestrin::app
