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
#include "program_run.hpp"
#include "row_name.hpp"

namespace end_to_end {

// Inline, so that each is initialised before the tables of any file that
// includes this header are built from it.
// Why a Windows program under wine cannot meet a closed standard stream.
inline const std::string Closed_Under_Wine =
    "wine's own start-up may open a file in the place of a closed descriptor";

inline const std::string Opening =
    "The program is beginning.\n"
    "The user will need to insert 7 integers. As they enter numbers, a linked list will be "
    "created and then printed.\n";
inline const std::string First_Prompt = "Please insert the first value: ";
inline const std::string Second_Prompt = "Please insert the second value: ";
inline const std::string Adding = "The first two nodes are created. Adding the rest of the list.\n";
inline const std::string Further_Prompt = "You really need to insert an integer: ";
inline const std::string Printing = "The completed list is being printed.\n";
inline const std::string Closing = "The program is terminating normally.\n";
inline const std::string Silly =
    "You did something silly.\n"
    "And because I can't seem to get exceptions to work right, YOU, user, are getting kicked out "
    "of my program.\n"
    "The program is not terminating normally. It is terminating abnormally.\n";

inline const std::string Front = "putting at front";
inline const std::string End = "putting at end";
inline const std::string Between = "putting somewhere between";

// The example's input, seven values on a line.
inline const std::string Seven = Example_Input;

// The output of a run without echo, up to the placement line of the last
// value given: the first two values, then one placement line for each later.
std::string Placed(const std::vector<std::string>& placements);

// The values, each right-aligned in a field of 11 characters.
std::string Fields(const std::vector<long>& values);

// The output of a run that reads seven values: the placements, then the list.
std::string Completed(const std::vector<std::string>& placements, const std::vector<long>& list);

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

// How a run ends: its input, both outputs and its exit status.
struct Ending {
  testing_support::Row_Phrase name;
  std::string input;
  std::string output;
  std::string errors;
  int exit_status;
};

// The run's outputs as the platform under test writes the ending's, its exit
// status, and no signal. A failure names the ending's row, its file and
// line, and `how`, the run.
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
