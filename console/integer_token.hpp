// The integer token, taken one character at a time.
//
// `Take` says whether a character continues the token, and so decides where
// the token ends; `Value` then converts what was taken. The state is a few
// counters whatever the token's length, and every value is saturated, so a
// token of any length converts exactly:
//
//   token    = [sign] numeral [based] [exponent]      (what `Take` collects)
//   numeral  = digit { ["_"] digit }
//   based    = mark based-digit { ["_"] based-digit } mark,  mark "#" or ":"
//   exponent = ("E" | "e") ["+"] numeral
//
// `Take` is more lenient than this form where the longest plausible token
// needs it (a based digit not below the base, a trailing "_", an exponent
// with "-" or without digits); `Value` rejects such tokens.
#pragma once

#include <cstdint>
#include <optional>

namespace console {

class Integer_Token {
 public:
  // Appends `c` to the token when it fits and says whether it did.
  bool Take(int c) noexcept;

  // The value of the token taken so far, or nothing when it is not an
  // integer literal or its value lies outside the 32-bit range.
  std::optional<std::int32_t> Value() const noexcept;

 private:
  enum class Phase : unsigned char {
    Start,          // nothing taken
    Sign,           // a sign alone
    Numeral,        // in the leading decimal numeral
    Based,          // after the opening base mark
    Closed,         // after the closing base mark
    Exponent_Mark,  // after "E"
    Exponent_Sign,  // after "E+" or "E-"
    Exponent,       // in the exponent's numeral
  };

  void Add_Digit(std::uint64_t& number, unsigned digit, unsigned base) noexcept;

  Phase phase_ = Phase::Start;
  bool negative_ = false;
  bool malformed_ = false;         // the token can no longer be a literal
  bool after_digit_ = false;       // the last character taken was a digit
  char mark_ = 0;                  // the opening base mark
  unsigned base_ = 10;
  std::uint64_t mantissa_ = 0;     // saturated at Saturated
  std::uint64_t exponent_ = 0;     // saturated at Saturated
};

}  // namespace console
