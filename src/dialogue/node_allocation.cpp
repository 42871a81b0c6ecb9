// SPDX-License-Identifier: MIT
// The program's node allocation. A test build links its own in its place.
#include <new>

#include "console/errors.hpp"
#include "dialogue/node.hpp"

namespace dialogue {

Node* New_Node() {
  Node* const node = new (std::nothrow) Node{};
  if (node == nullptr) throw console::Storage_Error("heap exhausted");
  return node;
}

}  // namespace dialogue
