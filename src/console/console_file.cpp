// SPDX-License-Identifier: MIT
#include "console/console_file.hpp"

#include <cerrno>

#include "console/errors.hpp"
#include "console/platform.hpp"
#include "console/stream_failure.hpp"

namespace console {

Console_File Standard_Input;
Console_File Standard_Output;
Console_File Standard_Error;
Console_File* Open_Files = nullptr;

namespace {

void Enter_Open_File(Console_File& file) {
  file.Next_Open = Open_Files;
  Open_Files = &file;
}

}  // namespace

void Bind(Console_File& file, std::FILE* stream, File_Mode mode) {
  file = Console_File{};
  file.Stream = stream;
  file.Mode = mode;
  file.Is_Open = true;
  file.Is_Regular_File = platform::Is_Regular_File(stream);
  file.Is_Seekable_File = file.Is_Regular_File;
}

void Set_Up() {
  Bind(Standard_Error, stderr, File_Mode::Out_File);
  Bind(Standard_Input, stdin, File_Mode::In_File);
  Bind(Standard_Output, stdout, File_Mode::Out_File);
  platform::Prepare_Input(stdin, Standard_Input.Is_Regular_File);
  platform::Set_Up_Interrupts();
  // Before a stream's first use, setting no buffer has nothing to fail on.
  (void)std::setvbuf(stdout, nullptr, _IONBF, 0);
  (void)std::setvbuf(stderr, nullptr, _IONBF, 0);
  // Before anything can fail, so that the report of a failure cannot end
  // the process by a signal.
  platform::Make_Writes_Fail_Without_Signals();
  if (Standard_Input.Is_Seekable_File) {
    errno = 0;
    if (!platform::Tells_Position(stdin)) {
      Raise_Device_Error("Set_Up: position query failed", errno);
    }
  }
  Enter_Open_File(Standard_Input);
  Enter_Open_File(Standard_Output);
  Enter_Open_File(Standard_Error);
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
