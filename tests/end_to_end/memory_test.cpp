// SPDX-License-Identifier: MIT
// Memory that runs out for a list node, in the two builds of the program
// with limited memory.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "end_to_end/common.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace {

using namespace end_to_end;
using testing_support::As_Written;
using testing_support::Command;
using testing_support::Limited_Allocator_Program;
using testing_support::Limited_Heap_Program;
using testing_support::Run_Program;
using testing_support::Run_Result;

// Through a stand-in for the node allocation, and through the program's own
// over an allocator that fails.
struct Memory_Case {
  std::string name;
  std::string (*program)();
  // Kept as text because it goes unchanged into both the environment variable and the test's name.
  std::string nodes;
  std::string output;
};

void PrintTo(const Memory_Case& c, std::ostream* out) { *out << c.name; }

std::vector<Memory_Case> Memory_Cases() {
  // Read_Node takes its node before it prompts, so the prompt for the node that fails is missing.
  // With 1 node the second prompt never appears, and the open line of the first is ended. With 4
  // nodes two values are placed behind the first two, and the output stops at a placement line,
  // already ended.
  const struct {
    std::string nodes;
    std::string output;
  } limits[] = {
      {"0", Opening},
      {"1", Opening + First_Prompt + "\n"},
      {"4", Placed({End, End})},
      {"6", Placed({End, End, End, End})},
  };
  std::vector<Memory_Case> cases;
  // Both programs must behave alike at each limit, which gives eight cases, such as
  // LimitedHeap_4Nodes.
  for (const auto& [name, program] : {std::pair{"LimitedHeap", &Limited_Heap_Program},
                                      std::pair{"LimitedAllocator", &Limited_Allocator_Program}}) {
    for (const auto& limit : limits) {
      cases.push_back(
          {std::string(name) + "_" + limit.nodes + "Nodes", program, limit.nodes, limit.output});
    }
  }
  return cases;
}

class Exhausted_Memory : public testing::TestWithParam<Memory_Case> {};

TEST_P(Exhausted_Memory, ForANodeIsReported) {
  const Memory_Case& c = GetParam();
  // The input holds all seven values at each limit, so a run cannot stop early for want of input.
  const Run_Result result =
      Run_Program({.input = "1 2 3 4 5 6 7\n", .environment = {"SORTLIST_TEST_NODES=" + c.nodes}},
                  Command(c.program()));
  EXPECT_EQ(result.output, As_Written(c.output));
  // Run_Dialogue catches only Data_Error, so this error passes out of it and the output has none
  // of the Silly lines.
  EXPECT_EQ(result.errors, As_Written(Report("STORAGE_ERROR", "heap exhausted")));
  EXPECT_EQ(result.exit_status, 1);
}

INSTANTIATE_TEST_SUITE_P(End_To_End, Exhausted_Memory, testing::ValuesIn(Memory_Cases()),
                         testing_support::Named_Row());

}  // namespace
