#pragma once
// The text report: each line goes to the report file as it is described.
// The file replaces its target only when the whole report is written, so a
// section that fails ends the export and leaves the old report (or none),
// not a part of the new one.

#include "platform/locale_info.h"
#include "report/output/report_file.h"
#include "report/report_model.h"

namespace korvane {

class TextSink : public ReportSink {
 public:
  // Real numbers take the separators of `regional`.
  TextSink(ReportFile& out, const RegionalSettings& regional) : out_(out), regional_(regional) {}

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
  const RegionalSettings& regional_;
};

// The line a text report shows for `form` and its fields.
ReportLine TextLine(std::string_view form, std::span<const Field> fields, const RegionalSettings& regional);

}  // namespace korvane
