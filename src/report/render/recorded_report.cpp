/*
 * Appends each call a writer makes to events_ as one entry, and Replay turns the entries back into
 * the same calls in the same order. Fields need the most care: Line copies the texts their views
 * refer to, and View builds new views on those copies when a field is read back. Replay and
 * ForEachField leave the recording unchanged, so one can run before the other.
 */
#include "report/render/recorded_report.h"

namespace korvane {

// The returned field refers to this object's text and shown, so use it before another event is
// recorded: growth of events_ may move the strings.
Field RecordedReport::StoredField::View() const {
  Field field{key, FieldValue(), unit, marks, std::nullopt};
  // The views inside value may point to memory freed since the recording. Only their type is used
  // here, to tell text from raw bytes.
  if (std::holds_alternative<std::string_view>(value)) {
    field.value = std::string_view(text);
  } else if (std::holds_alternative<Bytes>(value)) {
    field.value = Bytes{text};
  } else {
    std::visit(
        [&](const auto& v) {
          // An unknown value is skipped, which leaves the empty FieldValue set above.
          if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) field.value = v;
        },
        value);
  }
  if (shown) field.shown = std::string_view(*shown);
  return field;
}

void RecordedReport::BeginSection(std::string_view title, std::string_view key) {
  events_.push_back({Kind::kBeginSection, std::string(title), std::string(key), 0, {}});
}

void RecordedReport::EndSection() { events_.push_back({Kind::kEndSection, {}, {}, 0, {}}); }

void RecordedReport::Line(std::string_view form, std::span<const Field> fields) {
  Event event{Kind::kLine, std::string(form), {}, 0, {}};
  event.fields.reserve(fields.size());
  for (const Field& field : fields) {
    StoredField stored{field.key, field.value.get(), {}, field.unit, field.marks, std::nullopt};
    // The copy above took only the view, so the characters themselves are saved here, while the
    // caller's text still exists.
    if (const auto* text = std::get_if<std::string_view>(&field.value.get())) stored.text = std::string(*text);
    if (const auto* raw = std::get_if<Bytes>(&field.value.get())) stored.text = std::string(raw->data);
    if (field.shown) stored.shown = std::string(*field.shown);
    event.fields.push_back(std::move(stored));
  }
  events_.push_back(std::move(event));
}

void RecordedReport::Open(Group group, std::string_view key) {
  events_.push_back({Kind::kOpen, std::string(key), {}, static_cast<size_t>(group), {}});
}

void RecordedReport::Close() { events_.push_back({Kind::kClose, {}, {}, 0, {}}); }

void RecordedReport::Heading(std::string_view title, HeadingStyle style) {
  events_.push_back({Kind::kHeading, std::string(title), {}, static_cast<size_t>(style), {}});
}

void RecordedReport::Blank() { events_.push_back({Kind::kBlank, {}, {}, 0, {}}); }

void RecordedReport::Rule(size_t dashes) { events_.push_back({Kind::kRule, {}, {}, dashes, {}}); }

void RecordedReport::Replay(ReportSink& sink) const {
  // One vector serves all lines, so a sink may use the fields only until its Line returns.
  std::vector<Field> fields;
  for (const Event& event : events_) {
    switch (event.kind) {
      case Kind::kBeginSection:
        sink.BeginSection(event.text, event.key);
        break;
      case Kind::kEndSection:
        sink.EndSection();
        break;
      case Kind::kLine:
        fields.clear();
        for (const StoredField& field : event.fields) fields.push_back(field.View());
        sink.Line(event.text, fields);
        break;
      case Kind::kOpen:
        sink.Open(static_cast<Group>(event.number), event.text);
        break;
      case Kind::kClose:
        sink.Close();
        break;
      case Kind::kHeading:
        sink.Heading(event.text, static_cast<HeadingStyle>(event.number));
        break;
      case Kind::kBlank:
        sink.Blank();
        break;
      case Kind::kRule:
        sink.Rule(event.number);
        break;
    }
  }
}

void RecordedReport::ForEachField(
    const std::function<void(std::string_view section, const Field& field)>& visit) const {
  // Fields recorded before the first section are visited with an empty key.
  std::string_view section;
  for (const Event& event : events_) {
    if (event.kind == Kind::kBeginSection) section = event.key;
    if (event.kind != Kind::kLine) continue;
    for (const StoredField& field : event.fields) visit(section, field.View());
  }
}

}  // namespace korvane
