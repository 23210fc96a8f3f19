#include "report/render/json_sink.h"

#include <charconv>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "report/format/local_time.h"
#include "report/program_version.h"
#include "report/render/json_text.h"
#include "report/render/placeholder_values.h"

namespace korvane {
namespace {

// The suffix each unit's member name ends in, after a "_".
constexpr std::string_view kUnitSuffixes[] = {"",   "bytes",   "kib",     "mib", "percent", "hz",  "mhz", "bits",
                                              "ms", "seconds", "minutes", "c",   "rpm",     "mwh", "mv"};
static_assert(std::size(kUnitSuffixes) == static_cast<size_t>(Unit::kMillivolts) + 1, "a suffix for every unit");

constexpr unsigned kIndentStep = 2;
// Room for the document of a well-equipped machine, so that it is rarely
// copied while it grows.
constexpr size_t kExpectedSize = 512 * 1024;

// Printable ASCII without quote or backslash: a JSON string as it stands.
bool IsPlainAscii(std::string_view text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

JsonSink::JsonSink(std::time_t created, bool redacted) {
  out_.reserve(kExpectedSize);
  out_ += '{';
  stack_.emplace_back();
  depth_ = 1;
  const std::string moment = Iso8601LocalTime(created);
  const Field head[] = {
      {"program", "korvane"},
      {"program_version", kProgramVersion},
      {"schema_version", kReportSchemaVersion},
      {"created", moment},
      {"redacted", redacted},
  };
  for (const Field& field : head) {
    BeginItem(field.key.name());
    WriteValue(field.value);
  }
}

void JsonSink::BeginItem(std::string_view key) {
  Container& current = stack_[depth_ - 1];
  if (current.array != key.empty()) {
    throw std::logic_error(current.array ? "a named value \"" + std::string(key) + "\" inside a list"
                                         : std::string("a value without a name outside a list"));
  }
  out_ += current.empty ? "\n" : ",\n";
  current.empty = false;
  out_.append(depth_ * kIndentStep, ' ');
  if (current.array) return;
  for (const auto& [at, size] : current.names) {
    if (std::string_view(out_).substr(at, size) == key) {
      throw std::logic_error("the member \"" + std::string(key) + "\" is given twice");
    }
  }
  out_ += '"';
  current.names.emplace_back(out_.size(), key.size());
  out_ += key;
  out_ += "\": ";
}

void JsonSink::OpenContainer(bool array, std::string_view key) {
  BeginItem(key);
  out_ += array ? '[' : '{';
  if (stack_.size() == depth_) stack_.emplace_back();
  Container& opened = stack_[depth_++];
  opened.array = array;
  opened.empty = true;
  opened.names.clear();  // keeps its storage for the next container at this depth
}

void JsonSink::CloseContainer() {
  const Container& closing = stack_[--depth_];
  if (!closing.empty) {
    out_ += '\n';
    out_.append(depth_ * kIndentStep, ' ');
  }
  out_ += closing.array ? ']' : '}';
}

void JsonSink::WriteValue(const FieldValue& value) {
  std::visit(
      [this](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out_ += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out_ += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, Bytes>) {
          std::string_view bytes;
          if constexpr (std::is_same_v<T, Bytes>) {
            // Firmware pads its strings with blanks (part numbers to their
            // field's width); the document holds the value without them.
            bytes = TrimBlanks(v.data);
          } else {
            bytes = v;
          }
          if (IsPlainAscii(bytes)) {
            // Most values: nothing to escape or convert.
            out_ += '"';
            out_ += bytes;
            out_ += '"';
          } else {
            SetJsonText(text_, bytes);
            AppendJsonString(out_, text_);
          }
        } else if constexpr (std::is_integral_v<T>) {
          char digits[24];
          const auto end = std::to_chars(std::begin(digits), std::end(digits), v).ptr;
          out_.append(digits, end);
        } else {
          // The shortest form that reads back as the same number (null for
          // NaN and the infinities), as the JSON library writes it. Real
          // numbers are few in a report.
          out_ += nlohmann::json(v).dump();
        }
      },
      value.get());
}

void JsonSink::BeginSection(std::string_view, std::string_view key) { OpenContainer(false, key); }

void JsonSink::EndSection() {
  while (depth_ > 1) CloseContainer();
}

void JsonSink::Line(std::string_view form, std::span<const Field> fields) {
  if (stack_[depth_ - 1].array) {
    const Field* entry = nullptr;
    for (const Field& field : fields) {
      if (field.marks & kTextOnly) continue;
      if (entry != nullptr) throw std::logic_error("a list entry of several values: " + std::string(form));
      if (!field.key.empty()) {
        throw std::logic_error("a list entry has no name: \"" + std::string(field.key.name()) + "\"");
      }
      entry = &field;
    }
    if (entry != nullptr) {
      BeginItem({});
      WriteValue(entry->value);
    }
    return;
  }
  for (const Field& field : fields) {
    if (field.marks & kTextOnly) continue;
    const std::string_view key = field.key.name();
    const std::string_view suffix = kUnitSuffixes[static_cast<size_t>(field.unit)];
    if (!suffix.empty() &&
        !(key.ends_with(suffix) && key.size() > suffix.size() && key[key.size() - suffix.size() - 1] == '_')) {
      throw std::logic_error("the member \"" + std::string(key) + "\" does not end in its unit \"_" +
                             std::string(suffix) + "\"");
    }
    BeginItem(key);
    if (field.marks & kVendorText) {
      WriteVendorText(key, field.value);
    } else {
      WriteValue(field.value);
    }
  }
}

void JsonSink::WriteVendorText(std::string_view key, const FieldValue& value) {
  const auto* bytes = std::get_if<Bytes>(&value.get());
  const auto* text = std::get_if<std::string_view>(&value.get());
  const bool placeholder =
      (bytes != nullptr && IsPlaceholderValue(bytes->data)) || (text != nullptr && IsPlaceholderValue(*text));
  WriteValue(placeholder ? FieldValue() : value);
  raw_key_.assign(key).append("_raw");
  BeginItem(raw_key_);
  WriteValue(value);
}

void JsonSink::Open(Group group, std::string_view key) {
  if (group == Group::kRecord) {
    if (!stack_[depth_ - 1].array) throw std::logic_error("a record outside a list");
    OpenContainer(false, {});
  } else {
    OpenContainer(group == Group::kList, key);
  }
}

void JsonSink::Close() {
  if (depth_ > 1) CloseContainer();
}

std::string JsonSink::Document() {
  while (depth_ > 0) CloseContainer();
  out_ += '\n';
  return std::move(out_);
}

}  // namespace korvane
