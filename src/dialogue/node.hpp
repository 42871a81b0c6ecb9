// SPDX-License-Identifier: MIT
// One element of the sorted list.
#pragma once

#include <cstdint>

namespace dialogue {

struct Node {
  std::int32_t Value = 0;
  Node* Next = nullptr;  // the following node, whose value is not smaller
  Node* Prev = nullptr;  // the preceding node
};

// A fresh node from the heap, both links null. Nodes are never released.
// Raises console::Storage_Error ("heap exhausted") when no memory is left.
Node* New_Node();

}  // namespace dialogue
