#pragma once

#include "platform/window_list.h"

namespace korvane::testing {

struct FakeWindowListSource : WindowListSource {
};

}  // namespace korvane::testing
