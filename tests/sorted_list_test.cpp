// SPDX-License-Identifier: MIT
// The list's placements, its placement lines and its invariants after every
// step of building.
#include "dialogue/sorted_list.hpp"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "dialogue/node.hpp"
#include "end_to_end/example.hpp"
#include "expected_text.hpp"
#include "nothrow_allocation_limit.hpp"
#include "row_name.hpp"
#include "temporary_streams.hpp"

namespace {

using dialogue::Node;

// Builds the list from `values` as the dialogue does, checking the
// invariants after each step, and yields the head and the lines written.
class List_Builder {
 public:
  // Standard_Output has to be bound to this file before the first node is placed, as Lines reads
  // the placement lines back from it.
  List_Builder() {
    output_ = std::tmpfile();
    console::Bind(console::Standard_Output, output_, console::File_Mode::Out_File);
  }
  ~List_Builder() { (void)std::fclose(output_); }

  // A value joins the list in one of three ways: the first node is the list by itself, the second
  // goes through Link_Second, and later ones through Insert_Sorted. Both calls return the head,
  // which may be the new node, so head_ takes their result each time.
  Node* Build(const std::vector<std::int32_t>& values) {
    for (const auto value : values) {
      Node* node = dialogue::New_Node();
      nodes_.push_back(node);
      node->Value = value;
      if (head_ == nullptr) {
        head_ = node;
      } else if (head_->Next == nullptr && head_->Prev == nullptr) {
        head_ = dialogue::Link_Second(head_, node);
      } else {
        head_ = dialogue::Insert_Sorted(head_, node);
      }
      Check_Invariants();
    }
    return head_;
  }

  std::string Lines() const { return testing_support::Contents(output_); }

  // The nodes in list order. The walk stops one node beyond the number
  // taken, so that links that run in a circle show as a chain too long.
  std::vector<const Node*> Chain() const {
    std::vector<const Node*> chain;
    // The size is tested before each push: three nodes linked in a circle give a chain of four,
    // which Check_Invariants tells from the three taken.
    for (const Node* n = head_; n != nullptr && chain.size() <= nodes_.size(); n = n->Next) {
      chain.push_back(n);
    }
    return chain;
  }

  // Steps count from 0 in the order of the input, and `step` must be below the number of values
  // built.
  const Node* Node_Of_Step(std::size_t step) const { return nodes_[step]; }

 private:
  void Check_Invariants() const {
    const auto chain = Chain();
    // A mismatch must stop the check here: nodes_ holds at least one node by now, so equal sizes
    // also mean that front() and back() have an element to give.
    ASSERT_EQ(chain.size(), nodes_.size());
    EXPECT_EQ(chain.front()->Prev, nullptr);
    EXPECT_EQ(chain.back()->Next, nullptr);
    for (std::size_t i = 1; i < chain.size(); ++i) {
      EXPECT_LE(chain[i - 1]->Value, chain[i]->Value);
      EXPECT_EQ(chain[i]->Prev, chain[i - 1]);
    }
    // Every node taken stands in the chain exactly once.
    for (const Node* node : nodes_) EXPECT_EQ(std::count(chain.begin(), chain.end(), node), 1);
  }

