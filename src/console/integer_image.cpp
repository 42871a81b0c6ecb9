// SPDX-License-Identifier: MIT
#include "console/integer_image.hpp"

#include <algorithm>
#include <new>

#include "console/errors.hpp"

namespace console {

Integer_Field::Integer_Field(std::int32_t value, Field width) {
  // The image goes at the end of the fixed buffer, which holds the longest,
  // 11 characters, with room to spare. The magnitude is taken in unsigned
  // arithmetic, so that -2147483648 needs no negation of a signed value.
  const bool negative = value < 0;
  std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  int position = Fixed_Field;
  do {
    fixed_[--position] = static_cast<char>('0' + magnitude % Default_Base);
    magnitude /= Default_Base;
  } while (magnitude != 0);
  if (negative) fixed_[--position] = '-';

  if (width <= Fixed_Field) {
    while (Fixed_Field - position < width) fixed_[--position] = ' ';
    text_ = {fixed_ + position, static_cast<std::size_t>(Fixed_Field - position)};
    return;
  }
  // Wider than the fixed buffer: blanks and then the image, in memory of its
  // own (the image is shorter than such a width).
  const auto length = static_cast<std::size_t>(width);
  const auto image_length = static_cast<std::size_t>(Fixed_Field - position);
  wide_.reset(new (std::nothrow) char[length]);
  if (wide_ == nullptr) throw Storage_Error("heap exhausted");
  std::fill_n(wide_.get(), length - image_length, ' ');
  std::copy_n(fixed_ + position, image_length, wide_.get() + (length - image_length));
  text_ = {wide_.get(), length};
}

}  // namespace console
