// SPDX-License-Identifier: MIT
// The node allocation of a test build of the program: the heap holds only
// SORTLIST_TEST_NODES nodes, so that exhausted memory can be shown end to end.
#include <cstdlib>
#include <new>

#include "console/errors.hpp"
#include "dialogue/node.hpp"

namespace dialogue {

Node* New_Node() {
  static long available = [] {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing changes the environment.
    const char* setting = std::getenv("SORTLIST_TEST_NODES");
    return setting != nullptr ? std::strtol(setting, nullptr, 10) : 7L;
  }();
  if (available <= 0) throw console::Storage_Error("heap exhausted");
  --available;
  return new Node{};
}

}  // namespace dialogue
