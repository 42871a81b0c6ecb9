// SPDX-License-Identifier: MIT
// The integer token: what Get collects and how it converts.
//
//   token    = [sign] numeral [based] [exponent]
//   numeral  = digit { ["_"] digit }
//   based    = mark based-digit { ["_"] based-digit } mark,  mark "#" or ":"
//   exponent = ("E" | "e") ["+"] numeral
//
// Collecting takes the longest plausible token, which may be more lenient
// than this form (a based digit not below the base, a trailing "_", an
// exponent with "-" or without digits); such a token has no value. The
// state is a few numbers, each saturated, whatever the token's length: any
// token converts exactly.
//
// The characters come from a source read in the manner of a scanner:
// `Look()` is the next character, or EOF, not yet taken; `Take()` takes it
// into the token and looks at the one behind it. Collecting takes each
// character where the grammar reads it and stops looking at the first one
// that does not fit, which it leaves untaken.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace console {

class Integer_Token {
 public:
  // Collects the token from `in`, which is left looking at the character
  // behind it.
  template <class Source>
  void Collect(Source& in);

  // The token's value, or nothing when it is not an integer literal or its
  // value lies outside the 32-bit range.
  std::optional<std::int32_t> Value() const noexcept;

 private:
  template <class Source>
  void Numeral(Source& in, unsigned accepted, unsigned base, std::uint64_t& number);
  template <class Source>
  void Based(Source& in);
  template <class Source>
  void Exponent(Source& in);

  bool literal_ = false;  // the token so far is an integer literal
  bool negative_ = false;
  unsigned base_ = 10;
  std::uint64_t mantissa_ = 0;
  std::uint64_t exponent_ = 0;
};

// Implementation, inline: Get collects every token through it.

namespace integer_token_detail {

// Above the magnitude of every 32-bit value, so that a number beyond it can
// stand as it without changing a result. Exponents are saturated at the same
// bound: any base of 2 or more raised to it is out of range.
inline constexpr std::uint64_t Saturated = std::uint64_t{1} << 32;

// 0 to 15 for a decimal or hexadecimal digit, 16 for any other character.
inline unsigned Digit_Value(int c) noexcept {
  if (const auto digit = static_cast<unsigned>(c - '0'); digit < 10) return digit;
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return 16;
}

}  // namespace integer_token_detail

//   token = [sign] numeral [based] [exponent]
template <class Source>
void Integer_Token::Collect(Source& in) {
  using integer_token_detail::Digit_Value;
  if (in.Look() == '+' || in.Look() == '-') {
    negative_ = in.Look() == '-';
    in.Take();
  }
  if (Digit_Value(in.Look()) >= 10) return;  // the token is a sign or nothing
  literal_ = true;
  Numeral(in, 10, 10, mantissa_);
  if (in.Look() == '#' || in.Look() == ':') Based(in);
  // Behind a based part without its closing mark stands no "E" or "e":
  // either would have been taken as a based digit.
  if (in.Look() == 'E' || in.Look() == 'e') Exponent(in);
}

//   numeral = digit { ["_"] digit }
// with the digits below `accepted`, accumulated in `base` into `number`.
// Inlined wherever it stands, so that a scanner's look-ahead and counters
// stay in registers through the loops that take most characters.
template <class Source>
[[gnu::always_inline]] inline void Integer_Token::Numeral(Source& in, unsigned accepted,
                                                          unsigned base, std::uint64_t& number) {
  using integer_token_detail::Digit_Value;
  using integer_token_detail::Saturated;
  // Leading zeros leave the number at 0: pass over them quickly.
  if (number == 0) {
    while (in.Look() == '0') in.Take();
  }
  for (;;) {
    for (unsigned digit; (digit = Digit_Value(in.Look())) < accepted; in.Take()) {
      if (digit >= base) literal_ = false;
      number = std::min(number * base + digit, Saturated);
    }
    if (in.Look() != '_') return;
    in.Take();
    if (Digit_Value(in.Look()) >= accepted) {
      literal_ = false;  // the "_" stands at the end
      return;
    }
  }
}

//   based = mark based-digit { ["_"] based-digit } mark
// The numeral before it was the base.
template <class Source>
void Integer_Token::Based(Source& in) {
  using integer_token_detail::Digit_Value;
  const int mark = in.Look();
  in.Take();
  if (mantissa_ < 2 || mantissa_ > 16) literal_ = false;
  base_ = literal_ ? static_cast<unsigned>(mantissa_) : 16;
  mantissa_ = 0;
  if (Digit_Value(in.Look()) < 16) {
    Numeral(in, 16, base_, mantissa_);
  } else {
    literal_ = false;
  }
  if (in.Look() == mark) {
    in.Take();
  } else {
    literal_ = false;
  }
}

//   exponent = ("E" | "e") ["+"] numeral
// Collected with a "-" too, and without digits; neither has a value.
template <class Source>
void Integer_Token::Exponent(Source& in) {
  using integer_token_detail::Digit_Value;
  in.Take();
  if (in.Look() == '+' || in.Look() == '-') {
    if (in.Look() == '-') literal_ = false;
    in.Take();
  }
  if (Digit_Value(in.Look()) < 10) {
    Numeral(in, 10, 10, exponent_);
  } else {
    literal_ = false;
  }
}

inline std::optional<std::int32_t> Integer_Token::Value() const noexcept {
  if (!literal_) return std::nullopt;
  const std::uint64_t limit = negative_ ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  std::uint64_t magnitude = mantissa_;
  if (magnitude != 0) {
    for (std::uint64_t power = 0; power < exponent_ && magnitude <= limit; ++power) {
      magnitude *= base_;
    }
  }
  if (magnitude > limit) return std::nullopt;
  // Negated in unsigned arithmetic: the magnitude 2^31 becomes -2147483648.
  return static_cast<std::int32_t>(negative_ ? 0u - static_cast<std::uint32_t>(magnitude)
                                             : static_cast<std::uint32_t>(magnitude));
}

}  // namespace console
