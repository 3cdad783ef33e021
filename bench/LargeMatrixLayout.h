// The operator benchmarks' layout: "bench", `buttons` buttons in `columns` columns, one for each of
// the first abonents of the devices, in their order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rest/Device.h"
#include "rest/Layout.h"

namespace bench {

inline std::shared_ptr<std::vector<RestApi::Layout>> LargeMatrixLayout(const std::vector<RestApi::Device>& devices,
                                                                       int buttons, int columns) {
  auto layouts = std::make_shared<std::vector<RestApi::Layout>>(1);
  RestApi::Layout& big = layouts->front();
  big.Id = L"bench";
  big.Title = L"Bench";
  big.BtnFieldColumns = static_cast<std::uint64_t>(columns);
  big.BtnFieldRows = static_cast<std::uint64_t>(buttons / columns);
  for (const RestApi::Device& device : devices)
    for (const RestApi::Abonent& abonent : device.Abonents) {
      if (static_cast<int>(big.Buttons.size()) == buttons) return layouts;
      RestApi::LayoutButton button;
      button.AbonentId = abonent.Id;
      big.Buttons.push_back(button);
    }
  return layouts;
}

}  // namespace bench
