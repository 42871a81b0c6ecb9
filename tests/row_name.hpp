// SPDX-License-Identifier: MIT
// Names of table rows as GoogleTest parameter names, so that one row can be
// chosen with --gtest_filter and repeated alone with --gtest_repeat.
#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

namespace testing_support {

// The phrase as an identifier: every word capitalised and the words joined,
// with everything but letters, digits and underscores left out. "bad text at
// the first prompt" becomes BadTextAtTheFirstPrompt, "Ctrl-Z after two values"
// CtrlZAfterTwoValues. A name already made stays as it is, so that a variant
// of a row can add to it: BadTextAtTheFirstPrompt_FromAPipe.
inline std::string Row_Name(std::string_view phrase) {
  std::string name;
  bool word_start = true;
  for (const char c : phrase) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '_') {
      name += c;
      word_start = true;
      continue;
    }
    if (std::isalnum(byte) == 0) {
      word_start = true;
      continue;
    }
    name += word_start ? static_cast<char>(std::toupper(byte)) : c;
    word_start = false;
  }
  return name;
}

// A number as a name, its sign spelt out: 5, Minus5.
inline std::string Number_Name(long long number) {
  return number < 0 ? "Minus" + std::to_string(number).substr(1) : std::to_string(number);
}

// The name of a table's row, the phrase that a reader sees, and where the row
// is written. The file and line are those of the code that gives the phrase,
// which in a table is the row itself, so that a failure of the row can name
// them. (A defaulted std::source_location member would not do: g++ 12 gives
// it the end of the whole table, and clang++ 14 has none with libstdc++.)
struct Row_Phrase {
  Row_Phrase(const char* phrase, const char* row_file = __builtin_FILE(),
             int row_line = __builtin_LINE())
      : text(phrase), file(row_file), line(row_line) {}
  Row_Phrase(std::string phrase, const char* row_file = __builtin_FILE(),
             int row_line = __builtin_LINE())
      : text(std::move(phrase)), file(row_file), line(row_line) {}

  operator std::string_view() const { return text; }

  std::string text;
  const char* file;
  int line;
};

inline std::ostream& operator<<(std::ostream& out, const Row_Phrase& phrase) {
  return out << phrase.text;
}

// For as long as it lives, every failure of the test also names the row's
// file, line and phrase: for a table whose checks stand in the test.
inline testing::ScopedTrace Trace_Row(const Row_Phrase& row) {
  return testing::ScopedTrace(row.file, row.line, row.text);
}

// The name generator of a table whose rows have a `name` phrase, for
// INSTANTIATE_TEST_SUITE_P. GoogleTest refuses two rows of one name.
struct Named_Row {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return Row_Name(info.param.name);
  }
};

}  // namespace testing_support
