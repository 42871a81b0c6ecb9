// SPDX-License-Identifier: MIT
#include "console/errors.hpp"

#include <algorithm>

namespace console {

// Forms the text an exception carries: the occurrence first copies the message, cut to its limit,
// and the error then joins the kind's full name and that stored copy for what().
std::string_view Full_Name(Error_Kind kind) noexcept {
  switch (kind) {
    case Error_Kind::Data: return "CONSOLE.DATA_ERROR";
    case Error_Kind::End: return "CONSOLE.END_ERROR";
    case Error_Kind::Device: return "CONSOLE.DEVICE_ERROR";
    case Error_Kind::Status: return "CONSOLE.STATUS_ERROR";
    case Error_Kind::Mode: return "CONSOLE.MODE_ERROR";
    case Error_Kind::Constraint: return "CONSTRAINT_ERROR";
    case Error_Kind::Storage: return "STORAGE_ERROR";
    case Error_Kind::Program: return "PROGRAM_ERROR";
  }
  return "PROGRAM_ERROR";
}

Error::Error(Error_Kind kind, std::string_view message) noexcept
    : occurrence_(kind, message), what_{} {
  std::size_t length = 0;
  for (const std::string_view part :
       {Full_Name(kind), std::string_view(" : "), occurrence_.Message()}) {
    // what_ starts zeroed and is one character longer than this limit, so the text stays
    // terminated even at 20 + 3 + 200 = 223 characters.
    const std::size_t taken = std::min(part.size(), Max_What_Length - length);
    std::copy_n(part.data(), taken, what_ + length);
    length += taken;
  }
}

// A message of 300 characters keeps its first 200; a limit above 255 would no longer fit length_.
Occurrence::Occurrence(Error_Kind kind, std::string_view message) noexcept
    : kind_(kind),
      length_(static_cast<unsigned char>(std::min(message.size(), Max_Message_Length))),
      message_{} {
  std::copy_n(message.data(), length_, message_);
}

}  // namespace console
