// SPDX-License-Identifier: MIT
#include "dialogue/sorted_list.hpp"

#include "console/text_output.hpp"

namespace dialogue {

Node* Link_Second(Node* head, Node* new_node) {
  if (head->Value >= new_node->Value) {
    head->Prev = new_node;
    new_node->Next = head;
    return new_node;
  }
  head->Next = new_node;
  new_node->Prev = head;
  return head;
}

// Each test below evaluates both of its conditions, hence `&` rather than `&&`.
Node* Insert_Sorted(Node* head, Node* new_node) {
  const auto value = new_node->Value;
  for (Node* cursor = head;; cursor = cursor->Next) {
    if ((cursor->Prev == nullptr) & (cursor->Value >= value)) {
      console::Put_Line("putting at front");
      cursor->Prev = new_node;
      new_node->Next = cursor;
      return new_node;
    }
    if ((cursor->Next == nullptr) & (cursor->Value <= value)) {
      console::Put_Line("putting at end");
      cursor->Next = new_node;
      new_node->Prev = cursor;
      return head;
    }
    // Reached only with a node after the cursor: the walk passes a node only
    // when its value is below the new one, so the tail ends it above.
    // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): the analyser cannot see that order.
    if ((cursor->Value < value) & (cursor->Next->Value >= value)) {
      console::Put_Line("putting somewhere between");
      new_node->Next = cursor->Next;
      cursor->Next->Prev = new_node;
      new_node->Prev = cursor;
      cursor->Next = new_node;
      return head;
    }
  }
}

}  // namespace dialogue
