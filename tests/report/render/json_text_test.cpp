// The JSON document's strings: the escaping is the project's own and must
// give what a JSON parser reads back as the same text.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "report/render/json_text.h"

namespace korvane {
namespace {

TEST(JsonTextTest, EscapesQuoteBackslashAndControlCharacters) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"plain text", R"("plain text")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\Windows", R"("C:\\Windows")"},
      {"a/b", R"("a/b")"},  // the solidus stays
      {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {std::string("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x7f", "\"\x7f\""},                                      // DEL is no control character to JSON
      {"Gr\xC3\xBC\xC3\x9F\x65", "\"Gr\xC3\xBC\xC3\x9F\x65\""},  // UTF-8 as it stands
      {"\xE2\x82\xAC\n\xF0\x9F\x98\x80", "\"\xE2\x82\xAC\\n\xF0\x9F\x98\x80\""},
  };
  for (const auto& c : cases) {
    std::string out = "[";
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, "[" + c.json) << c.text;
    // A parser reads back the same text, and the library writes the same form.
    EXPECT_EQ(nlohmann::json::parse(c.json).get<std::string>(), c.text);
    EXPECT_EQ(nlohmann::json(c.text).dump(), c.json);
  }
}

}  // namespace
}  // namespace korvane
