/*
 * Answers the window query with the list the test stored.
 */
#pragma once

#include "platform/window_list.h"

namespace korvane::testing {

struct FakeWindowListSource : WindowListSource {
  WindowList list;
  WindowList TopLevelWindows() const override { return list; }
};

}  // namespace korvane::testing
