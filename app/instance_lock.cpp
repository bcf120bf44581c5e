#include "app/instance_lock.h"

#include <QDir>

namespace kestrin::app {

InstanceLock AcquireInstanceLock(const QString& folder) {
    InstanceLock result;
    if (folder.isEmpty() || !QDir(folder).exists()) return result;
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral("kestrin.lock")));
    // The lock is held for the program's whole life, so age never makes it stale; only a holder
    // that no longer runs does.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        result.status = InstanceLock::Status::acquired;
        result.lock = std::move(lock);
    } else if (lock->error() == QLockFile::LockFailedError) {
        result.status = InstanceLock::Status::heldByOther;
    }
    return result;
}

}  // namespace kestrin::app
