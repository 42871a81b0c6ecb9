// SPDX-License-Identifier: MIT
#include "console/last_chance_handler.hpp"

#include <cstdio>
#include <string_view>

namespace console {
namespace {

// One write per character; a write that fails is lost without notice.
void Report(std::string_view text) noexcept {
  for (const char c : text) {
    if (c != '\r') (void)std::fputc(c, stderr);
  }
}

}  // namespace

void Last_Chance_Handler(const Occurrence& occurrence) noexcept {
  Report("\nraised ");
  Report(Full_Name(occurrence.Kind()));
  if (!occurrence.Message().empty()) {
    Report(" : ");
    Report(occurrence.Message());
  }
  Report("\n");
}

}  // namespace console
