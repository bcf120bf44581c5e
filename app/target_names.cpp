#include "app/target_names.h"

#include <QDir>

#include <algorithm>

namespace kestrin::app {
namespace {

qsizetype LastSeparator(const QString& path) {
#ifdef Q_OS_WIN
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
#else
    return path.lastIndexOf(u'/');
#endif
}

}  // namespace

bool HasJwwEnding(const QString& name) { return name.right(3).toUpper() == QStringLiteral("JWW"); }

QStringList ListedNames(const QStringList& names) {
    QStringList listed;
    for (const QString& name : names) {
        if (HasJwwEnding(name)) listed.append(name);
    }
    return listed;
}

QString FolderOfEntry(const QString& entry) {
    const qsizetype separator = LastSeparator(entry);
    if (separator < 0) return QDir::currentPath() + QDir::separator();
    return entry.left(separator + 1);
}

}  // namespace kestrin::app
