/*
 * Reads single lines and numbers from small files through ReadWholeFile, and parses KEY=VALUE text
 * already in memory. Each line is trimmed, split at its first "=" and its value unquoted by
 * shell-like rules. TrimBlanks serves other sources too.
 */
#include "platform/linux/support/text_file_linux.h"

#include <charconv>

namespace korvane {

std::optional<std::string> ReadFileFirstLine(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  std::string_view line(*text);
  // Without a line break find gives npos and the whole text is the line. An empty file thus yields
  // an empty string, not nullopt.
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return std::string(line);
}

std::string ReadFirstLine(const std::string& path) { return ReadFileFirstLine(path).value_or(std::string()); }

std::optional<long long> ReadNumberFile(const std::string& path) {
  const std::optional<std::string> line = ReadFileFirstLine(path);
  if (!line) return std::nullopt;
  long long value = 0;
  const char* end = line->data() + line->size();
  auto [ptr, ec] = std::from_chars(line->data(), end, value);
  // Trailing text such as in "42 kB", an empty line and a number out of range are all refused.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// The result is a view into the caller's characters and must not outlive them. For " a b \n",
// first is 1 and last is 3, giving the three characters "a b".
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

namespace {

// The value after "=" as a shell reads it: one quoted string, or the bare
// text. Inside double quotes a backslash escapes only $ ` " and itself (any
// other keeps its backslash); single quotes escape nothing; in bare text a
// backslash takes the next character as it stands.
std::optional<std::string> UnquoteValue(std::string_view raw) {
  constexpr std::string_view kEscapedInDoubleQuotes = "$`\"\\";
  std::string value;
  if (raw.empty() || (raw.front() != '"' && raw.front() != '\'')) {
    for (size_t i = 0; i < raw.size(); ++i) {
      // A backslash at the very end has nothing to escape and is kept.
      if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
      value += raw[i];
    }
    return value;
  }
  const char quote = raw.front();
  for (size_t i = 1; i < raw.size(); ++i) {
    const char c = raw[i];
    // The closing quote must be the last character: "a b" in quotes is accepted, but text after
    // the closing quote makes the value malformed.
    if (c == quote) return i + 1 == raw.size() ? std::optional<std::string>(value) : std::nullopt;
    if (c == '\\' && quote == '"' && i + 1 < raw.size() &&
        kEscapedInDoubleQuotes.find(raw[i + 1]) != std::string_view::npos) {
      value += raw[++i];
      continue;
    }
    value += c;
  }
  return std::nullopt;  // no closing quote
}

}  // namespace

std::map<std::string, std::string> ParseKeyValueText(std::string_view text) {
  std::map<std::string, std::string> values;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    // Clearing the view after a last line without a line break is what ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    // A later line with the same key replaces the earlier value, unless its own value is
    // malformed. Blanks around "=" are not dropped: "A = b" stores " b" under "A ".
    if (auto value = UnquoteValue(line.substr(equals + 1))) values[std::string(line.substr(0, equals))] = *value;
  }
  return values;
}

}  // namespace korvane
