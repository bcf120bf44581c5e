// The lock that keeps a second copy of the program from starting while one runs. It lives in the
// user's runtime folder; a lock left behind by a copy that crashed is recognised by its process
// and taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace kestrin::app {

struct InstanceLock {
    enum class Status {
        acquired,      // this copy is the only one; the lock is held until `lock` goes
        heldByOther,   // another copy runs: this one ends at once
        unavailable,   // no lock could be made (no runtime folder): the copy starts all the same
    };
    Status status = Status::unavailable;
    std::unique_ptr<QLockFile> lock;
};

// Takes the lock "kestrin.lock" in `folder`.
InstanceLock AcquireInstanceLock(const QString& folder);

}  // namespace kestrin::app
