#pragma once
// Output files that never leave a partial result behind. Each file is made
// whole in memory first and only then written: to a temporary file in its
// target's folder (on Linux an unnamed one, O_TMPFILE, where the file system
// offers it; else a short name ".korvane-<pid>-<n>.tmp", removed again when
// the program is stopped by TERM, INT or HUP), flushed to the disk and put
// in place of the target when complete. A failure leaves the old target as
// it was and no temporary file. A symbolic link at the target is never
// followed: the link's own entry is replaced, whatever it points to. Targets
// that are not files (a device, a FIFO, a terminal, or a link to one of the
// program's own descriptors such as /dev/stdout) are written directly.
// One implementation per system (safe_output_file_posix.cpp,
// safe_output_file_windows.cpp). Failures give the system's reason.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

enum class OutputKind {
  kReplaced,  // a file put in place of the target (or of the link there)
  kDirect,    // a device, FIFO or descriptor written as it is
};

// What writing to the path would do, checked without making any file; false
// (with the reason) when it cannot be written: a missing folder, a
// directory, a read-only file, no rights.
bool CheckOutputPath(const std::string& path, OutputKind& kind, std::string& reason);

struct OutputFile {
  std::string path;
  std::string_view bytes;
};

// Writes every file so that all of them take their places, or none: when one
// fails, the targets placed before it get their old content back (where the
// system can exchange two names atomically; Linux does) and the others were
// never touched. `failed` names the file whose reason is given.
bool WriteFilesSafely(std::span<const OutputFile> files, std::string& reason, size_t* failed = nullptr);

// The same for one file.
bool WriteWholeFileSafely(const std::string& path, std::string_view bytes, std::string& reason);

// What a path names now, following symbolic links.
enum class PathKind { kMissing, kRegularFile, kDirectory, kOther };
PathKind KindOfPath(const std::string& path);

// True when both paths exist and name the same file (same device and file
// number; names are not compared).
bool IsSameExistingFile(const std::string& a, const std::string& b);

}  // namespace korvane
