// SPDX-License-Identifier: MIT
// Names of table rows as GoogleTest parameter names, so that one row can be
// chosen with --gtest_filter and repeated alone with --gtest_repeat.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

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

// The name generator of a table whose rows have a `name` phrase, for
// INSTANTIATE_TEST_SUITE_P. GoogleTest refuses two rows of one name.
struct Named_Row {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& info) const {
    return Row_Name(info.param.name);
  }
};

}  // namespace testing_support
