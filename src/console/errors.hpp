// SPDX-License-Identifier: MIT
// The error kinds of the program and the occurrence that travels with each.
//
// Every kind is an exception type under the common base `Error`, itself a
// std::exception whose what() gives the kind's full name and the message, so
// that whatever catches or prints a std::exception shows both. The
// occurrence, message included, and that text live inside the exception
// object, so raising needs no heap of its own and still works when the heap
// is exhausted.
#pragma once

#include <cstddef>
#include <exception>
#include <string_view>

namespace console {

enum class Error_Kind : unsigned char {
  Data,        // input text that is not an acceptable integer
  End,         // input ended while a value is awaited
  Device,      // a standard stream failed
  Status,      // a console file used while not open
  Mode,        // a console file used against its direction
  Constraint,  // a bad count or width
  Storage,     // no heap memory
  Program,     // the end-of-run close could not end the last line
};

// The full name written in a failure report. The console services' own kinds
// are qualified by this namespace's name ("CONSOLE.END_ERROR"); the others
// stand alone ("STORAGE_ERROR").
std::string_view Full_Name(Error_Kind kind) noexcept;

// The length of the longest full name, "CONSOLE.DEVICE_ERROR".
inline constexpr std::size_t Max_Full_Name_Length = 20;

class Occurrence {
 public:
  static constexpr std::size_t Max_Message_Length = 200;

  // A message longer than Max_Message_Length is cut to its first characters.
  Occurrence(Error_Kind kind, std::string_view message) noexcept;

  Error_Kind Kind() const noexcept { return kind_; }
  std::string_view Message() const noexcept { return {message_, length_}; }

 private:
  Error_Kind kind_;
  unsigned char length_;
  char message_[Max_Message_Length];
};

class Error : public std::exception {
 public:
  const console::Occurrence& Occurrence() const noexcept { return occurrence_; }

  // "CONSOLE.END_ERROR : Get: end of input", as the failure report's line
  // gives the kind and the message.
  const char* what() const noexcept override { return what_; }

 protected:
  Error(Error_Kind kind, std::string_view message) noexcept;

 private:
  // The longest full name, " : " and the longest message.
  static constexpr std::size_t Max_What_Length =
      Max_Full_Name_Length + 3 + Occurrence::Max_Message_Length;

  console::Occurrence occurrence_;
  char what_[Max_What_Length + 1];
};

template <Error_Kind K>
class Error_Of_Kind final : public Error {
 public:
  explicit Error_Of_Kind(std::string_view message) noexcept : Error(K, message) {}
};

using Data_Error = Error_Of_Kind<Error_Kind::Data>;
using End_Error = Error_Of_Kind<Error_Kind::End>;
using Device_Error = Error_Of_Kind<Error_Kind::Device>;
using Status_Error = Error_Of_Kind<Error_Kind::Status>;
using Mode_Error = Error_Of_Kind<Error_Kind::Mode>;
using Constraint_Error = Error_Of_Kind<Error_Kind::Constraint>;
using Storage_Error = Error_Of_Kind<Error_Kind::Storage>;
using Program_Error = Error_Of_Kind<Error_Kind::Program>;

}  // namespace console
