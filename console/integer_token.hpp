// The integer token: what Get collects and how it converts.
//
//   token    = [sign] numeral [based] [exponent]
//   numeral  = digit { ["_"] digit }
//   based    = mark based-digit { ["_"] based-digit } mark,  mark "#" or ":"
//   exponent = ("E" | "e") ["+"] numeral
//
// Collecting takes the longest plausible token, which may be more lenient
// than this form (a based digit not below the base, a trailing "_", an
// exponent with "-" or without digits); such a token has no value. Each
// character is read with a caller's function, one at a time, so the same
// code serves a stream and a test's text. The state is a few numbers, each
// saturated, whatever the token's length: any token converts exactly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace console {

class Integer_Token {
 public:
  // Collects the token that begins with `c`, calling `next()` for each
  // character after one that was taken. Yields the first character that
  // does not fit (or EOF), which is not part of the token.
  template <class Next>
  int Collect(int c, Next&& next);

  // The token's value, or nothing when it is not an integer literal or its
  // value lies outside the 32-bit range.
  std::optional<std::int32_t> Value() const noexcept;

 private:
  template <class Next>
  int Numeral(int c, Next& next, unsigned accepted, unsigned base, std::uint64_t& number);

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

// The digits below `accepted`, starting with `c`, each "_" standing alone
// between two of them, accumulated in `base` into `number`.
template <class Next>
int Integer_Token::Numeral(int c, Next& next, unsigned accepted, unsigned base,
                           std::uint64_t& number) {
  using integer_token_detail::Digit_Value;
  using integer_token_detail::Saturated;
  // Leading zeros leave the number at 0: pass over them quickly.
  if (number == 0) {
    while (c == '0') c = next();
  }
  for (;;) {
    for (unsigned digit; (digit = Digit_Value(c)) < accepted; c = next()) {
      if (digit >= base) literal_ = false;
      number = std::min(number * base + digit, Saturated);
    }
    if (c != '_') return c;
    c = next();
    if (Digit_Value(c) >= accepted) {
      literal_ = false;  // the "_" stands at the end
      return c;
    }
  }
}

template <class Next>
int Integer_Token::Collect(int c, Next&& next) {
  using integer_token_detail::Digit_Value;
  if (c == '+' || c == '-') {
    negative_ = c == '-';
    c = next();
  }
  if (Digit_Value(c) >= 10) return c;  // the token is a sign or nothing
  literal_ = true;
  c = Numeral(c, next, 10, 10, mantissa_);

  if (c == '#' || c == ':') {
    // The numeral was the base; the based digits follow between two marks.
    const int mark = c;
    if (mantissa_ < 2 || mantissa_ > 16) literal_ = false;
    base_ = literal_ ? static_cast<unsigned>(mantissa_) : 16;
    mantissa_ = 0;
    c = next();
    if (Digit_Value(c) < 16) {
      c = Numeral(c, next, 16, base_, mantissa_);
    } else {
      literal_ = false;
    }
    if (c != mark) {
      // An "E" would have been taken as a based digit: the token ends here.
      literal_ = false;
      return c;
    }
    c = next();
  }

  if (c == 'E' || c == 'e') {
    c = next();
    if (c == '+' || c == '-') {
      if (c == '-') literal_ = false;
      c = next();
    }
    if (Digit_Value(c) < 10) {
      c = Numeral(c, next, 10, 10, exponent_);
    } else {
      literal_ = false;
    }
  }
  return c;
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
