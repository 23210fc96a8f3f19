#pragma once
// Program text (UTF-8) on standard output and standard error. A Windows
// console shows bytes in its OEM code page, which garbles every path and
// message outside ASCII: there the text goes out as UTF-16 through
// WriteConsoleW. A file or pipe, and every other system, gets the bytes.
// One implementation per system (console_output_posix.cpp,
// console_output_windows.cpp).

namespace korvane {

// Puts std::cout and std::cerr on the console's own text call where they
// are consoles. UseBinaryStandardOutput gives standard output its bytes back.
void UseConsoleTextOutput();

}  // namespace korvane
