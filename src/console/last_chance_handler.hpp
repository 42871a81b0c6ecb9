// SPDX-License-Identifier: MIT
// The report of an error that no handler took.
#pragma once

#include "console/errors.hpp"

namespace console {

// Writes an empty line and "raised <full name> : <message>" to standard
// error in one write: no " : " for an empty message, CRs left out. A failed
// write is not reported, and may cut the text short but never holes it.
// Uses no heap, so that an exhausted heap is reported like any other error.
// The process entry calls it once, after the end-of-run close, and then ends
// the process with exit status 1.
void Last_Chance_Handler(const Occurrence& occurrence) noexcept;

}  // namespace console
