/*
 * Scans the text once, line by line, remembering only whether the latest header named the wanted
 * group. A group that appears twice contributes from both places, and a repeated key yields one
 * value per line.
 */
#include "platform/linux/support/key_file_linux.h"

#include "platform/linux/support/text_file_linux.h"

namespace korvane {

std::vector<std::string> KeyFileValues(std::string_view text, std::string_view group, std::string_view key,
                                       KeyFileOptions options) {
  std::vector<std::string> values;
  bool in_group = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = TrimBlanks(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      // A header that does not match, even one without its closing bracket, ends the group before
      // it.
      in_group = line.size() >= 2 && line.back() == ']' && line.substr(1, line.size() - 2) == group;
      continue;
    }
    if (!in_group) continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || TrimBlanks(line.substr(0, equals)) != key) continue;
    std::string value(TrimBlanks(line.substr(equals + 1)));
    // A trailing backslash joins the next line with one blank.
    while (options.backslash_continues_line && !value.empty() && value.back() == '\\' && pos < text.size()) {
      // With "a\" and then "  b", the backslash becomes a blank and the trimmed "b" follows,
      // giving "a b". The joined line is taken as value text even if it begins with "#" or "[".
      value.back() = ' ';
      end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      value += TrimBlanks(text.substr(pos, end - pos));
      pos = end + 1;
    }
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace korvane
