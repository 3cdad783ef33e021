// The console brain's controller numbers.
#pragma once

namespace TolVoder {

enum class ControllerId : unsigned {
  Gui = 1,
  Rest = 2,
  Session = 3,
};

}  // namespace TolVoder
