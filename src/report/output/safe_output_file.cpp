#include "report/output/safe_output_file.h"

namespace korvane {

bool WriteWholeFileSafely(const std::string& path, const std::string& bytes, std::string& reason) {
  SafeOutputFile file;
  return file.Open(path, reason) && file.Write(bytes.data(), bytes.size(), reason) && file.Commit(reason);
}

}  // namespace korvane
