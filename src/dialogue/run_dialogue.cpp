// SPDX-License-Identifier: MIT
#include "dialogue/run_dialogue.hpp"

#include "console/errors.hpp"
#include "console/integer_input.hpp"
#include "console/text_output.hpp"
#include "dialogue/sorted_list.hpp"

namespace dialogue {
namespace {

// The first two values are linked by Link_Second; the rest go one by one
// into the sorted list.
constexpr int Further_Values = Value_Count - 2;
static_assert(Value_Count >= 2, "the dialogue reads the first two values before the loop");

// The node is taken before the prompt, and filled before the list is touched.
Node* Read_Node(const char* prompt) {
  Node* const node = New_Node();
  console::Put(prompt);
  node->Value = console::Get();
  return node;
}

}  // namespace

Outcome Run_Dialogue() {
  try {
    console::Put_Line("The program is beginning.");
    console::Put_Line(
        "The user will need to insert 7 integers. As they enter numbers, a linked list will be "
        "created and then printed.");

    Node* head = Read_Node("Please insert the first value: ");
    head = Link_Second(head, Read_Node("Please insert the second value: "));
    console::Put_Line("The first two nodes are created. Adding the rest of the list.");

    for (int count = 0; count < Further_Values; ++count) {
      head = Insert_Sorted(head, Read_Node("You really need to insert an integer: "));
    }
    // Text glued to the last value, as in 7x or 7.5, is bad input as it is
    // behind any other value: the list would not be the one the user wrote.
    console::Check_Value_End();

    console::Put_Line("The completed list is being printed.");
    for (const Node* cursor = head; cursor != nullptr; cursor = cursor->Next) {
      console::Put(cursor->Value);
    }
    console::Put_Line("");
    console::Put_Line("The program is terminating normally.");
    return Outcome::Completed;
  } catch (const console::Data_Error&) {
    console::Put_Line("You did something silly.");
    console::Put_Line(
        "And because I can't seem to get exceptions to work right, YOU, user, are getting kicked "
        "out of my program.");
    console::Put_Line("The program is not terminating normally. It is terminating abnormally.");
    return Outcome::Cut_Short;
  }
}

}  // namespace dialogue
