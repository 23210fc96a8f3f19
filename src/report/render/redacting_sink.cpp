#include "report/render/redacting_sink.h"

#include <array>
#include <stdexcept>

namespace korvane {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Where a folder name ends: a separator, the end, or a character that does
// not belong in a path (a blank, quotes, list and option separators).
bool EndsName(std::string_view text, size_t pos) {
  if (pos >= text.size()) return true;
  const char c = text[pos];
  return IsSeparator(c) || c == ' ' || c == '"' || c == '\'' || c == ':' || c == ';' || c == ',' || c == '=';
}

// Replaces every occurrence of `part` that `starts` accepts before it and
// that ends a name after it.
template <typename StartTest>
std::string ReplaceWhole(std::string_view text, std::string_view part, std::string_view replacement, StartTest starts) {
  if (part.empty()) return std::string(text);
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    if (at < from || !starts(at) || !EndsName(text, at + part.size())) continue;
    out.append(text.substr(from, at - from));
    out.append(replacement);
    from = at + part.size();
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace

RedactingSink::RedactingSink(ReportSink& next, std::string home, std::string user)
    : next_(next), home_(std::move(home)), user_(std::move(user)) {
  while (home_.size() > 1 && IsSeparator(home_.back())) home_.pop_back();
  if (home_.size() <= 1) home_.clear();  // "/" is no one's own folder
}

std::string RedactPaths(std::string_view text, std::string_view home, std::string_view user) {
  std::string out = ReplaceWhole(text, home, "~", [&](size_t at) { return at == 0 || !IsSeparator(text[at - 1]); });
  const std::string_view rest = out;
  return ReplaceWhole(rest, user, kRedactedMarker, [&](size_t at) { return at > 0 && IsSeparator(rest[at - 1]); });
}

void RedactingSink::Line(std::string_view form, std::span<const Field> fields) {
  constexpr size_t kMaxFields = 8;
  std::array<Field, kMaxFields> redacted;
  std::array<std::string, kMaxFields> texts;
  if (fields.size() > kMaxFields) throw std::invalid_argument("too many fields for one line");
  const size_t count = fields.size();
  for (size_t i = 0; i < count; ++i) {
    Field field = fields[i];
    if (field.marks & kIdentifying) {
      field.value = kRedactedMarker;
      field.shown = std::nullopt;
    } else if (const auto* text = std::get_if<std::string_view>(&field.value.get())) {
      texts[i] = RedactPaths(*text, home_, user_);
      field.value = std::string_view(texts[i]);
    } else if (const auto* raw = std::get_if<Bytes>(&field.value.get())) {
      texts[i] = RedactPaths(raw->data, home_, user_);
      field.value = Bytes{texts[i]};
    }
    redacted[i] = field;
  }
  next_.Line(form, std::span<const Field>(redacted.data(), count));
}

}  // namespace korvane
