// SPDX-License-Identifier: MIT
// The Device_Error of a stream operation that failed, with the system's
// reason for the failure.
#pragma once

#include <string_view>

namespace console {

// Raises Device_Error whose message is `operation`, ": " and the system's
// text for `error_number`, an errno value taken right after the failing call
// ("Put_Line: write failed: No space left on device"); `operation` alone when
// `error_number` is 0, as after a failure the system gave no reason for. The
// message is formed without the heap and cut to an occurrence's length.
[[noreturn]] void Raise_Device_Error(std::string_view operation, int error_number);

}  // namespace console
