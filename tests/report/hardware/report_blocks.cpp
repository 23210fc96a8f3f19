/*
 * Parses a section's text into records that tests can query by label. SplitIntoRecords walks the
 * lines once, keeping a pointer to the record or headed block being filled, and stores each field
 * through Add so that repeated labels stay distinct.
 */
#include "report/hardware/report_blocks.h"

#include "fakes/test_support.h"

namespace korvane::testing {
namespace {

// Without the check for empty, a blank line would count as dashes.
bool IsDashes(const std::string& line) { return !line.empty() && line.find_first_not_of('-') == std::string::npos; }

}  // namespace

std::optional<std::string> ReportBlock::Get(std::string_view label) const {
  for (const auto& [name, value] : fields) {
    if (name == label) return value;
  }
  return std::nullopt;
}

// The pointer refers into `blocks`, so it is valid only while that vector is unchanged.
const ReportBlock* ReportBlock::Block(std::string_view title) const {
  for (const ReportBlock& block : blocks) {
    if (block.heading == title) return &block;
  }
  return nullptr;
}

void ReportBlock::Add(const std::string& label, const std::string& value) {
  std::string name = label;
  for (int n = 2; Get(name); ++n) name = label + " (" + std::to_string(n) + ")";
  fields.emplace_back(name, value);
}

std::vector<ReportBlock> SplitIntoRecords(const std::string& text, std::string_view first_label) {
  std::vector<ReportBlock> records;
  // Growing a vector can move its elements, so this is reassigned at every emplace_back below.
  ReportBlock* block = nullptr;  // where the next line goes: a record or one of its blocks
  const std::vector<std::string> lines = SplitCrLf(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    if (i + 1 < lines.size() && IsDashes(lines[i + 1]) && !records.empty()) {
      block = &records.back().blocks.emplace_back();
      block->heading = line;
      ++i;
      continue;
    }
    // Only the first ": " splits, so a value may contain another.
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;  // "No … Info was found"
    const std::string label = line.substr(0, colon);
    if (label == first_label || records.empty()) block = &records.emplace_back();
    block->Add(label, line.substr(colon + 2));
  }
  return records;
}

}  // namespace korvane::testing
