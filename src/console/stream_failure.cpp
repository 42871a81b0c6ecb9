// SPDX-License-Identifier: MIT
#include "console/stream_failure.hpp"

#include <algorithm>
#include <cstring>

#include "console/errors.hpp"

namespace console {

void Raise_Device_Error(std::string_view operation, int error_number) {
  // Holds no terminating NUL: `length` alone marks the end of the message.
  char message[Occurrence::Max_Message_Length];
  std::size_t length = 0;
  const auto append = [&](std::string_view text) {
    // Takes only what still fits, so `length` never passes the array's end; once the array is
    // full, later pieces add nothing.
    const std::size_t taken = std::min(text.size(), sizeof message - length);
    std::copy_n(text.data(), taken, message + length);
    length += taken;
  };
  append(operation);
  if (error_number != 0) {
    append(": ");
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has a single thread.
    append(std::strerror(error_number));
  }
  throw Device_Error({message, length});
}

}  // namespace console
