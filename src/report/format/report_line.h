#pragma once
// Building report lines. A line is held in the report's code set: program text
// (UTF-8) is converted when it is added, 8-bit firmware text (Bytes) is copied
// byte for byte. Control characters (C0 and DEL) in anything added are
// replaced by "?", so no value can end a line or hold a terminal sequence;
// LineBreak is the only way to put a line break into a line.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace korvane {

struct RegionalSettings;

// 8-bit text taken to be in the report's code set already (firmware strings,
// SMBIOS decoder texts). It reaches the file unchanged.
struct Bytes {
  std::string_view data;
};

class ReportLine {
 public:
  ReportLine() = default;
  ReportLine(std::string_view text) { *this << text; }                      // NOLINT: implicit on purpose
  ReportLine(const char* text) { *this << std::string_view(text); }         // NOLINT
  ReportLine(const std::string& text) { *this << std::string_view(text); }  // NOLINT

  ReportLine& operator<<(std::string_view text);
  ReportLine& operator<<(const char* text) { return *this << std::string_view(text); }
  ReportLine& operator<<(const std::string& text) { return *this << std::string_view(text); }
  ReportLine& operator<<(Bytes raw);
  ReportLine& operator<<(const ReportLine& other);
  // A deliberate CR LF inside the line (a text that spans several lines).
  ReportLine& LineBreak();

  // The line in the report's code set, without line end.
  const std::string& encoded() const { return encoded_; }

 private:
  std::string encoded_;
};

// An argument of a format template: a number, program text or 8-bit text.
class FormatArg {
 public:
  FormatArg(int v) : value_(static_cast<int64_t>(v)) {}                  // NOLINT
  FormatArg(long v) : value_(static_cast<int64_t>(v)) {}                 // NOLINT
  FormatArg(long long v) : value_(static_cast<int64_t>(v)) {}            // NOLINT
  FormatArg(unsigned v) : value_(static_cast<uint64_t>(v)) {}            // NOLINT
  FormatArg(unsigned long v) : value_(static_cast<uint64_t>(v)) {}       // NOLINT
  FormatArg(unsigned long long v) : value_(static_cast<uint64_t>(v)) {}  // NOLINT
  FormatArg(double v) : value_(v) {}                                     // NOLINT
  FormatArg(std::string_view v) : value_(v) {}                           // NOLINT
  FormatArg(const char* v) : value_(std::string_view(v)) {}              // NOLINT
  FormatArg(const std::string& v) : value_(std::string_view(v)) {}       // NOLINT
  FormatArg(Bytes v) : value_(v) {}                                      // NOLINT

  using Value = std::variant<int64_t, uint64_t, double, std::string_view, Bytes>;
  const Value& value() const { return value_; }

 private:
  Value value_;
};

// Fills a format template:
//   %d decimal, %u unsigned decimal, %x upper-case hexadecimal, %s text,
//   %n real number with the user's separators (two decimals by default),
//   %% a percent sign; each with optional "-", width and ".precision"
//   (minimum digits for %d/%u/%x, maximum characters for %s, decimals for %n).
// A template that does not match its arguments throws std::invalid_argument;
// so does a real number (%n, %f) without the regional settings.
ReportLine Format(std::string_view tmpl, std::span<const FormatArg> args);
ReportLine Format(std::string_view tmpl, std::span<const FormatArg> args, const RegionalSettings& regional);
inline ReportLine Format(std::string_view tmpl, std::initializer_list<FormatArg> args) {
  return Format(tmpl, std::span<const FormatArg>(args.begin(), args.size()));
}
inline ReportLine Format(std::string_view tmpl, std::initializer_list<FormatArg> args,
                         const RegionalSettings& regional) {
  return Format(tmpl, std::span<const FormatArg>(args.begin(), args.size()), regional);
}

// "True" or "False".
const char* BoolText(bool value);

}  // namespace korvane
