/*
 * Formats device values that may be missing and hands them to a ReportBody as fields that carry
 * both a value for the document and a text for the reader. The DeviceLines methods choose between
 * a real field and the Unknown one, then pass through Put, which adds the line's own marks to
 * those of the whole object. Coded is the exception: it writes two fields on one line and goes to
 * the body directly.
 */
#include "report/devices/device_lines.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvane {
namespace {

// In the order of DeviceListState.
constexpr std::array<CodedWord, 3> kStates = {{
    {"not_available", "Not available on this system"},
    {"listed", "Listed"},
    {"unreadable", "Could not be read"},
}};

}  // namespace

std::string FixedText(double value, int decimals) {
  // The same in every locale: a '.' before the decimals.
  std::array<char, 64> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  // A number that does not fit the 64 characters, such as 1e70 in fixed notation, gives an empty
  // string.
  return end.ec == std::errc() ? std::string(text.data(), end.ptr) : std::string();
}

std::string HexText(uint32_t value, int digits) {
  std::array<char, 16> text{};
  // The width is a minimum: 0x1F with 4 digits gives "001F", while 0x12345 with 4 digits keeps all
  // five.
  std::snprintf(text.data(), text.size(), "%0*X", digits, static_cast<unsigned>(value));
  return text.data();
}

void WriteListState(ReportBody& body, DeviceListState state, size_t count) {
  const CodedWord& form = WordOf(kStates, state);
  body.Put("Status: ", Shown("state", form.code, form.text));
  if (state == DeviceListState::kListed) {
    body.Number("count", "Count: ", count);
  } else {
    // An unread list has no count, which is not the same as a count of 0, so the member stays in
    // the document without a value.
    body.Put("Count: ", Field{"count", FieldValue(), Unit::kNone, kModelOnly});
  }
}

void DeviceLines::Text(JsonKey key, std::string_view label, const std::optional<std::string>& value, uint8_t marks) {
  Put(label, value ? Field{key, *value, Unit::kNone, marks_} : Unknown(key), marks);
}

void DeviceLines::Text(JsonKey key, std::string_view label, std::string_view value, uint8_t marks) {
  Put(label, Field{key, value, Unit::kNone, marks_}, marks);
}

void DeviceLines::Flag(JsonKey key, std::string_view label, std::optional<bool> value) {
  Put(label, value ? Field{key, *value, Unit::kNone, marks_} : Unknown(key));
}

void DeviceLines::Real(JsonKey key, std::string_view label, std::optional<double> value, int decimals,
                       std::string_view unit_text, Unit unit) {
  // NaN and infinity are treated like a missing value, as JSON has no number for them.
  if (!value || !std::isfinite(*value)) {
    Put(label, Unknown(key, unit));
    return;
  }
  std::string shown = FixedText(*value, decimals);
  if (!unit_text.empty()) {
    shown += ' ';
    shown += unit_text;
  }
  // The document gets the unrounded number; the decimals and the unit text affect only what is
  // shown.
  Put(label, Field{key, *value, unit, marks_, shown});
}

void DeviceLines::Hex(JsonKey key, std::string_view label, std::optional<uint32_t> value, int digits) {
  if (!value) {
    Put(label, Unknown(key));
    return;
  }
  const std::string shown = HexText(*value, digits);
  Put(label, Field{key, *value, Unit::kNone, marks_, shown});
}

void DeviceLines::Coded(JsonKey name_key, JsonKey code_key, std::string_view label,
                        const std::optional<std::string>& name, std::optional<uint32_t> code, int digits) {
  // Without a code this part is empty, so a line with neither value says "Unknown" once. A code
  // without a name reads "Unknown (010601)".
  const std::string code_text = code ? " (" + HexText(*code, digits) + ")" : std::string();
  const Field fields[] = {
      name ? Field{name_key, *name, Unit::kNone, marks_} : Unknown(name_key),
      code ? Field{code_key, *code, Unit::kNone, marks_, code_text}
           : Field{code_key, FieldValue(), Unit::kNone, marks_, std::string_view()},
  };
  body_.Line(label, {fields[0], fields[1]});
}

}  // namespace korvane
