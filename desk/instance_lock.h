// Window core (no toolkit): the lock that keeps a second copy of the program from starting while
// one runs. Each front-end takes it its own way (a lock file beside the user's runtime files, a
// named mutex on Windows); a lock left behind by a copy that crashed must not block the next.
#pragma once

namespace kestrin::desk {

class InstanceLock {
public:
    enum class Status {
        acquired,     // this copy is the only one; the lock is held until the object goes
        heldByOther,  // another copy runs
        unavailable,  // no lock could be made (no runtime folder)
    };
    virtual ~InstanceLock() = default;
    virtual Status status() const = 0;
};

}  // namespace kestrin::desk
