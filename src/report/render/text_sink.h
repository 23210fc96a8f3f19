#pragma once
// The text report: each line written to the report file at once, so a
// section that fails keeps the lines it wrote before the failure.

#include "report/output/report_file.h"
#include "report/report_model.h"

namespace korvane {

class TextSink : public ReportSink {
 public:
  explicit TextSink(ReportFile& out) : out_(out) {}

  void BeginSection(std::string_view title, std::string_view key) override;
  void EndSection() override {}
  void Line(std::string_view form, std::span<const Field> fields) override;
  void Open(Group, std::string_view) override {}
  void Close() override {}
  void Heading(std::string_view title, HeadingStyle style) override;
  void Blank() override;
  void Rule(size_t dashes) override;

 private:
  ReportFile& out_;
};

// The line a text report shows for `form` and its fields.
ReportLine TextLine(std::string_view form, std::span<const Field> fields);

}  // namespace korvane
