/*
 * Breaks a time stamp down into local calendar fields with localtime_r.
 */
#include "report/format/local_time.h"

namespace korvane {

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

}  // namespace korvane
