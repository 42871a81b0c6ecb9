// SPDX-License-Identifier: MIT
// Memory that runs out for a list node, in the two builds of the program
// with limited memory, and the same runs completed with a node more.
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/run_dialogue.hpp"
#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::Command;
using testing_support::Limited_Allocator_Program;
using testing_support::Limited_Heap_Program;
using testing_support::Run_Program;

// The number of values the dialogue reads, one node for each.
constexpr int Values = dialogue::Value_Count;

// Through a stand-in for the node allocation, and through the program's own
// over an allocator that fails; the heap holds `nodes` nodes.
struct Memory_Case {
  std::string name;
  std::string (*program)();
  int nodes;
  Ending ending;
  std::string how;
};

void PrintTo(const Memory_Case& c, std::ostream* out) { *out << c.name; }

// The values 1, 2, … up to the number the dialogue reads, on one line: each
// goes at the end of the list.
std::string Ascending_Values() {
  std::string text;
  for (int value = 1; value <= Values; ++value) {
    text += std::to_string(value) + (value < Values ? " " : "\n");
  }
  return text;
}

// The output of a run of Ascending_Values() whose heap holds `nodes` nodes,
// fewer than it needs. Each node is taken before its value's prompt, so the
// output stops in front of the prompt whose node was not there; the close
// ends the first prompt's line.
Expected_Text Ran_Out_After(int nodes) {
  if (nodes == 0) return Opening;
  if (nodes == 1) return Opening + First_Prompt + "\n";
  return Placed(std::vector<Expected_Text>(static_cast<std::size_t>(nodes - 2), End));
}

// Each limit run through both builds.
std::vector<Memory_Case> Through_Both_Builds(const std::vector<std::pair<int, Ending>>& limits) {
  std::vector<Memory_Case> cases;
  for (const auto& [name, program] : {std::pair{"LimitedHeap", &Limited_Heap_Program},
                                      std::pair{"LimitedAllocator", &Limited_Allocator_Program}}) {
    for (const auto& [nodes, ending] : limits) {
      std::string how = std::string(name) + " with SORTLIST_TEST_NODES=" + std::to_string(nodes) +
                        ", for dialogue::Value_Count " + std::to_string(Values) + " values";
      if (ending.input == Seven) {
        how +=
            ", on the example: tests/example/input.txt, whose dialogue is "
            "tests/example/dialogue.txt";
      }
      cases.push_back({std::string(name) + "_" + ending.name.text, program, nodes, ending, how});
    }
  }
  return cases;
}

// None, the first node alone, the two that the loop begins behind, and
// every node but the last: the allocation fails for each in turn, up to the
// last value's.
std::vector<Memory_Case> Too_Few_Nodes() {
  const std::string exhausted = Report("STORAGE_ERROR", "heap exhausted");
  std::vector<std::pair<int, Ending>> limits;
  for (const int nodes : std::set<int>{0, 1, 2, Values - 1}) {
    limits.push_back({nodes,
                      {std::to_string(nodes) + " nodes", Ascending_Values(), Ran_Out_After(nodes),
                       exhausted, 1}});
  }
  return Through_Both_Builds(limits);
}

// With one node more than the last of those, a node for each value, the
// same input completes, and so does the example.
std::vector<Memory_Case> A_Node_For_Each_Value() {
  const std::vector<Expected_Text> at_end(static_cast<std::size_t>(Values - 2), End);
  std::vector<long> list;
  for (long value = 1; value <= Values; ++value) list.push_back(value);
  return Through_Both_Builds({
      {Values, {"the same values", Ascending_Values(), Completed(at_end, list), "", 0}},
      {Values, {"the example", Seven, Example_Dialogue, "", 0}},
  });
}

void Expect_Run(const Memory_Case& c) {
  Expect_Ending(c.ending,
                Run_Program({.input = c.ending.input,
                             .environment = {"SORTLIST_TEST_NODES=" + std::to_string(c.nodes)}},
                            Command(c.program())),
                c.how);
}

class Exhausted_Memory : public testing::TestWithParam<Memory_Case> {};

TEST_P(Exhausted_Memory, ForANodeIsReported) { Expect_Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(End_To_End, Exhausted_Memory, testing::ValuesIn(Too_Few_Nodes()),
                         testing_support::Named_Row());

class Enough_Memory : public testing::TestWithParam<Memory_Case> {};

TEST_P(Enough_Memory, ForEveryNodeCompletesTheRun) { Expect_Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(End_To_End, Enough_Memory, testing::ValuesIn(A_Node_For_Each_Value()),
                         testing_support::Named_Row());

}  // namespace
