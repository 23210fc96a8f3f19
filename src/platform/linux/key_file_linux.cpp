/*
 * Collects the values of one key from the groups of a key file, in file order. Repeated keys and
 * repeated groups all contribute, so the choice between duplicates is left to the caller; no match
 * gives an empty vector.
 */
#include "platform/linux/key_file_linux.h"

namespace korvane {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> KeyFileValues(std::string_view text, std::string_view group, std::string_view key,
                                       KeyFileOptions options) {
  std::vector<std::string> values;
  bool in_group = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      // The group name must match exactly, including case and inner blanks. A malformed header
      // matches nothing and so also ends the group before it.
      in_group = line.size() >= 2 && line.back() == ']' && line.substr(1, line.size() - 2) == group;
      continue;
    }
    if (!in_group) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != key) continue;
    std::string value(Trim(line.substr(equals + 1)));
    // A trailing backslash joins the next line with one blank.
    while (options.backslash_continues_line && !value.empty() && value.back() == '\\' && pos < text.size()) {
      // With "a\" followed by "  b", the value becomes "a b". Joined lines are not checked for
      // comments or headers, and one that ends in a backslash continues the value again.
      value.back() = ' ';
      end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      value += Trim(text.substr(pos, end - pos));
      pos = end + 1;
    }
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace korvane
