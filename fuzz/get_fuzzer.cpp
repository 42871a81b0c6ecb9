// SPDX-License-Identifier: MIT
// libFuzzer entry. The first byte chooses the stream: its lowest bit flags
// it a regular file (where FF ends a page), the next bit makes it one that
// cannot seek, as a pipe, rather than a memory stream. The bytes behind it
// are the whole input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "get_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool regular_file = (data[0] & 1) != 0;
  const bool unseekable = (data[0] & 2) != 0;
  const std::string_view input{reinterpret_cast<const char*>(data) + 1, size - 1};
  if (unseekable) {
    fuzz::Check_Get_Unseekable(input, regular_file);
  } else {
    fuzz::Check_Get_In_Memory(input, regular_file);
  }
  return 0;
}
