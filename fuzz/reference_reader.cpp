// SPDX-License-Identifier: MIT
#include "reference_reader.hpp"

#include <string_view>
#include <utility>
#include <vector>

namespace reference {
namespace {

// A natural number of any size: base-2^32 limbs, least significant first,
// never with a zero limb on top (zero has no limbs at all).
using Natural = std::vector<std::uint32_t>;

void Multiply_Add(Natural& number, unsigned factor, unsigned addend) {
  std::uint64_t carry = addend;
  for (auto& limb : number) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) number.push_back(static_cast<std::uint32_t>(carry));
}

bool At_Most(const Natural& number, std::uint64_t limit) {
  return number.empty() || (number.size() == 1 && number[0] <= limit);
}

std::uint32_t Small_Value(const Natural& number) { return number.empty() ? 0 : number[0]; }

// The value of a digit of base 16 or below, or 99 for any other character.
unsigned Digit_Value(char c) {
  const std::string_view lower = "0123456789abcdef", upper = "0123456789ABCDEF";
  if (const auto at = lower.find(c); at != lower.npos) return static_cast<unsigned>(at);
  if (const auto at = upper.find(c); at != upper.npos) return static_cast<unsigned>(at);
  return 99;
}

// Reads a numeral of digits below `base` from `token` at `at`, each "_"
// standing between two digits, into `value`. False when no digit is there.
bool Numeral(const std::string& token, std::size_t& at, unsigned base, Natural& value) {
  const auto digit_at = [&](std::size_t i) {
    return i < token.size() && Digit_Value(token[i]) < base;
  };
  if (!digit_at(at)) return false;
  for (;;) {
    if (digit_at(at)) {
      Multiply_Add(value, base, Digit_Value(token[at]));
      at += 1;
    } else if (at < token.size() && token[at] == '_' && digit_at(at + 1)) {
      at += 1;
    } else {
      return true;
    }
  }
}

// The whole token as one integer literal:
//   [sign] numeral [mark based-numeral mark] [("E"|"e") ["+"] numeral]
Outcome Convert(const std::string& token) {
  const Outcome bad{Outcome::Data_Error};
  std::size_t at = 0;
  bool negative = false;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) {
    negative = token[at] == '-';
    at += 1;
  }
  Natural mantissa;
  if (!Numeral(token, at, 10, mantissa)) return bad;
  unsigned base = 10;
  if (at < token.size() && (token[at] == '#' || token[at] == ':')) {
    const char mark = token[at];
    at += 1;
    if (!At_Most(mantissa, 16) || At_Most(mantissa, 1)) return bad;
    base = Small_Value(mantissa);
    mantissa.clear();
    if (!Numeral(token, at, base, mantissa)) return bad;
    if (at == token.size() || token[at] != mark) return bad;
    at += 1;
  }
  Natural exponent;
  if (at < token.size() && (token[at] == 'E' || token[at] == 'e')) {
    at += 1;
    if (at < token.size() && token[at] == '+') at += 1;
    if (!Numeral(token, at, 10, exponent)) return bad;
  }
  if (at != token.size()) return bad;

  if (!mantissa.empty()) {
    // A mantissa of 1 or more times a base of 2 or more to the power of the
    // exponent is at least 2 to that power: beyond 64, no need to multiply.
    if (!At_Most(exponent, 64)) return bad;
    for (std::uint32_t power = 0; power < Small_Value(exponent); ++power) {
      Multiply_Add(mantissa, base, 0);
    }
  }
  if (!At_Most(mantissa, negative ? 2147483648u : 2147483647u)) return bad;
  const std::int64_t magnitude = Small_Value(mantissa);
  return {Outcome::Value, static_cast<std::int32_t>(negative ? -magnitude : magnitude)};
}

}  // namespace

Reader::Reader(std::string text, bool page_ends) : text_(std::move(text)), page_ends_(page_ends) {}

bool Reader::At_CR_LF() const {
  return position_ + 1 < text_.size() && text_[position_] == '\r' && text_[position_ + 1] == '\n';
}

int Reader::Look() const {
  if (At_CR_LF()) return '\n';
  if (position_ == text_.size()) return End;
  return static_cast<unsigned char>(text_[position_]);
}

void Reader::Take() { position_ += At_CR_LF() ? 2 : 1; }

Outcome Reader::Get() {
  for (;; Take()) {
    const int c = Look();
    if (c == End) return {Outcome::End_Error};
    const bool passed_over = c == ' ' || c == '\t' || c == '\n' || (c == '\f' && page_ends_);
    if (!passed_over) break;
  }
  return Convert(Collect());
}

// Steps of collecting: each takes the next character into the token while it
// fits; the first that does not stays unread.
std::string Reader::Collect() {
  std::string token;
  const auto take = [&](std::string_view fitting) {
    const int c = Look();
    if (c == End || fitting.find(static_cast<char>(c)) == fitting.npos) return false;
    token += static_cast<char>(c);
    Take();
    return true;
  };
  // Digits of the set, and a "_" right after one of them.
  const auto digits = [&](std::string_view set) {
    for (;;) {
      const bool after_digit = set.find(token.back()) != set.npos;
      if (!take(set) && !(after_digit && take("_"))) return;
    }
  };
  const std::string_view decimal = "0123456789";
  const std::string_view based = "0123456789ABCDEFabcdef";

  take("+-");
  if (!take(decimal)) return token;
  digits(decimal);
  if (take("#:")) {
    const char mark = token.back();
    digits(based);
    take(std::string_view(&mark, 1));
  }
  if (take("Ee")) {
    take("+-");
    digits(decimal);
  }
  return token;
}

std::string Reader::Rest() {
  std::string rest;
  for (int c; (c = Look()) != End; Take()) rest += static_cast<char>(c);
  return rest;
}

}  // namespace reference
