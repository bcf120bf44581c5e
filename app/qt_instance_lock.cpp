#include "app/qt_instance_lock.h"

#include <QDir>

namespace kestrin::app {

QtInstanceLock::QtInstanceLock(const QString& folder) {
    if (folder.isEmpty() || !QDir(folder).exists()) return;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("kestrin.lock")));
    // The lock is held for the program's whole life, so age never makes it stale; only a holder
    // that no longer runs does.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        status_ = Status::acquired;
        lock_ = std::move(lock);
    } else if (lock->error() == QLockFile::LockFailedError) {
        status_ = Status::heldByOther;
    }
}

}  // namespace kestrin::app
