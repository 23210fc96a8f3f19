#pragma once
// Output files that never leave a partial result behind. A regular (or not
// yet existing) target is written to a temporary file in the same folder,
// flushed to the disk and renamed over the target only when complete; a
// failure, or an object dropped without Commit, removes the temporary file
// and leaves the old target as it was. A symbolic link at the target is not
// followed for that rename: the link's own entry is replaced. Targets that
// are not files (a device, a FIFO, a terminal) are written directly.
// One implementation per system (safe_output_file_posix.cpp,
// safe_output_file_windows.cpp). Failures give the system's reason.

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane {

class SafeOutputFile {
 public:
  SafeOutputFile() = default;
  ~SafeOutputFile() { Discard(); }
  SafeOutputFile(const SafeOutputFile&) = delete;
  SafeOutputFile& operator=(const SafeOutputFile&) = delete;

  // Prepares the target; false (with the reason) when it cannot be written:
  // a missing folder, a directory, a read-only file, no rights.
  bool Open(const std::string& path, std::string& reason);
  bool IsOpen() const { return handle_ != kNoHandle; }
  // False when the target is written directly (not a regular file).
  bool ReplacesFile() const { return !temp_path_.empty(); }

  bool Write(const char* data, size_t size, std::string& reason);
  // Flushes to the disk, closes and puts the file in place of the target.
  // On failure the temporary file is removed.
  bool Commit(std::string& reason);
  // Closes and removes the temporary file; the target stays untouched.
  void Discard();

 private:
  static constexpr intptr_t kNoHandle = -1;
  intptr_t handle_ = kNoHandle;
  std::string path_;
  std::string temp_path_;  // empty when the target is written directly
};

// Writes the bytes to the path through a SafeOutputFile.
bool WriteWholeFileSafely(const std::string& path, const std::string& bytes, std::string& reason);

// What a path names now, following symbolic links.
enum class PathKind { kMissing, kRegularFile, kDirectory, kOther };
PathKind KindOfPath(const std::string& path);

// True when both paths exist and name the same file (same device and file
// number; names are not compared).
bool IsSameExistingFile(const std::string& a, const std::string& b);

}  // namespace korvane
