// SPDX-License-Identifier: MIT
// What the end-to-end tests of every theme share: the program's texts, the
// reports of its endings, how an ending is compared, and a table's rows run
// from a pipe and from a regular file.
//
// The same tests check a Windows build run under wine (tests/windows/run):
// there every LF the program writes is expected as CR LF, and the cases that
// only Linux can stage are skipped, each with its reason.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "end_to_end/example.hpp"
#include "expected_text.hpp"
#include "program_run.hpp"
#include "row_name.hpp"

namespace end_to_end {

// Why a Windows program under wine cannot meet a closed standard stream.
inline const std::string Closed_Under_Wine =
    "wine's own start-up may open a file in the place of a closed descriptor";

using testing_support::Expected_Text;

// The program's texts, each held on its line here, so that a failure where
// one differs names that line. Inline, so that each is initialised before
// the tables of any file that includes this header are built from it.
inline const Expected_Text Opening =
    "The program is beginning.\n"
    "The user will need to insert 7 integers. As they enter numbers, a linked list will be "
    "created and then printed.\n";
inline const Expected_Text First_Prompt = "Please insert the first value: ";
inline const Expected_Text Second_Prompt = "Please insert the second value: ";
inline const Expected_Text Adding =
    "The first two nodes are created. Adding the rest of the list.\n";
inline const Expected_Text Further_Prompt = "You really need to insert an integer: ";
inline const Expected_Text Printing = "The completed list is being printed.\n";
inline const Expected_Text Closing = "The program is terminating normally.\n";
inline const Expected_Text Silly =
    "You did something silly.\n"
    "And because I can't seem to get exceptions to work right, YOU, user, are getting kicked out "
    "of my program.\n"
    "The program is not terminating normally. It is terminating abnormally.\n";

inline const Expected_Text Front = "putting at front";
inline const Expected_Text End = "putting at end";
inline const Expected_Text Between = "putting somewhere between";

// The example's input, seven values on a line.
inline const std::string Seven = Example_Input;

// The output of a run without echo, up to the placement line of the last
// value given: the first two values, then one placement line for each later.
Expected_Text Placed(const std::vector<Expected_Text>& placements);

// The values, each right-aligned in a field of 11 characters: a text held
// in Fields, whose width is written there.
Expected_Text Fields(const std::vector<long>& values);

// The output of a run that reads seven values: the placements, then the list.
Expected_Text Completed(const std::vector<Expected_Text>& placements,
                        const std::vector<long>& list);

// A report on standard error, its empty line first.
std::string Report(const std::string& full_name, const std::string& message);

inline std::string Device_Error(const std::string& message) {
  return Report("CONSOLE.DEVICE_ERROR", message);
}

inline const std::string End_Of_Input = Report("CONSOLE.END_ERROR", "Get: end of input");

// strace, under which some tests run the program.
inline const std::string Strace = "/usr/bin/strace";

// Why strace cannot `what` here (trace, inject faults), as a run of a trivial
// program under it with `options` shows; empty when it can.
std::string Why_Strace_Cannot(const std::string& what, const std::vector<std::string>& options);

// The report on standard error: exactly, or for a Windows program with its
// LFs as CR LF and any reason for a failed operation.
void Expect_Report(const std::string& errors, const std::string& expected);

// What a run wrote, `actual`, against the expected text as `written` turns
// it (the platform's line ends by default). A failure stands at the file and
// line that hold the part of the expected text where the two first differ,
// and says `what` was compared and `how`, the run.
void Expect_Written(const std::string& what, const std::string& actual,
                    const Expected_Text& expected, const std::string& how = "",
                    std::string (*written)(const std::string&) = testing_support::As_Written);

// How a run ends: its input, both outputs and its exit status.
struct Ending {
  testing_support::Row_Phrase name;
  std::string input;
  Expected_Text output;
  Expected_Text errors;
  int exit_status;
};

// The run's outputs as the platform under test writes the ending's, its exit
// status, and no signal. A failure of an output stands where its expected
// text is held (Expect_Written) and names the ending's row; one of the
// status, at the row. Each says `how`, the run.
void Expect_Ending(const Ending& ending, const testing_support::Run_Result& result,
                   const std::string& how);

// A row of a table run with its input from one source, a pipe or a regular
// file; its name is the row's with the source's behind.
template <typename Row>
struct Sourced {
  Row row;
  testing_support::Input_From input_from;
  std::string name;
};

template <typename Row>
void PrintTo(const Sourced<Row>& run, std::ostream* out) {
  *out << run.name;
}

template <typename Row>
std::vector<Sourced<Row>> Through_A_Pipe_And_From_A_File(const std::vector<Row>& rows) {
  using testing_support::Input_From;
  using testing_support::Row_Name;
  std::vector<Sourced<Row>> runs;
  for (const auto& row : rows) {
    runs.push_back({row, Input_From::Pipe, Row_Name(row.name) + "_FromAPipe"});
    runs.push_back({row, Input_From::Regular_File, Row_Name(row.name) + "_FromAFile"});
  }
  return runs;
}

}  // namespace end_to_end
