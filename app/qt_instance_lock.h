// The single-instance lock of the Qt window: a lock file "kestrin.lock" in the user's runtime
// folder. A lock left behind by a copy that crashed is recognised by its process and taken over.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "desk/instance_lock.h"

namespace kestrin::app {

class QtInstanceLock final : public desk::InstanceLock {
public:
    // Takes the lock in `folder`; without such a folder no lock can be had.
    explicit QtInstanceLock(const QString& folder);
    Status status() const override { return status_; }

private:
    Status status_ = Status::unavailable;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace kestrin::app
