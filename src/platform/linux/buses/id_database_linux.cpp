/*
 * Looks up hardware names in a tab-indented ID list held in memory as one text. The constructor
 * indexes just the top-level lines by key; Name jumps to one of them and scans the indented lines
 * below it, one level for each further key. LineAt cuts the lines and SplitLine parses them, both
 * as views into the text, so a name is copied only when it is returned.
 */
#include "platform/linux/buses/id_database_linux.h"

#include <cstdio>

#include "platform/linux/support/files_linux.h"

namespace korvane {
namespace {

struct IdLine {
  size_t depth = 0;  // leading tabs
  std::string_view key;
  std::string_view name;
};

// "<tabs>key  name": the key ends at the first two blanks.
std::optional<IdLine> SplitLine(std::string_view line) {
  IdLine parsed;
  while (parsed.depth < line.size() && line[parsed.depth] == '\t') ++parsed.depth;
  line.remove_prefix(parsed.depth);
  if (line.empty() || line.front() == '#') return std::nullopt;
  // A single blank stays in the key, so "1028 07a1  Name" splits into "1028 07a1" and "Name".
  const size_t gap = line.find("  ");
  if (gap == std::string_view::npos) return std::nullopt;
  parsed.key = line.substr(0, gap);
  parsed.name = line.substr(gap + 2);
  while (!parsed.name.empty() && (parsed.name.back() == '\r' || parsed.name.back() == ' '))
    parsed.name.remove_suffix(1);
  return parsed;
}

// Sets `next` to the start of the following line, or to the text's size after the last one, which
// ends the callers' loops.
std::string_view LineAt(std::string_view text, size_t at, size_t& next) {
  const size_t end = text.find('\n', at);
  next = end == std::string_view::npos ? text.size() : end + 1;
  return text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
}

}  // namespace

std::string HexKey(unsigned value, int digits) {
  // `digits` is a minimum width: 0x1f with 4 gives "001f", and a longer value is not cut to it.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*x", digits, value);
  return buffer;
}

std::optional<IdDatabase> IdDatabase::Load(std::span<const std::string> paths) {
  for (const std::string& path : paths) {
    if (std::optional<std::string> text = ReadWholeFile(path)) return IdDatabase(std::move(*text));
  }
  return std::nullopt;
}

IdDatabase::IdDatabase(std::string text) : text_(std::move(text)) {
  const std::string_view all(text_);
  for (size_t at = 0, next = 0; at < all.size(); at = next) {
    const std::string_view line = LineAt(all, at, next);
    if (line.empty() || line.front() == '\t' || line.front() == '#') continue;
    // Offsets stay valid when the object is moved, which views into the text might not. emplace
    // keeps the first line of a repeated key.
    if (const auto parsed = SplitLine(line)) top_.emplace(std::string(parsed->key), at);
  }
}

std::optional<std::string> IdDatabase::Name(std::initializer_list<std::string_view> keys) const {
  if (keys.size() == 0) return std::nullopt;
  const auto top = top_.find(std::string(*keys.begin()));
  if (top == top_.end()) return std::nullopt;
  const std::string_view text(text_);
  size_t next = 0;
  std::optional<IdLine> found = SplitLine(LineAt(text, top->second, next));
  size_t depth = 0;
  for (auto key = keys.begin() + 1; key != keys.end() && found; ++key) {
    ++depth;
    found.reset();
    // The entries one level down follow their parent until a line at its
    // level or above.
    for (size_t at = next; at < text.size();) {
      // `next` moves along with the scan, so after a match the following level starts right below
      // the matched line.
      const std::optional<IdLine> line = SplitLine(LineAt(text, at, next));
      at = next;
      if (!line) continue;
      // A shallower line closes the parent's block; going on would find the same key under another
      // vendor. Deeper lines are passed over.
      if (line->depth < depth) break;
      if (line->depth == depth && line->key == *key) {
        found = line;
        break;
      }
    }
  }
  if (!found || found->name.empty()) return std::nullopt;
  return std::string(found->name);
}

}  // namespace korvane
