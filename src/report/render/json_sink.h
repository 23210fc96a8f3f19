#pragma once
// The JSON document of a report: one member per section, fields as members,
// lists as arrays. Text-only layout (headings, rules, empty lines) is left out.
// The document is written as the writers describe it, never held as a tree:
// it costs little more than the text report.

#include <ctime>
#include <string>
#include <vector>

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

  // The whole document, indented by two blanks, ending with a line feed.
  // Closes what is still open; nothing may be added afterwards.
  std::string Document();

 private:
  // An open object or array, and the member names an object has so far (as
  // places in out_), so that a name given twice is caught.
  struct Container {
    bool array = false;
    bool empty = true;
    std::vector<std::pair<size_t, size_t>> names;
  };

  // Begins the next member of the current object (a key) or element of the
  // current array (none), with its separator and indentation.
  void BeginItem(std::string_view key);
  void OpenContainer(bool array, std::string_view key);
  void CloseContainer();
  void WriteValue(const FieldValue& value);
  // A vendor's text (kVendorText) after its key: null where it is a
  // placeholder, and the text as stored under "<key>_raw".
  void WriteVendorText(std::string_view key, const FieldValue& value);

  std::string out_;
  std::vector<Container> stack_;
  size_t depth_ = 0;  // containers open in stack_ (kept for their name lists)
  std::string text_;  // a value's text made well-formed UTF-8, reused
  std::string raw_key_;
};

// The version of docs/report.schema.json the documents follow.
inline constexpr int kReportSchemaVersion = 2;

}  // namespace korvane