  std::FILE* output_;
  Node* head_ = nullptr;
  std::vector<Node*> nodes_;
};

std::vector<std::int32_t> Values(const std::vector<const Node*>& chain) {
  std::vector<std::int32_t> values;
  values.reserve(chain.size());
  for (const Node* n : chain) values.push_back(n->Value);
  return values;
}

std::string Placements(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// The values of an example's input.
std::vector<std::int32_t> Values_Of(const std::string& input) {
  std::vector<std::int32_t> values;
  // For `3 1` the words start at 0 and 2. The last word has no separator behind it, so `end` is
  // npos: substr then takes the rest of the text, and the next search finds nothing and ends the
  // loop.
  for (auto at = input.find_first_not_of(" \n"); at != std::string::npos;) {
    const auto end = input.find_first_of(" \n", at);
    values.push_back(static_cast<std::int32_t>(std::stol(input.substr(at, end - at))));
    at = input.find_first_not_of(" \n", end);
  }
  return values;
}

// The placement lines of an example's dialogue, each held on its line of
// the dialogue's file.
testing_support::Expected_Text Placements_In(const testing_support::Expected_Text& dialogue) {
  const std::string& text = dialogue;
  testing_support::Expected_Text lines = "";
  for (auto at = text.find("putting "); at != std::string::npos; at = text.find("putting ", at)) {
    // One past the LF, so that each cut keeps its line end as the lines from Placements do. Each
    // placement line must therefore end in an LF.
    const auto end = text.find('\n', at) + 1;
    lines = lines + dialogue.Cut(at, end - at);
    at = end;
  }
  return lines;
}

struct Placement_Case {
  std::string name;
  std::vector<std::int32_t> input;
  testing_support::Expected_Text lines;
};

void PrintTo(const Placement_Case& c, std::ostream* out) {
  *out << testing::PrintToString(c.input);
}

// The first two values write no placement line, so seven values expect five lines and two values
// none. In the row for the ends of the range, -2147483648 and 2147483647 are linked first; 0 goes
// between them, the second 2147483647 goes before its equal at the tail and so also between, and
// the second -2147483648 goes before the head.
const Placement_Case Placement_Cases[] = {
    {"the example", Values_Of(end_to_end::Example_Input),
     Placements_In(end_to_end::Example_Dialogue)},
    {"values equal to the head and to the tail", Values_Of(end_to_end::Equal_Input),
     Placements_In(end_to_end::Equal_Dialogue)},
    {"ascending values",
     {1, 2, 3, 4, 5, 6, 7},
     Placements({"putting at end", "putting at end", "putting at end", "putting at end",
                 "putting at end"})},
    {"descending values",
     {7, 6, 5, 4, 3, 2, 1},
     Placements({"putting at front", "putting at front", "putting at front", "putting at front",
                 "putting at front"})},
    {"equal values",
     {4, 4, 4, 4, 4, 4, 4},
     Placements({"putting at front", "putting at front", "putting at front", "putting at front",
                 "putting at front"})},
    {"the ends of the range",
     {2147483647, -2147483648, 0, 2147483647, -2147483648},
     Placements({"putting somewhere between", "putting somewhere between", "putting at front"})},
    {"a value equal to the last", {1, 5, 5}, Placements({"putting somewhere between"})},
    {"a lower second value", {3, 1}, ""},
    {"an equal second value", {3, 3}, ""},
    {"a higher second value", {1, 3}, ""},
};

class Placements_Of : public testing::TestWithParam<Placement_Case> {};

TEST_P(Placements_Of, PlacesEachValueAndSaysWhere) {
  const Placement_Case& c = GetParam();
  List_Builder builder;
  builder.Build(c.input);
  auto sorted = c.input;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(Values(builder.Chain()), sorted);
  const std::string lines = builder.Lines();
  // The index of the first differing character, or the shorter length when one text begins the
  // other. `putting at end` against `putting at front` differs at 11, and the failure message asks
  // Where about that index.
  const auto differ = static_cast<std::size_t>(
      std::mismatch(lines.begin(), lines.end(), c.lines.Text().begin(), c.lines.Text().end())
          .first -
      lines.begin());
  EXPECT_EQ(lines, c.lines.Text())
      << "expected as " << To_String(c.lines.Where(differ)) << " holds";
}

INSTANTIATE_TEST_SUITE_P(Sorted_List, Placements_Of, testing::ValuesIn(Placement_Cases),
                         testing_support::Named_Row());

// Sorted values cannot show which of two equal nodes comes first, so the nodes are compared by
// address: the list 1, 1, 5, 5, 9 must hold steps 4, 0, 3, 1, 2.
TEST(Sorted_List, ANewValuePrecedesTheEqualValuesAlreadyThere) {
  List_Builder builder;
  builder.Build({1, 5, 9, 5, 1});
  // Steps: 1, 5, 9, then the second 5 and the second 1.
  const auto chain = builder.Chain();
  EXPECT_EQ(chain[0], builder.Node_Of_Step(4));
  EXPECT_EQ(chain[1], builder.Node_Of_Step(0));
  EXPECT_EQ(chain[2], builder.Node_Of_Step(3));
  EXPECT_EQ(chain[3], builder.Node_Of_Step(1));
  EXPECT_EQ(builder.Lines(),
            Placements({"putting at end", "putting somewhere between", "putting at front"}));
}

// The program's own node allocation, over an allocator that has no memory.
TEST(New_Node, ExhaustedMemoryIsAStorageError) {
  const testing_support::Nothrow_Allocation_Limit no_memory(0);
  try {
    const Node* node = dialogue::New_Node();
    ADD_FAILURE() << "a node at " << node;
  } catch (const console::Storage_Error& error) {
    EXPECT_EQ(error.Occurrence().Message(), "heap exhausted");
  }
}

// The table's row for an equal second value compares values only, and 3, 3 reads the same either
// way round; the address shows that the newer node leads.
TEST(Sorted_List, AnEqualSecondValueBecomesTheHead) {
  List_Builder builder;
  builder.Build({3, 3});
  EXPECT_EQ(builder.Chain().front(), builder.Node_Of_Step(1));
}

}  // namespace
