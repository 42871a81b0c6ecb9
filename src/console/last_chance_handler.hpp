// SPDX-License-Identifier: MIT
// The report of an error that no handler took, and the end of the process.
#pragma once

#include "console/errors.hpp"

namespace console {

// Runs the end-of-run close (unless it has run), writes an empty line and
// "raised <full name> : <message>" to standard error one character per write
// (no " : " for an empty message, CRs left out, failed writes ignored) and
// ends the process with exit status 1. Uses no heap.
[[noreturn]] void Last_Chance_Handler(const Occurrence& occurrence) noexcept;

}  // namespace console
