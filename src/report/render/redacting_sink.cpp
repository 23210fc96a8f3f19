/*
 * Forwards every report call to the next sink and changes only the fields of lines. BeginSection,
 * Open and Close track the position in the report, and Line uses it to choose, field by field,
 * between the fixed marker and a search by identity_.Redact. The tracking depends on calls
 * arriving in report order.
 */
#include "report/render/redacting_sink.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace korvane {
namespace {

// Lists whose every value identifies the machine: vendors write service tags,
// owners and asset numbers into the OEM strings.
constexpr std::string_view kIdentifyingLists[] = {"oem_strings"};

// Lines whose values are never addresses though they may look like one (a
// package version "1.2.3.4", a subnet mask): section key and the line's form.
struct LinePlace {
  std::string_view section;
  std::string_view form;
};
// Section and form must both match exactly, trailing space included: "Subnet Mask: " is exempt in
// "network" but not in another section.
constexpr LinePlace kLinesWithoutAddresses[] = {
    {"installed_applications", "%s %s"},
    {"network", "Subnet Mask: "},
};

bool MayHoldAddresses(std::string_view section, std::string_view form) {
  return std::none_of(std::begin(kLinesWithoutAddresses), std::end(kLinesWithoutAddresses),
                      [&](const LinePlace& place) { return place.section == section && place.form == form; });
}

}  // namespace

void RedactingSink::BeginSection(std::string_view title, std::string_view key) {
  section_ = std::string(key);
  identifying_lists_.clear();
  next_.BeginSection(title, key);
}

void RedactingSink::Open(Group group, std::string_view key) {
  // A container inherits the state of the one around it: inside "oem_strings" a nested list with
  // another key also pushes true, and its Close brings back the outer state.
  const bool inside = !identifying_lists_.empty() && identifying_lists_.back();
  identifying_lists_.push_back(inside || std::find(std::begin(kIdentifyingLists), std::end(kIdentifyingLists), key) !=
                                             std::end(kIdentifyingLists));
  next_.Open(group, key);
}

void RedactingSink::Close() {
  // BeginSection empties the stack, so a Close may find nothing to pop, and pop_back on an empty
  // vector is undefined.
  if (!identifying_lists_.empty()) identifying_lists_.pop_back();
  next_.Close();
}

void RedactingSink::Line(std::string_view form, std::span<const Field> fields) {
  constexpr size_t kMaxFields = 8;
  std::array<Field, kMaxFields> redacted;
  // These strings own the new texts that the redacted fields view, so they must live until
  // next_.Line returns.
  std::array<std::string, kMaxFields> texts;
  std::array<std::string, kMaxFields> shown;
  if (fields.size() > kMaxFields) throw std::invalid_argument("too many fields for one line");
  const bool whole_list = !identifying_lists_.empty() && identifying_lists_.back();
  const bool addresses = MayHoldAddresses(section_, form);
  const size_t count = fields.size();
  for (size_t i = 0; i < count; ++i) {
    Field field = fields[i];
    const bool has_value = !std::holds_alternative<std::monostate>(field.value.get());
    // A marked field gets the marker even when its value is unknown. In an identifying list,
    // unknown values and kTextOnly fields are left to the search below.
    if ((field.marks & kIdentifying) || (whole_list && has_value && !(field.marks & kTextOnly))) {
      field.value = kRedactedMarker;
      // TextLine prints shown in preference to the value, so keeping it would print the original
      // instead of the marker.
      field.shown = std::nullopt;
      redacted[i] = field;
      continue;
    }
    if (const auto* text = std::get_if<std::string_view>(&field.value.get())) {
      texts[i] = identity_.Redact(*text, addresses);
      field.value = std::string_view(texts[i]);
    } else if (const auto* raw = std::get_if<Bytes>(&field.value.get())) {
      texts[i] = identity_.Redact(raw->data, addresses);
      field.value = Bytes{texts[i]};
    }
    // The shown form is searched apart from the value, also for numbers and booleans, whose values
    // pass unchanged.
    if (field.shown) {
      shown[i] = identity_.Redact(*field.shown, addresses);
      field.shown = std::string_view(shown[i]);
    }
    redacted[i] = field;
  }
  next_.Line(form, std::span<const Field>(redacted.data(), count));
}

}  // namespace korvane
