#pragma once
// Share-safe reports: every value marked as identifying, and every value of
// a list that is identifying as a whole (the firmware's OEM strings), is
// replaced by one fixed marker; in every other text the machine's identity is
// removed by the rule of IdentityValues (identity_values.h). Lines, order and
// form stay as they are; only values change.

#include <string>
#include <vector>

#include "report/render/identity_values.h"
#include "report/report_model.h"

namespace korvane {

class RedactingSink : public ReportSink {
 public:
  RedactingSink(ReportSink& next, const IdentityValues& identity) : next_(next), identity_(identity) {}

  void BeginSection(std::string_view title, std::string_view key) override;
  void EndSection() override { next_.EndSection(); }
  void Line(std::string_view form, std::span<const Field> fields) override;
  void Open(Group group, std::string_view key) override;
  void Close() override;
  void Heading(std::string_view title, HeadingStyle style) override { next_.Heading(title, style); }
  void Blank() override { next_.Blank(); }
  void Rule(size_t dashes) override { next_.Rule(dashes); }

 private:
  ReportSink& next_;
  const IdentityValues& identity_;
  std::string section_;
  std::vector<bool> identifying_lists_;  // per open container: it is identifying as a whole
};

}  // namespace korvane
