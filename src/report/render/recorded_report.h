#pragma once
// A report held in memory as its writers described it, to be rendered after
// all of it is known: a redacted report gathers the machine's identifying
// values from every section first and removes them from every section after.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/report_model.h"

namespace korvane {

class RecordedReport : public ReportSink {
 public:
  void BeginSection(std::string_view title, std::string_view key) override;
  void EndSection() override;
  void Line(std::string_view form, std::span<const Field> fields) override;
  void Open(Group group, std::string_view key) override;
  void Close() override;
  void Heading(std::string_view title, HeadingStyle style) override;
  void Blank() override;
  void Rule(size_t dashes) override;

  // Describes the whole report again, in the same order, to another sink.
  void Replay(ReportSink& sink) const;
  // Calls `visit` for every field with the key of the section it is in.
  void ForEachField(const std::function<void(std::string_view section, const Field& field)>& visit) const;

 private:
  enum class Kind : uint8_t { kBeginSection, kEndSection, kLine, kOpen, kClose, kHeading, kBlank, kRule };

  // A field with its own copies of the texts it refers to.
  struct StoredField {
    JsonKey key = kUnnamed;     // names of the program's own, which outlive the report
    FieldValue::Variant value;  // the texts' views are replaced by `text` when read back
    std::string text;
    Unit unit = Unit::kNone;
    uint8_t marks = kPlain;
    std::optional<std::string> shown;

    Field View() const;
  };

  struct Event {
    Kind kind;
    std::string text;   // title, form or key
    std::string key;    // the section's key
    size_t number = 0;  // group, heading style or dashes
    std::vector<StoredField> fields;
  };

  std::vector<Event> events_;
};

}  // namespace korvane
