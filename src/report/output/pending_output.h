#pragma once
// One output file on its way to its place: the system half of
// WriteFilesSafely (safe_output_file_posix.cpp, safe_output_file_windows.cpp).

#include <cstdint>
#include <string>
#include <string_view>

#include "report/output/safe_output_file.h"

namespace korvane {

class PendingOutput {
 public:
  PendingOutput() = default;
  ~PendingOutput() { Finish(); }
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  // Writes the bytes, complete and flushed to the disk, where they can take
  // the target's place; a direct target is only checked (it is written by
  // Place). The bytes must stay alive until Finish.
  bool Prepare(const std::string& path, std::string_view bytes, std::string& reason);
  // Puts the file in place of the target, or writes the direct target. With
  // `undoable`, what the target held is kept until Finish, for Undo.
  bool Place(bool undoable, std::string& reason);
  // After Place: the target holds again what it held before.
  void Undo();
  // Closes and removes whatever is left over (a temporary file, the target's
  // old content); the target keeps what it holds now.
  void Finish();

 private:
  static constexpr intptr_t kNoHandle = -1;
  std::string path_;
  std::string_view bytes_;
  OutputKind kind_ = OutputKind::kReplaced;
  bool target_existed_ = false;
  intptr_t handle_ = kNoHandle;  // the written file, open until placed
  std::string temp_path_;        // its name while it has one
  std::string kept_path_;        // the target's old content after Place
  bool placed_ = false;
  int cleanup_slot_ = -1;       // POSIX: the name's place in the removal list of the signal handler
  int kept_cleanup_slot_ = -1;  // the same for kept_path_
};

}  // namespace korvane
