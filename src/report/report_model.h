#pragma once
// The report as its writers describe it: sections of fields (label, value and
// the value's kind), repeated records and sub-blocks, plus the layout the text
// report needs. Writers hand this to a ReportSink; a renderer behind it turns
// it into the text report or the JSON document, and a filter may stand
// between them (redaction).

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "report/format/report_line.h"
#include "smbios/tables/coded_text.h"
#include "smbios/tables/flag_bits.h"

namespace korvane {

// The name of a field's member in the JSON document: lower-case letters,
// digits and "_", checked when the program is compiled. It is the writer's
// choice, never made from the label, so that mending a label's spelling
// leaves the document alone. A list entry and a value only the text shows
// have none (kUnnamed).
class JsonKey {
 public:
  consteval JsonKey(const char* name) : name_(name) {  // NOLINT: implicit on purpose
    if (name_.empty()) throw "a JSON key names its member";
    for (char c : name_) {
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
        throw "a JSON key is made of lower-case letters, digits and _";
      }
    }
  }
  static constexpr JsonKey Unnamed() { return JsonKey(); }

  constexpr std::string_view name() const { return name_; }
  constexpr bool empty() const { return name_.empty(); }

 private:
  constexpr JsonKey() = default;
  std::string_view name_;
};
inline constexpr JsonKey kUnnamed = JsonKey::Unnamed();

// The two members of a decoded code: its text and, under the same name
// followed by `suffix`, its raw number. Checked when the program is compiled.
consteval bool NamesItsPair(std::string_view name, std::string_view paired, std::string_view suffix) {
  return paired.size() == name.size() + suffix.size() && paired.starts_with(name) && paired.ends_with(suffix);
}
struct CodedKeys {
  consteval CodedKeys(const char* text_name, const char* code_name) : text(text_name), code(code_name) {
    if (!NamesItsPair(text.name(), code.name(), "_code")) throw "a code's number is named <text>_code";
  }
  JsonKey text;
  JsonKey code;
};
// The two members of a flag field: the names of its set bits and its raw value.
struct FlagKeys {
  consteval FlagKeys(const char* names_name, const char* raw_name) : names(names_name), raw(raw_name) {
    if (!NamesItsPair(names.name(), raw.name(), "_raw")) throw "a flag field's raw value is named <names>_raw";
  }
  JsonKey names;
  JsonKey raw;
};

// The unit of a number. By the convention of the document's schema the
// field's name ends in the unit's suffix ("_mib").
enum class Unit : uint8_t {
  kNone,
  kBytes,
  kKibibytes,
  kMebibytes,
  kPercent,
  kHertz,
  kMegahertz,
  kBits,
  kMilliseconds,
  kSeconds,
  kMinutes,
  kCelsius,
  kRpm,
  kMilliwattHours,
  kMillivolts,
};

// What a value tells about the machine or its user, marked where it is read.
enum Mark : uint8_t {
  kPlain = 0,
  kIdentifying = 1,  // serial, address, name...: replaced when redacting
  kTextOnly = 2,     // repeats a value given elsewhere: the structured document leaves it out
  kModelOnly = 4,    // a value of the machine's model that the text report does not print
                     // (or says once for many, as a disk's unread health)
  kVendorText = 8,   // a text the maker fills in per product or unit (manufacturer, product,
                     // serial): the document gives null for a placeholder ("To Be Filled By
                     // O.E.M.") and the text as stored beside it, under "<key>_raw"
};

// A value: absent (unknown), program text (UTF-8), firmware text (8-bit, in
// the report's code set), a number or a boolean.
class FieldValue {
 public:
  using Variant = std::variant<std::monostate, std::string_view, Bytes, int64_t, uint64_t, double, bool>;

  FieldValue() = default;
  FieldValue(std::string_view text) : value_(text) {}                      // NOLINT: implicit on purpose
  FieldValue(const std::string& text) : value_(std::string_view(text)) {}  // NOLINT
  FieldValue(const char* text) : value_(std::string_view(text)) {}         // NOLINT
  FieldValue(Bytes raw) : value_(raw) {}                                   // NOLINT
  FieldValue(bool flag) : value_(flag) {}                                  // NOLINT
  FieldValue(double number) : value_(number) {}                            // NOLINT
  template <std::integral T>
  requires(!std::same_as<T, bool>) FieldValue(T number) {  // NOLINT
    if constexpr (std::signed_integral<T>) {
      value_ = static_cast<int64_t>(number);
    } else {
      value_ = static_cast<uint64_t>(number);
    }
  }

  const Variant& get() const { return value_; }

 private:
  Variant value_;
};

struct Field {
  JsonKey key = kUnnamed;  // the JSON member's name; kUnnamed for a list entry
  FieldValue value;
  Unit unit = Unit::kNone;
  uint8_t marks = kPlain;
  // The text report's form of the value where it is not the value itself
  // (a date in the user's format, a duration as h:m:s).
  std::optional<std::string_view> shown = std::nullopt;
};

// A value whose text form is not the value itself.
inline Field Shown(JsonKey key, FieldValue value, std::string_view shown, Unit unit = Unit::kNone) {
  return Field{key, value, unit, kPlain, shown};
}
// A value the text line repeats from elsewhere.
inline Field Repeated(FieldValue value) { return Field{kUnnamed, value, Unit::kNone, kTextOnly}; }

// Containers of the structured document; the text report does not show them.
enum class Group : uint8_t {
  kObject,  // a sub-block: one object under its key
  kList,    // repeated records or entries: an array under its key
  kRecord,  // one object of the enclosing list
};

