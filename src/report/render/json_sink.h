#pragma once
// The JSON document of a report: one member per section, fields as members,
// lists as arrays. Text-only layout (headings, rules, empty lines) is left out.

#include <ctime>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "report/report_model.h"

namespace korvane {

class JsonSink : public ReportSink {
 public:
  // The document's head: program, versions, the moment of the report and
  // whether identifying values were replaced.
  JsonSink(std::time_t created, bool redacted);

  void BeginSection(std::string_view title, std::string_view key) override;
  void EndSection() override;
  void Line(std::string_view form, std::span<const Field> fields) override;
  void Open(Group group, std::string_view key) override;
  void Close() override;
  void Heading(std::string_view, HeadingStyle) override {}
  void Blank() override {}
  void Rule(size_t) override {}

  // The document as text, indented, ending with a line feed.
  std::string Document() const;

 private:
  nlohmann::ordered_json& Current() { return *stack_.back(); }
  nlohmann::ordered_json& Member(const std::string& key);

  nlohmann::ordered_json doc_;
  std::vector<nlohmann::ordered_json*> stack_;
};

// The version of docs/report.schema.json the documents follow.
inline constexpr int kReportSchemaVersion = 1;

}  // namespace korvane
