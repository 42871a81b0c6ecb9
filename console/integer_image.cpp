#include "console/integer_image.hpp"

namespace console {

Integer_Field::Integer_Field(std::int32_t value, Field width) noexcept {
  // The magnitude in unsigned arithmetic, so that -2147483648 needs no
  // negation of a signed value.
  const bool negative = value < 0;
  std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value)
                                     : static_cast<std::uint32_t>(value);
  int position = Max_Field;
  do {
    buffer_[--position] = static_cast<char>('0' + magnitude % Default_Base);
    magnitude /= Default_Base;
  } while (magnitude != 0);
  if (negative) buffer_[--position] = '-';
  while (Max_Field - position < width) buffer_[--position] = ' ';
  start_ = position;
}

}  // namespace console
