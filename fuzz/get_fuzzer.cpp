// libFuzzer entry. The lowest bit of the first byte chooses whether the
// memory stream is flagged a regular file (where FF ends a page); the bytes
// behind it are the whole input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "get_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool regular_file = (data[0] & 1) != 0;
  fuzz::Check_Get_In_Memory({reinterpret_cast<const char*>(data) + 1, size - 1}, regular_file);
  return 0;
}
