#include "report/render/json_sink.h"

#include <stdexcept>

#include "report/local_time.h"
#include "report/render/json_text.h"

namespace korvane {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kUnitSuffixes[] = {"",   "bytes",   "kib",     "mib", "percent", "hz",  "mhz", "bits",
                                              "ms", "seconds", "minutes", "c",   "rpm",     "mwh", "mv"};
static_assert(std::size(kUnitSuffixes) == static_cast<size_t>(Unit::kMillivolts) + 1, "a suffix for every unit");

Json JsonValue(const FieldValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return JsonText(v);
        } else if constexpr (std::is_same_v<T, Bytes>) {
          return JsonText(v.data);
        } else {
          return v;
        }
      },
      value.get());
}

}  // namespace

JsonSink::JsonSink(std::time_t created, bool redacted) {
  doc_["program"] = "korvane";
  doc_["program_version"] = "1.0";
  doc_["schema_version"] = kReportSchemaVersion;
  doc_["created"] = Iso8601LocalTime(created);
  doc_["redacted"] = redacted;
  stack_.push_back(&doc_);
}

Json& JsonSink::Member(const std::string& key) {
  Json& current = Current();
  if (!current.is_object()) throw std::logic_error("a named value \"" + key + "\" inside a list");
  if (current.contains(key)) throw std::logic_error("the member \"" + key + "\" is given twice");
  return current[key];
}

void JsonSink::BeginSection(std::string_view, std::string_view key) {
  Json& section = Member(std::string(key));
  section = Json::object();
  stack_.push_back(&section);
}

void JsonSink::EndSection() { stack_.resize(1); }

void JsonSink::Line(std::string_view form, std::span<const Field> fields) {
  if (Current().is_array()) {
    const Field* entry = nullptr;
    for (const Field& field : fields) {
      if (field.marks & kTextOnly) continue;
      if (entry != nullptr) throw std::logic_error("a list entry of several values: " + std::string(form));
      entry = &field;
    }
    if (entry != nullptr) Current().push_back(JsonValue(entry->value));
    return;
  }
  for (const Field& field : fields) {
    if (field.marks & kTextOnly) continue;
    const std::string_view suffix = kUnitSuffixes[static_cast<size_t>(field.unit)];
    const std::string key = FieldKeyFromLabel(field.key.empty() ? form : field.key, suffix);
    Member(key) = JsonValue(field.value);
  }
}

void JsonSink::Open(Group group, std::string_view key) {
  Json* opened = nullptr;
  if (group == Group::kRecord) {
    if (!Current().is_array()) throw std::logic_error("a record outside a list");
    opened = &Current().emplace_back(Json::object());
  } else {
    opened = &Member(std::string(key));
    *opened = group == Group::kList ? Json::array() : Json::object();
  }
  stack_.push_back(opened);
}

void JsonSink::Close() {
  if (stack_.size() > 1) stack_.pop_back();
}

std::string JsonSink::Document() const { return doc_.dump(2) + "\n"; }

}  // namespace korvane
