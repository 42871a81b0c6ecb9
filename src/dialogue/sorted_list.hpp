// SPDX-License-Identifier: MIT
// The list kept in ascending order while the values arrive.
#pragma once

#include "dialogue/node.hpp"

namespace dialogue {

// Joins the second node to the one-node list `head`, the second in front when
// the first is not smaller; yields the new head. Writes nothing.
Node* Link_Second(Node* head, Node* new_node);

// Places `new_node` in the list of two or more nodes at `head`, in front of
// the first node holding a value not below its own, and writes the placement
// line: "putting at front", "putting at end" or "putting somewhere between".
// Yields the new head.
Node* Insert_Sorted(Node* head, Node* new_node);

}  // namespace dialogue
