#pragma once
// The texts firmware makers leave where a product or unit value belongs
// ("To Be Filled By O.E.M.", "Default string", "System Serial Number"...):
// the one table the JSON document, the redaction rule and the metrics read.
// contrib/ansible/korvane_fleet/columns.py keeps a copy for the fleet
// summary, which runs where this source is not; a test keeps them alike.

#include <span>
#include <string_view>

namespace korvane {

// The known placeholders, in lower case.
std::span<const std::string_view> PlaceholderTexts();
// Templates firmware numbers per slot, in lower case, "#" standing for a run
// of digits or none ("sernum#" for "SerNum0", "dimm#_assettag").
std::span<const std::string_view> NumberedPlaceholderTemplates();

// Whether a vendor's text, blanks around it ignored, says nothing about the
// product or unit: empty, a known placeholder or numbered template (letter
// case ignored), only zeros ("0", "0000-0000"), only Fs ("FFFFFFFF") or Xs
// ("XXXXXXX", "x.x"), two or more (one F or X is a revision letter), only
// bytes FFh (erased memory), or only ASCII punctuation.
bool IsPlaceholderValue(std::string_view text);

}  // namespace korvane
