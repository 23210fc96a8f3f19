/*
 * Splits a strftime picture at white space, notes which kinds of conversion each piece holds, and
 * joins the pieces that a drop rule lets through with single blanks. The two public functions
 * differ only in that rule; a piece with a date conversion, or with no conversion, survives both.
 */
#include "text/time_picture.h"

#include <sstream>

namespace korvane {
namespace {

struct PieceKinds {
  bool date = false;
  bool time = false;
  bool zone = false;
};

PieceKinds KindsOf(std::string_view piece) {
  static constexpr std::string_view kTime = "HIklMSpPrRTXs";
  static constexpr std::string_view kZone = "Zz";
  PieceKinds kinds;
  for (size_t i = 0; i + 1 < piece.size(); ++i) {
    if (piece[i] != '%') continue;
    size_t j = i + 1;
    // Flags and modifiers (%-d, %Ey, %Od) come before the conversion letter.
    while (j < piece.size() && std::string_view("_-0^#EO").find(piece[j]) != std::string_view::npos) ++j;
    if (j >= piece.size()) break;
    // "%%" is a literal percent sign and must not fall through to the date branch.
    if (piece[j] == '%') {
    } else if (kZone.find(piece[j]) != std::string_view::npos) {
      kinds.zone = true;
    } else if (kTime.find(piece[j]) != std::string_view::npos) {
      kinds.time = true;
    } else {
      // Letters in neither list count as date, so a piece with %c is kept by both rules.
      kinds.date = true;
    }
    // Resumes after the letter, so the second "%" of "%%H" does not start a conversion.
    i = j;
  }
  return kinds;
}

template <typename Drop>
std::string KeptPieces(std::string_view picture, Drop drop) {
  std::istringstream in{std::string(picture)};
  std::string result;
  for (std::string piece; in >> piece;) {
    if (drop(KindsOf(piece))) continue;
    if (!result.empty()) result += ' ';
    result += piece;
  }
  return result;
}

}  // namespace

std::string DatePartOfPicture(std::string_view picture) {
  return KeptPieces(picture, [](const PieceKinds& k) { return (k.time || k.zone) && !k.date; });
}

std::string WithoutZonePieces(std::string_view picture) {
  return KeptPieces(picture, [](const PieceKinds& k) { return k.zone && !k.date && !k.time; });
}

}  // namespace korvane
