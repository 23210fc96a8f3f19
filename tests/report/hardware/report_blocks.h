#pragma once
// The text of one hardware section split into its records: "Label: value"
// lines, and the blocks under a heading line with a dashed line below it
// ("L1 Cache Handle Info", "Physical Memory Array") that belong to the record
// before them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvane::testing {

struct ReportBlock {
  std::string heading;  // of a block under a record; empty for a record
  // In order; a label printed twice in one record is kept as "Label (2)".
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<ReportBlock> blocks;
  std::optional<std::string> Get(std::string_view label) const;
  const ReportBlock* Block(std::string_view title) const;
  void Add(const std::string& label, const std::string& value);
};

// `text` as the section wrote it (CR LF lines); each record begins with a
// line labelled `first_label`. Lines before the first such line start a
// record too (a section of one record).
std::vector<ReportBlock> SplitIntoRecords(const std::string& text, std::string_view first_label);

}  // namespace korvane::testing
