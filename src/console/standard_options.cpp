// SPDX-License-Identifier: MIT
#include "console/standard_options.hpp"

#include <string_view>

#include "console/platform.hpp"
#include "console/text_output.hpp"

// The version comes from the CMake project, which the man page and the
// package take it from too.
#ifndef SORTLIST_VERSION
#error "SORTLIST_VERSION must be defined by the build"
#endif

namespace console {
namespace {

// The usage text between its lines that name the program and its options,
// which differ between platforms.
constexpr std::string_view Description[] = {
    "",
    "Asks for seven integers on standard input, keeps them in a sorted doubly",
    "linked list while they arrive, says where each value after the second was",
    "put, and prints the list in ascending order on one line.",
    "",
    "Values are separated by blanks and line ends. Each is a signed 32-bit",
    "integer: decimal digits with an optional sign and _ between digits (-17,",
    "1_000); a based literal, also with an optional sign, whose base from 2 to",
    "16 is written in decimal and whose digits stand between # or : marks",
    "(16#FF#, 2#1010#, 016#FF#; -16#FF# is -255); either form with an exponent",
    "(2E3 is 2000, 2#1#E3 is 8), _ between its digits too (1E0_1 is 10).",
    "",
};

// The version macro is joined to the text before it at compile time, so it must expand to a string
// literal.
constexpr std::string_view Version[] = {
    "sortlist " SORTLIST_VERSION,
    "Copyright (c) 2026 the sortlist developers",
    "Licence MIT: you may use, copy, change and pass it on; there is no warranty.",
};

// Taking the array by reference lets N be deduced, so a table can grow without a count to keep in
// step. Entries carry no LF: Put_Line adds it, and "" gives a blank line.
template <std::size_t N>
void Put_Lines(const std::string_view (&lines)[N]) {
  for (const std::string_view line : lines) Put_Line(line);
}

// The whole argument must match, case included: "--helpx" and "-H" are no request for help.
bool Asks_For_Help(std::string_view argument) {
  for (const std::string_view option : platform::Help_Options) {
    if (argument == option) return true;
  }
  return false;
}

}  // namespace

bool Answer_Standard_Option(int argc, const char* const argv[]) {
  // argc counts the program's name too, so 2 means one argument. This test also keeps argv[1] from
  // being read when there is none, and turns away "--help --version", where argc is 3.
  if (argc != 2) return false;
  const std::string_view option = argv[1];
  if (Asks_For_Help(option)) {
    Put_Lines(platform::Usage_Synopsis);
    Put_Lines(Description);
    Put_Lines(platform::Usage_Options);
    Put_Line("");
    Put_Lines(platform::Where_The_Manual_Is);
  } else if (option == "--version") {
    Put_Lines(Version);
  } else {
    // Nothing has been written on this path, so the caller can go on as if no argument was given.
    return false;
  }
  return true;
}

}  // namespace console
