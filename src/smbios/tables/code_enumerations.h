#pragma once
// The names every code table and flag field can give, under the name of its
// enumeration in the JSON document's schema (docs/report.schema.json), so
// that the schema's enumerations are made from the tables themselves
// (scripts/update_schema_enums.py).

#include <string_view>
#include <vector>

namespace korvane {

struct NamedTexts {
  std::string_view name;
  std::vector<std::string_view> texts;
};

// Each code table's listed texts, in code order.
std::vector<NamedTexts> CodeEnumerations();
// Each flag field's bit names, bit 0 first, reserved bits left out.
std::vector<NamedTexts> FlagEnumerations();

}  // namespace korvane
