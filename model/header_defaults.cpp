#include "model/store_operations.h"

namespace kestrin {

void ApplyHeaderDefaults(JwwHeader& header) { (void)header; }

}  // namespace kestrin
