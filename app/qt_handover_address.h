// Where the running window listens for a second copy's drawings: a local socket "kestrin.socket"
// in the user's runtime folder beside the lock "kestrin.lock"; on Windows, where local sockets
// are named pipes, a pipe named after that folder, so each user has one of their own.
#pragma once

#include <QString>

namespace kestrin::app {

QString HandoverAddress(const QString& runtimeFolder);

}  // namespace kestrin::app
