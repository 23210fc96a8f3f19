#pragma once
// Share-safe reports: every value marked as identifying is replaced by one
// fixed marker, and the user's home folder inside any text by "~", before
// the values reach the renderer. Lines, order and form stay as they are.

#include <string>
#include <vector>

#include "report/report_model.h"

namespace korvane {

inline constexpr std::string_view kRedactedMarker = "[redacted]";

class RedactingSink : public ReportSink {
 public:
  // `home` is the user's home folder, `user` the user's name: a path that
  // holds either shows "~" or the marker in its place.
  RedactingSink(ReportSink& next, std::string home, std::string user);

  void BeginSection(std::string_view title, std::string_view key) override { next_.BeginSection(title, key); }
  void EndSection() override { next_.EndSection(); }
  void Line(std::string_view form, std::span<const Field> fields) override;
  void Open(Group group, std::string_view key) override { next_.Open(group, key); }
  void Close() override { next_.Close(); }
  void Heading(std::string_view title, HeadingStyle style) override { next_.Heading(title, style); }
  void Blank() override { next_.Blank(); }
  void Rule(size_t dashes) override { next_.Rule(dashes); }

 private:
  ReportSink& next_;
  std::string home_;
  std::string user_;
};

// The text with the home folder replaced by "~" and the user's name, where it
// stands as a folder of a path, by the marker.
std::string RedactPaths(std::string_view text, std::string_view home, std::string_view user);

}  // namespace korvane
