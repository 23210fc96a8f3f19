#pragma once
// Small helpers shared by the tests: temporary folders, whole-file reads and a
// notifier that records what it was told.

#include <string>
#include <vector>

#include "report/report_context.h"

namespace korvane::testing {

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // A path inside the folder, joined with the system's own separator.
  std::string File(const std::string& name) const;

 private:
  std::string path_;
};

// Sets or removes a variable of this process's environment, for the C
// library's own readers too (TZ).
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);

// Local time is UTC while it lives; the earlier zone comes back after.
class ScopedUtcZone {
 public:
  ScopedUtcZone();
  ~ScopedUtcZone();
  ScopedUtcZone(const ScopedUtcZone&) = delete;
  ScopedUtcZone& operator=(const ScopedUtcZone&) = delete;

 private:
  bool had_ = false;
  std::string saved_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
// The file's lines split at CR LF (a last line without CR LF included).
std::vector<std::string> SplitCrLf(const std::string& text);

struct RecordingNotifier : ReportNotifier {
  std::vector<std::string> alerts;
  std::vector<std::string> remarks;
  void Alert(const std::string& text) override { alerts.push_back(text); }
  void Remark(const std::string& text) override { remarks.push_back(text); }
};

// Keeps the report code set and regional settings of a test apart from the
// others: sets plain values and restores the previous ones.
class ScopedReportEnvironment {
 public:
  explicit ScopedReportEnvironment(const std::string& code_set = "UTF-8");
  ~ScopedReportEnvironment();

 private:
  std::string saved_code_set_;
};

}  // namespace korvane::testing
