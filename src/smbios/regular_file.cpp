/*
 * Opens files after a check of their kind, and measures and reads them through 64-bit positions.
 * Each read seeks to its own position first, so calls don't depend on where an earlier one left
 * the file.
 */
#include "smbios/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace korvane {
namespace {

constexpr size_t kReadChunk = 1024 * 1024;

bool Seek(std::FILE* file, uint64_t position) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<long long>(position), SEEK_SET) == 0;
#else
  return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
#endif
}

}  // namespace

void ThrowFileError(const std::string& what, const std::string& path, int error) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(error));
}

OwnedFile OpenRegularFile(const std::string& path, const std::string& what) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A failed status query or a missing path falls through to fopen, whose errno then gives the
  // reason. Symbolic links are judged by their target.
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw std::runtime_error(what + " " + path + ": not a file");
  }
  OwnedFile file(std::fopen(path.c_str(), "rb"));
  if (!file) ThrowFileError(what, path, errno);
  return file;
}

uint64_t FileSize(std::FILE* file, const std::string& path, const std::string& what) {
#ifdef _WIN32
  if (_fseeki64(file, 0, SEEK_END) != 0) ThrowFileError(what, path, errno);
  const long long size = _ftelli64(file);
#else
  if (fseeko(file, 0, SEEK_END) != 0) ThrowFileError(what, path, errno);
  const off_t size = ftello(file);
#endif
  if (size < 0) ThrowFileError(what, path, errno);
  return static_cast<uint64_t>(size);
}

// A failed seek gives 0, just like a read at the end of the file.
size_t ReadAt(std::FILE* file, uint64_t position, uint8_t* buffer, size_t count) {
  if (!Seek(file, position)) return 0;
  return std::fread(buffer, 1, count, file);
}

std::vector<uint8_t> ReadUpTo(std::FILE* file, uint64_t position, uint64_t count) {
  std::vector<uint8_t> bytes;
  if (!Seek(file, position)) return bytes;
  while (bytes.size() < count) {
    const size_t old_size = bytes.size();
    // A count of 2.5 MiB asks for 1, 1 and 0.5 MiB.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kReadChunk, count - old_size));
    bytes.resize(old_size + want);
    const size_t got = std::fread(bytes.data() + old_size, 1, want, file);
    bytes.resize(old_size + got);
    // A short read means end of file or a read error; callers tell them apart with ferror.
    if (got < want) break;
  }
  return bytes;
}

}  // namespace korvane
