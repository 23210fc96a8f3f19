#pragma once
// The objects of the JSON document that describe the report itself and the
// machine as a whole rather than one section: `virtualization`, `smbios`
// (where the hardware sections' table came from) and `collection` (who made
// the document, with which program, and what it told the user).

#include <string>
#include <vector>

#include "report/report_context.h"
#include "report/section_table.h"

namespace korvane {

// Where the SMBIOS table was read, as the caller knows it.
struct SmbiosOrigin {
  bool read = false;      // false: no chosen section reads the table
  std::string file_name;  // the dump file's name; empty for the live table
};

// The remarks and alerts shown to the user while the report was made, in
// order, each once; everything passes on to the user's own notifier.
class RemarkRecorder : public ReportNotifier {
 public:
  explicit RemarkRecorder(ReportNotifier& next) : next_(next) {}
  void Alert(const std::string& text) override;
  void Remark(const std::string& text) override;
  const std::vector<std::string>& Told() const { return told_; }

 private:
  void Record(const std::string& text);
  ReportNotifier& next_;
  std::vector<std::string> told_;
};

void WriteMachineModel(ReportContext& ctx, const SmbiosOrigin& origin,
                       const std::vector<const ReportSection*>& sections, const std::vector<std::string>& told);

}  // namespace korvane
