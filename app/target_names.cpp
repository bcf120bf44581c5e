/*
 * Judges and cuts entries purely as text: no function here checks that a name exists on disk.
 */
#include "app/target_names.h"

#include <QDir>

#include <algorithm>

namespace kestrin::app {
namespace {

// "/" everywhere; where the system's own separator is "\\", that one as well.
qsizetype LastSeparator(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (QDir::separator() == u'/') return slash;
    // lastIndexOf gives -1 for a missing separator, so max picks the later one, or -1 when neither
    // occurs.
    return std::max(slash, path.lastIndexOf(QDir::separator()));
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
    // For "/a/plan.jww" the separator is at 2, so left(3) gives "/a/".
    return entry.left(separator + 1);
}

}  // namespace kestrin::app
