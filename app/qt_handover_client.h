// The second copy's end of the handover: it hands the names it was started with to the copy that
// runs, over the local socket that copy listens on (HandoverAddress), and waits for the receipt
// a bounded time, never longer: the second copy ends then, whether they got through or not.
#pragma once

#include <QString>
#include <chrono>
#include <string>
#include <vector>

#include "desk/handover_message.h"

namespace kestrin::app {

// True when the running copy took every message. Tries again while the running copy is not
// listening yet (it may be starting), until `wait` is over.
bool HandOverToRunningCopy(const QString& runtimeFolder, const std::vector<std::string>& names,
                           std::chrono::milliseconds wait = desk::kHandoverWait);

}  // namespace kestrin::app
