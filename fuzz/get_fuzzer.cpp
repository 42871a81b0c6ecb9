// libFuzzer entry: the bytes are the whole input of a memory stream.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "get_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Check_Get_In_Memory({reinterpret_cast<const char*>(data), size});
  return 0;
}
