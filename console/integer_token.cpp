/*
 * Recognises an integer literal one character at a time and converts it to a 32-bit value. Take is
 * a state machine over phase_: it returns true when the character belongs to the token and false
 * at the first that does not, and a refused character changes no state. Errors that need not end
 * the token set malformed_, so the rest of it is still consumed. Value is meant for after the last
 * character; it rejects malformed or incomplete tokens, then scales the mantissa by the base
 * raised to the exponent.
 */
#include "console/integer_token.hpp"

namespace console {
namespace {

// Above the magnitude of every 32-bit value, so that any number beyond it
// can stand as it without changing a result. Exponents are saturated at the
// same bound: any base of 2 or more raised to it is out of range.
constexpr std::uint64_t Saturated = std::uint64_t{1} << 32;

int Decimal_Digit(int c) noexcept { return c >= '0' && c <= '9' ? c - '0' : -1; }

int Based_Digit(int c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void Integer_Token::Add_Digit(std::uint64_t& number, unsigned digit, unsigned base) noexcept {
  // Cannot overflow: number is at most 2^32 and base at most 16, so the result stays far below
  // 2^64 before it is capped.
  number = number * base + digit;
  if (number > Saturated) number = Saturated;
  after_digit_ = true;
}

bool Integer_Token::Take(int c) noexcept {
  switch (phase_) {
    case Phase::Start:
      if (c == '+' || c == '-') {
        negative_ = c == '-';
        phase_ = Phase::Sign;
        return true;
      }
      [[fallthrough]];
    case Phase::Sign:
      if (Decimal_Digit(c) < 0) return false;
      phase_ = Phase::Numeral;
      // The digit that opens the numeral has not been stored yet; the next case accumulates it.
      [[fallthrough]];
    case Phase::Numeral:
      if (const int digit = Decimal_Digit(c); digit >= 0) {
        Add_Digit(mantissa_, static_cast<unsigned>(digit), 10);
        return true;
      }
      if (c == '_') {
        // In "1__2" the second "_" is refused, and after_digit_ stays false, so Value yields
        // nothing.
        if (!after_digit_) return false;
        after_digit_ = false;
        return true;
      }
      if (c == '#' || c == ':') {
        // The numeral so far was the base; the based digits follow.
        if (!after_digit_ || mantissa_ < 2 || mantissa_ > 16) malformed_ = true;
        // A bad base is replaced by 16, which keeps the arithmetic bounded while the digits are
        // consumed.
        base_ = static_cast<unsigned>(mantissa_ < 2 || mantissa_ > 16 ? 16 : mantissa_);
        mantissa_ = 0;
        mark_ = static_cast<char>(c);
        after_digit_ = false;
        phase_ = Phase::Based;
        return true;
      }
      if (c == 'E' || c == 'e') {
        if (!after_digit_) malformed_ = true;
        after_digit_ = false;
        phase_ = Phase::Exponent_Mark;
        return true;
      }
      return false;
    case Phase::Based:
      // "E" is a digit here, so an exponent can only follow the closing mark: 16#E#E1 is 14 * 16 =
      // 224.
      if (const int digit = Based_Digit(c); digit >= 0) {
        if (static_cast<unsigned>(digit) >= base_) malformed_ = true;
        Add_Digit(mantissa_, static_cast<unsigned>(digit), base_);
        return true;
      }
      if (c == '_' && after_digit_) {
        after_digit_ = false;
        return true;
      }
      // The closing mark must equal the opening one; in "16#FF:" the ":" ends the token unclosed.
      if (c == mark_) {
        if (!after_digit_) malformed_ = true;  // no digits, or a trailing "_"
        phase_ = Phase::Closed;
        return true;
      }
      return false;
    case Phase::Closed:
      if (c != 'E' && c != 'e') return false;
      after_digit_ = false;
      phase_ = Phase::Exponent_Mark;
      return true;
    case Phase::Exponent_Mark:
      if (c == '+' || c == '-') {
        if (c == '-') malformed_ = true;
        phase_ = Phase::Exponent_Sign;
        return true;
      }
      [[fallthrough]];
    case Phase::Exponent_Sign:
      if (Decimal_Digit(c) < 0) return false;
      phase_ = Phase::Exponent;
      [[fallthrough]];
    case Phase::Exponent:
      if (const int digit = Decimal_Digit(c); digit >= 0) {
        Add_Digit(exponent_, static_cast<unsigned>(digit), 10);
        return true;
      }
      if (c == '_' && after_digit_) {
        after_digit_ = false;
        return true;
      }
      return false;
  }
  return false;
}

std::optional<std::int32_t> Integer_Token::Value() const noexcept {
  const bool complete = phase_ == Phase::Closed ||
                        ((phase_ == Phase::Numeral || phase_ == Phase::Exponent) && after_digit_);
  if (malformed_ || !complete) return std::nullopt;

  const std::uint64_t limit = negative_ ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  std::uint64_t magnitude = mantissa_;
  // Zero stays zero under any exponent; without this test 0E4294967296 would loop 2^32 times.
  if (magnitude != 0) {
    // Stops once the limit is passed, so a huge exponent costs at most 32 rounds and the product
    // cannot overflow.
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
