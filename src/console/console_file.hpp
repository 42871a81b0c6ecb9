// SPDX-License-Identifier: MIT
// The state kept for each of the three standard streams, and their set-up.
#pragma once

#include <cstdint>
#include <cstdio>

namespace console {

// Wide enough that no input a process can be fed makes a counter overflow.
using Count = std::int64_t;

enum class File_Mode : unsigned char { In_File, Out_File };

struct Console_File {
  std::FILE* Stream = nullptr;
  File_Mode Mode = File_Mode::In_File;
  bool Is_Open = false;
  bool Is_Regular_File = false;
  // The stream is a regular file, and so can be set back onto characters
  // already read, which the set-up makes sure of for standard input.
  // Whether another stream can is asked when it has characters to give back.
  bool Is_Seekable_File = false;
  // A lone CR read ahead of the character behind it, which then already
  // holds the stream's one place of push-back, on a stream that cannot be
  // set back onto the CR, a pipe or a terminal (see integer_input.cpp).
  bool Pending_CR = false;
  Count Page = 1;
  Count Line = 1;
  Count Col = 1;
  Count Line_Length = 0;  // 0: unbounded
  Count Page_Length = 0;  // 0: unbounded
  Console_File* Next_Open = nullptr;
};

extern Console_File Standard_Input;
extern Console_File Standard_Output;
extern Console_File Standard_Error;

// The front of the list of open files, or null once the list is empty.
extern Console_File* Open_Files;

// Opens `file` on `stream` in `mode` with fresh counters.
void Bind(Console_File& file, std::FILE* stream, File_Mode mode);

// Binds the three standard files, makes standard output and standard error
// unbuffered and enters the three in the list of open files. It also makes a
// write to a pipe whose reader has gone, or beyond the file-size limit, fail
// like any other write (Device_Error with the system's reason) instead of
// ending the process by SIGPIPE or SIGXFSZ. A regular file given as
// standard input must tell its position, as it is set back onto characters
// read and handed over to the next reader at the end of the run: when it
// cannot, Set_Up raises Device_Error with the system's reason, before
// anything is read and before the files enter the list, so that the close
// has nothing to hand over or end.
void Set_Up();

// Raise Status_Error for a file that is not open and Mode_Error for one used
// against its direction.
void Check_Readable(const Console_File& file);
void Check_Writable(const Console_File& file);

}  // namespace console
