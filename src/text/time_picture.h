#pragma once
// Parts of a strftime picture, taken as blank-separated pieces.

#include <string>
#include <string_view>

namespace korvane {

// The date part of a date-and-time picture: the pieces that hold only
// time-of-day or zone conversions are left out.
std::string DatePartOfPicture(std::string_view date_time_picture);

// The picture without the pieces that hold only zone conversions (%Z, %z):
// a duration has no zone ("%Z %I:%M:%S %p" gives "%I:%M:%S %p").
std::string WithoutZonePieces(std::string_view picture);

}  // namespace korvane
