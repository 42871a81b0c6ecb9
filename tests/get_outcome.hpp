// SPDX-License-Identifier: MIT
// What one call of Get comes to, and what it leaves unread, as the table
// tests compare them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/console_file.hpp"
#include "console/errors.hpp"
#include "console/integer_input.hpp"

namespace testing_support {

struct Outcome {
  enum Kind { Value, Data_Error, End_Error } kind;
  std::int32_t value = 0;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline std::string Describe(const Outcome& outcome) {
  switch (outcome.kind) {
    case Outcome::Value: return std::to_string(outcome.value);
    case Outcome::Data_Error: return "Data_Error";
    case Outcome::End_Error: return "End_Error";
  }
  return "?";
}

// One Get; any error kind other than the two of bad and ended input passes out.
inline Outcome Call_Get(console::Console_File& file) {
  try {
    return {Outcome::Value, console::Get(file)};
  } catch (const console::Data_Error&) {
    return {Outcome::Data_Error};
  } catch (const console::End_Error&) {
    return {Outcome::End_Error};
  }
}

// Everything still unread, read as Get reads it (a CR LF as LF).
inline std::string Unread(console::Console_File& file) {
  std::string rest;
  for (int c; (c = console::Read_Character(file)) != EOF;) rest += static_cast<char>(c);
  return rest;
}

}  // namespace testing_support
