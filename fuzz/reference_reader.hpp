// SPDX-License-Identifier: MIT
// A second, deliberately plain reader of integers over a text in memory,
// written from the rules of Get and not from its code, so that the two can
// be held against each other. Slow and simple on purpose: the token is
// collected into a string, then checked and converted with numbers of any
// size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace reference {

// What one Get comes to.
struct Outcome {
  enum Kind { Value, Data_Error, End_Error } kind;
  std::int32_t value = 0;

  friend bool operator==(const Outcome&, const Outcome&) = default;
};

class Reader {
 public:
  // `page_ends`: FF ends a page, as in a regular file; otherwise it is an
  // ordinary character.
  Reader(std::string text, bool page_ends);

  // The outcome of one Get.
  Outcome Get();

  // The index in the text of the next unread character. A CR directly
  // followed by LF is read as that LF, and stays unread, both characters of
  // it, until it is taken.
  std::size_t Position() const { return position_; }

  // The text still unread, each CR LF as LF.
  std::string Rest();

 private:
  static constexpr int End = -1;

  bool At_CR_LF() const;
  int Look() const;  // the next character, or End; does not take it
  void Take();       // takes it, both characters of a CR LF
  std::string Collect();

  std::string text_;
  bool page_ends_;
  std::size_t position_ = 0;
};

}  // namespace reference
