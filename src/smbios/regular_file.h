#pragma once
// Reading the files the SMBIOS library loads: dump files and images. Only
// regular files are read: a directory or a device such as /dev/zero is
// refused instead of read without end.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "smbios/owned_file.h"

namespace korvane {

// Opens `path` for reading. Throws std::runtime_error "<what> <path>: <reason>"
// when it cannot be opened or is not a regular file ("not a file").
OwnedFile OpenRegularFile(const std::string& path, const std::string& what);

// The size of an open file; throws like OpenRegularFile.
uint64_t FileSize(std::FILE* file, const std::string& path, const std::string& what);

// Reads up to `count` bytes at `position` (all there are when the file ends
// first), growing the buffer only as bytes arrive: a count far beyond the
// file allocates no more than the file holds.
std::vector<uint8_t> ReadUpTo(std::FILE* file, uint64_t position, uint64_t count);

// Reads up to `count` bytes at `position` into `buffer`; the number read.
size_t ReadAt(std::FILE* file, uint64_t position, uint8_t* buffer, size_t count);

[[noreturn]] void ThrowFileError(const std::string& what, const std::string& path, int error);

}  // namespace korvane
