// SPDX-License-Identifier: MIT
// The state kept for each of the three standard streams, and their set-up.
#pragma once

#include <cstddef>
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
  // An input stream that is a regular file, in which an FF ends a page.
  bool Is_Regular_File = false;
  // An input stream that told its position at the set-up, as a regular
  // file, a block device or /dev/null does and a pipe or a terminal does
  // not: it is set back onto characters already read, and the close hands
  // its position to the next reader.
  bool Has_Position = false;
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

// Standard input's buffer, the same size on every kind of stream. What a
// pipe or a terminal has handed into it stays unread by the next reader.
inline constexpr std::size_t Input_Buffer_Size = 4096;

// Opens `file` on `stream` in `mode` with fresh counters. An input file is
// asked whether it is a regular file and whether it can tell its position;
// a question that fails takes it for neither, as a stream of the C
// library's own in memory, which has no descriptor, is.
void Bind(Console_File& file, std::FILE* stream, File_Mode mode);

// Binds standard output and standard error, makes both unbuffered and enters
// them in the list of open files. It also makes a write to a pipe whose
// reader has gone, or beyond the file-size limit, fail like any other write
// (Device_Error with the system's reason) instead of ending the process by
// SIGPIPE or SIGXFSZ. Asks nothing of standard input.
void Set_Up_Output();

// Gives standard input its buffer, binds it and enters it in the list of
// open files; before its first read. A question of Bind that fails for
// another reason than that the stream cannot seek raises Device_Error,
// naming Set_Up, with the system's reason, before the file enters the list,
// so that the close has no position to hand over.
void Set_Up_Input();

// Raise Status_Error for a file that is not open and Mode_Error for one used
// against its direction.
void Check_Readable(const Console_File& file);
void Check_Writable(const Console_File& file);

}  // namespace console
