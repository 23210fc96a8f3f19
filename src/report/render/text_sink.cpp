/*
 * Turns each described line into a ReportLine and writes it to the report file at once. TextLine
 * has two ways to build it: a form without a percent sign is a label with the values appended by
 * Append, and any other form is a template filled by Format with the results of Argument. In both,
 * a field's shown form wins over its value.
 */
#include "report/render/text_sink.h"

#include <stdexcept>
#include <string>

namespace korvane {
namespace {

// A value as a template argument: booleans as "True"/"False", an unknown
// value as empty text, the shown form where there is one.
FormatArg Argument(const Field& field) {
  if (field.shown) return *field.shown;
  return std::visit(
      [](const auto& v) -> FormatArg {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          // The empty text still takes up an argument, so the fields after an unknown value keep
          // their places in the template.
          return std::string_view();
        } else if constexpr (std::is_same_v<T, bool>) {
          return BoolText(v);
        } else {
          return v;
        }
      },
      field.value.get());
}

void Append(ReportLine& line, const Field& field, const RegionalSettings& regional) {
  if (field.shown) {
    line << *field.shown;
    return;
  }
  std::visit(
      [&line, &regional](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, bool>) {
          line << BoolText(v);
        } else if constexpr (std::is_same_v<T, int64_t> || std::is_same_v<T, uint64_t>) {
          // Whole numbers are written as plain digits without regional separators; 1234567 stays
          // "1234567".
          line << std::to_string(v);
        } else if constexpr (std::is_same_v<T, double>) {
          line << Format("%n", {v}, regional);
        } else {
          line << v;
        }
      },
      field.value.get());
}

}  // namespace

ReportLine TextLine(std::string_view form, std::span<const Field> fields, const RegionalSettings& regional) {
  if (form.find('%') == std::string_view::npos) {
    ReportLine line(form);
    for (const Field& field : fields) Append(line, field, regional);
    return line;
  }
  constexpr size_t kMaxSlots = 8;
  if (fields.size() > kMaxSlots) throw std::invalid_argument("too many fields for one line");
  // The zeros only fill the array; Format receives just the first fields.size() entries.
  FormatArg args[kMaxSlots] = {0, 0, 0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < fields.size(); ++i) args[i] = Argument(fields[i]);
  return Format(form, std::span<const FormatArg>(args, fields.size()), regional);
}

void TextSink::BeginSection(std::string_view title, std::string_view) { out_.WriteSectionHeading(title); }

void TextSink::Line(std::string_view form, std::span<const Field> fields) {
  out_.WriteReportLine(TextLine(form, fields, regional_));
}

void TextSink::Heading(std::string_view title, HeadingStyle style) {
  if (style == HeadingStyle::kSection) {
    out_.WriteSectionHeading(title);
    return;
  }
  out_.WriteReportLine(title);
  out_.WriteReportLine(std::string(title.size(), '-'));
}

// An empty line object still ends with CR LF in the file, which makes the blank line.
void TextSink::Blank() { out_.WriteReportLine(ReportLine()); }

void TextSink::Rule(size_t dashes) { out_.WriteReportLine(std::string(dashes, '-')); }

}  // namespace korvane
