#include <gtest/gtest.h>

#include "text/windows_date_picture.h"

namespace korvane {
namespace {

TEST(WindowsDatePictureTest, PicturesOfCommonLocalesBecomeStrftimePictures) {
  const struct {
    const char* windows;
    const char* strftime;
  } cases[] = {
      {"M/d/yyyy", "%#m/%#d/%Y"},      // en-US short date
      {"h:mm:ss tt", "%#I:%M:%S %p"},  // en-US long time
      {"dd.MM.yyyy", "%d.%m.%Y"},      // de-DE
      {"HH:mm:ss", "%H:%M:%S"},
      {"yyyy-MM-dd", "%Y-%m-%d"},  // sv-SE
      {"dddd, MMMM d, yyyy", "%A, %B %#d, %Y"},
      {"ddd d MMM yy", "%a %#d %b %y"},
      {"d' de 'MMMM", "%#d de %B"},     // quoted text is literal
      {"h 'o''clock'", "%#I o'clock"},  // '' inside quotes ends them and opens again
      {"yy'%'", "%y%%"},                // a percent sign stays one
      {"H.mm", "%#H.%M"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrftimePictureOfWindowsPicture(c.windows), c.strftime) << c.windows;
  }
}

}  // namespace
}  // namespace korvane
