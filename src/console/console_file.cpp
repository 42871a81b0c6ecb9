// SPDX-License-Identifier: MIT
#include "console/console_file.hpp"

#include <cerrno>
#include <optional>

#include "console/errors.hpp"
#include "console/platform.hpp"
#include "console/stream_failure.hpp"

namespace console {

// Keeps the state of the three standard streams and links them through Next_Open into one list,
// which the end-of-run close walks. Set_Up fills each file by Bind before linking it. The checks
// test Is_Open first, so an unbound file raises Status_Error whatever its mode.
Console_File Standard_Input;
Console_File Standard_Output;
Console_File Standard_Error;
Console_File* Open_Files = nullptr;

namespace {

void Enter_Open_File(Console_File& file) {
  // Linking at the front reverses the order of the calls: after Set_Up the list runs error,
  // output, input.
  file.Next_Open = Open_Files;
  Open_Files = &file;
}

void Open(Console_File& file, std::FILE* stream, File_Mode mode) {
  file = Console_File{};
  file.Stream = stream;
  file.Mode = mode;
  file.Is_Open = true;
}

// Sets up standard input as Bind does, with each question checked: one that
// fails for another reason than that the stream cannot seek raises
// Device_Error with the system's reason.
void Ask_What_Standard_Input_Is() {
  errno = 0;
  const std::optional<bool> regular_file = platform::Is_Regular_File(stdin);
  if (!regular_file) Raise_Device_Error("Set_Up: status query failed", errno);
  Standard_Input.Is_Regular_File = *regular_file;
  errno = 0;
  switch (platform::Query_Position(stdin, *regular_file)) {
    case platform::Position::Told: Standard_Input.Has_Position = true; break;
    case platform::Position::Cannot_Seek: break;
    case platform::Position::Query_Failed:
      Raise_Device_Error("Set_Up: position query failed", errno);
  }
}

}  // namespace

void Bind(Console_File& file, std::FILE* stream, File_Mode mode) {
  Open(file, stream, mode);
  if (mode != File_Mode::In_File) return;
  file.Is_Regular_File = platform::Is_Regular_File(stream).value_or(false);
  file.Has_Position =
      platform::Query_Position(stream, file.Is_Regular_File) == platform::Position::Told;
}

void Set_Up_Output() {
  Bind(Standard_Error, stderr, File_Mode::Out_File);
  Bind(Standard_Output, stdout, File_Mode::Out_File);
  // Before a stream's first use, setting no buffer has nothing to fail on.
  (void)std::setvbuf(stdout, nullptr, _IONBF, 0);
  (void)std::setvbuf(stderr, nullptr, _IONBF, 0);
  // Before anything can fail, so that the report of a failure cannot end
  // the process by a signal.
  platform::Make_Writes_Fail_Without_Signals();
  Enter_Open_File(Standard_Output);
  Enter_Open_File(Standard_Error);
}

void Set_Up_Input() {
  // Before any other use of the stream, a buffer of its own cannot fail.
  static char buffer[Input_Buffer_Size];
  (void)std::setvbuf(stdin, buffer, _IOFBF, sizeof buffer);
  Open(Standard_Input, stdin, File_Mode::In_File);
  Ask_What_Standard_Input_Is();
  platform::Prepare_Input(stdin, Standard_Input.Is_Regular_File);
  platform::Set_Up_Interrupts();
  Enter_Open_File(Standard_Input);
}

void Check_Readable(const Console_File& file) {
  if (!file.Is_Open) throw Status_Error("console file not open");
  if (file.Mode != File_Mode::In_File) throw Mode_Error("console file not open for reading");
}

void Check_Writable(const Console_File& file) {
  if (!file.Is_Open) throw Status_Error("console file not open");
  if (file.Mode != File_Mode::Out_File) throw Mode_Error("console file not open for writing");
}

}  // namespace console
