#pragma once
// The system half of the report file: create, write and close a file by the
// system's own calls. One implementation per system (report_file_posix.cpp,
// report_file_windows.cpp). On failure a call gives the system's reason.

#include <cstdint>
#include <string>

namespace korvane::report_file_native {

using Handle = intptr_t;
constexpr Handle kNoFile = -1;

// Creates or truncates the file; kNoFile on failure.
Handle Create(const std::string& path, std::string& reason);
// Writes every byte; false on failure.
bool WriteAll(Handle file, const char* data, size_t size, std::string& reason);
// Releases the file in every case; false when the system reports a failure.
bool Close(Handle file, std::string& reason);

}  // namespace korvane::report_file_native