enum class HeadingStyle : uint8_t {
  kSection,     // empty line, title, dashes as long as the title
  kUnderlined,  // title and dashes, without the empty line
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void BeginSection(std::string_view title, std::string_view key) = 0;
  virtual void EndSection() = 0;
  // One line of the text report. `form` is a label the one value follows, or
  // a template (see Format) whose slots take the fields in order. Inside a
  // list a one-field line is an entry of the list.
  virtual void Line(std::string_view form, std::span<const Field> fields) = 0;
  virtual void Open(Group group, std::string_view key) = 0;
  virtual void Close() = 0;
  // Layout of the text report only.
  virtual void Heading(std::string_view title, HeadingStyle style) = 0;
  virtual void Blank() = 0;
  virtual void Rule(size_t dashes) = 0;
};

// What a section writer writes with: short calls over a sink.
class ReportBody {
 public:
  explicit ReportBody(ReportSink& sink) : sink_(sink) {}

  // Each field names its JSON member first, then the text report's label
  // or template.
  void Text(JsonKey key, std::string_view label, std::string_view value, uint8_t marks = kPlain) {
    Put(label, Field{key, value, Unit::kNone, marks});
  }
  void Firmware(JsonKey key, std::string_view label, std::string_view bytes, uint8_t marks = kPlain) {
    Put(label, Field{key, Bytes{bytes}, Unit::kNone, marks});
  }
  // Firmware text that names the product or the unit (placeholder_values.h).
  void VendorText(JsonKey key, std::string_view label, std::string_view bytes, uint8_t marks = kPlain) {
    Firmware(key, label, bytes, static_cast<uint8_t>(marks | kVendorText));
  }
  void Bool(JsonKey key, std::string_view label, bool value) { Put(label, Field{key, value}); }
  template <std::integral T>
  void Number(JsonKey key, std::string_view form, T value, Unit unit = Unit::kNone, uint8_t marks = kPlain) {
    Put(form, Field{key, value, unit, marks});
  }
  // A number the source may lack (a field past its structure's Length): no
  // line at all when it is absent, and null in the document (every record of
  // a type has the same keys).
  template <std::integral T>
  void Number(JsonKey key, std::string_view form, std::optional<T> value, Unit unit = Unit::kNone,
              uint8_t marks = kPlain) {
    if (value) {
      Number(key, form, *value, unit, marks);
    } else {
      Model(key, FieldValue(), unit, marks);
    }
  }
  // A value of the structured document only (the canonical UUID, a code's
  // raw number, a total): the text report has no line for it.
  void Model(JsonKey key, FieldValue value, Unit unit = Unit::kNone, uint8_t marks = kPlain) {
    Put({}, Field{key, value, unit, static_cast<uint8_t>(marks | kModelOnly)});
  }
  template <std::integral T>
  void Model(JsonKey key, std::optional<T> value, Unit unit = Unit::kNone, uint8_t marks = kPlain) {
    Model(key, value ? FieldValue(*value) : FieldValue(), unit, marks);
  }
  // A decoded code: the table's text under keys.text and the raw number
  // under keys.code. A code no row of the table lists has a null text in
  // the document while the text report prints the table's default as it
  // always has; a field past its structure's Length is null in both members.
  void Coded(CodedKeys keys, std::string_view label, const CodedText& coded, uint8_t marks = kPlain) {
    Put(label, CodedTextField(keys.text, coded, marks));
    Model(keys.code, coded.code);
  }
  // The same for the document only.
  void Coded(CodedKeys keys, const CodedText& coded) { Coded(keys, {}, coded, kModelOnly); }
  static Field CodedTextField(JsonKey key, const CodedText& coded, uint8_t marks = kPlain) {
    if (coded.listed) return Field{key, coded.text, Unit::kNone, marks};
    return Field{key, FieldValue(), Unit::kNone, marks, coded.text};
  }
  // A flag field, for the document only: the list of the names of its set
  // bits and the raw value (reserved bits show only there); both null when
  // the field lies past its structure's Length. The text report prints
  // the value in its own form.
  void Flags(FlagKeys keys, const FlagBits& flags) {
    if (!flags.bits) {
      Model(keys.names, FieldValue());
      Model(keys.raw, FieldValue());
      return;
    }
    {
      const auto names = List(keys.names.name());
      for (std::string_view name : flags.SetNames()) Model(kUnnamed, name);
    }
    Model(keys.raw, *flags.bits);
  }
  void Put(std::string_view form, const Field& field) { sink_.Line(form, std::span<const Field>(&field, 1)); }
  void Line(std::string_view form, std::initializer_list<Field> fields) {
    sink_.Line(form, std::span<const Field>(fields.begin(), fields.size()));
  }

  void Heading(std::string_view title, HeadingStyle style = HeadingStyle::kSection) { sink_.Heading(title, style); }
  void Blank() { sink_.Blank(); }
  void Rule(size_t dashes) { sink_.Rule(dashes); }

  // A container that closes when it goes out of scope.
  class [[nodiscard]] Scope {
   public:
    Scope(ReportSink& sink, Group group, std::string_view key) : sink_(sink) { sink_.Open(group, key); }
    ~Scope() { sink_.Close(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReportSink& sink_;
  };
  Scope Object(std::string_view key) { return Scope(sink_, Group::kObject, key); }
  Scope List(std::string_view key) { return Scope(sink_, Group::kList, key); }
  Scope Record() { return Scope(sink_, Group::kRecord, {}); }

 private:
  ReportSink& sink_;
};

}  // namespace korvane
