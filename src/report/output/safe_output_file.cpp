/*
 * Writes a group of files in two rounds: all are prepared first, then each takes its target's
 * place. A failure in the first round thus changes no replaced target.
 */
#include "report/output/safe_output_file.h"

#include <memory>

#include "report/output/pending_output.h"

namespace korvane {

bool WriteFilesSafely(std::span<const OutputFile> files, std::string& reason, size_t* failed) {
  const auto pending = std::make_unique<PendingOutput[]>(files.size());
  const auto fail = [&](size_t i) {
    if (failed != nullptr) *failed = i;
    return false;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    if (!pending[i].Prepare(files[i].path, files[i].bytes, reason)) return fail(i);
  }
  // A single file has no earlier ones to take back, so its old content need not be kept.
  const bool undoable = files.size() > 1;
  for (size_t i = 0; i < files.size(); ++i) {
    if (pending[i].Place(undoable, reason)) continue;
    // Goes backwards from the file before the failed one: when i is 2, files 1 and 0 are undone.
    for (size_t j = i; j-- > 0;) pending[j].Undo();
    return fail(i);
  }
  for (size_t i = 0; i < files.size(); ++i) pending[i].Finish();
  return true;
}

bool WriteWholeFileSafely(const std::string& path, std::string_view bytes, std::string& reason) {
  const OutputFile file{path, bytes};
  return WriteFilesSafely(std::span<const OutputFile>(&file, 1), reason);
}

}  // namespace korvane
