// SPDX-License-Identifier: MIT
#include "console/last_chance_handler.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/close.hpp"

namespace console {
namespace {

// One write per character; a write that fails is lost without notice.
void Report(std::string_view text) noexcept {
  for (const char c : text) {
    if (c != '\r') (void)std::fputc(c, stderr);
  }
}

}  // namespace

// Recurses once at most: the close runs once per process, so the inner call
// finds it done and cannot fail again.
// NOLINTNEXTLINE(misc-no-recursion): bounded, as said above.
void Last_Chance_Handler(const Occurrence& occurrence) noexcept {
  try {
    Close_All_Files();
  } catch (const Error& close_failure) {
    // The close is over; its own failure is reported in place of this one.
    Last_Chance_Handler(close_failure.Occurrence());
  }
  Report("\nraised ");
  Report(Full_Name(occurrence.Kind()));
  if (!occurrence.Message().empty()) {
    Report(" : ");
    Report(occurrence.Message());
  }
  Report("\n");
  // NOLINTNEXTLINE(concurrency-mt-unsafe): the program has a single thread.
  std::exit(EXIT_FAILURE);
}

}  // namespace console
