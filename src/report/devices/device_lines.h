#pragma once
// What the device sections share: the list's state said once, values the
// source may lack (null in the document, "Unknown" in the text), and codes
// shown beside their names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device_list.h"
#include "report/report_context.h"

namespace korvane {

inline constexpr std::string_view kUnknownText = "Unknown";

// The list's state ("state": "listed", "not_available", "unreadable") and,
// when listed, how many items it has ("count").
void WriteListState(ReportBody& body, DeviceListState state, size_t count);

// The state, then each item as a record of the list `key`, an empty line
// before each in the text.
template <typename Item, typename WriteItem>
void WriteDeviceList(ReportBody& body, const DeviceList<Item>& list, std::string_view key, WriteItem write_item) {
  WriteListState(body, list.state, list.items.size());
  const auto records = body.List(key);
  for (const Item& item : list.items) {
    const auto record = body.Record();
    body.Blank();
    write_item(item);
  }
}

// An enumeration's value as the document's word and the text's words.
struct CodedWord {
  const char* code;
  const char* text;
};
// The entry of `table` for `value`, the first entry (the unknown one) for a
// value past the table.
template <typename Enum, size_t N>
const CodedWord& WordOf(const std::array<CodedWord, N>& table, Enum value) {
  const auto index = static_cast<size_t>(value);
  return table[index < N ? index : 0];
}

// A register narrower than the document's numbers, kept unset when unknown.
template <typename T>
std::optional<uint32_t> Wide(std::optional<T> value) {
  return value ? std::optional<uint32_t>(*value) : std::nullopt;
}

// Lines of one record whose values may be unknown.
class DeviceLines {
 public:
  explicit DeviceLines(ReportBody& body, uint8_t marks = kPlain) : body_(body), marks_(marks) {}

  void Text(JsonKey key, std::string_view label, const std::optional<std::string>& value, uint8_t marks = kPlain);
  void Text(JsonKey key, std::string_view label, std::string_view value, uint8_t marks = kPlain);
  void Text(JsonKey key, std::string_view label, const std::string& value, uint8_t marks = kPlain) {
    Text(key, label, std::string_view(value), marks);
  }
  void Text(JsonKey key, std::string_view label, const char* value, uint8_t marks = kPlain) {
    Text(key, label, std::string_view(value), marks);
  }
  void Flag(JsonKey key, std::string_view label, std::optional<bool> value);
  template <std::integral T>
  void Number(JsonKey key, std::string_view label, std::optional<T> value, Unit unit = Unit::kNone,
              uint8_t marks = kPlain) {
    Put(label, value ? Field{key, *value, unit, marks_} : Unknown(key, unit), marks);
  }
  // A real number shown with `decimals` places and the text's unit after it.
  void Real(JsonKey key, std::string_view label, std::optional<double> value, int decimals,
            std::string_view unit_text = {}, Unit unit = Unit::kNone);
  // A code in hexadecimal of `digits` places ("8086"); the document holds
  // the number.
  void Hex(JsonKey key, std::string_view label, std::optional<uint32_t> value, int digits);
  // A name with its raw code beside it: "SATA controller (010601)"; the
  // document holds both members ("class" and "class_code").
  void Coded(JsonKey name_key, JsonKey code_key, std::string_view label, const std::optional<std::string>& name,
             std::optional<uint32_t> code, int digits);

 private:
  Field Unknown(JsonKey key, Unit unit = Unit::kNone) const {
    return Field{key, FieldValue(), unit, marks_, kUnknownText};
  }
  void Put(std::string_view label, Field field, uint8_t marks = kPlain) {
    field.marks |= marks;
    body_.Put(label, field);
  }

  ReportBody& body_;
  uint8_t marks_;
};

// "99.98" for 99.981604 with 2 decimals, in every locale.
std::string FixedText(double value, int decimals);

// "8086" for 0x8086 with 4 digits.
std::string HexText(uint32_t value, int digits);

}  // namespace korvane
