// Entries built over REST records as the data manager builds them, for the tests of the trees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rest/TolIntercomConnection.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceEntries.h"

namespace test {

// A device entry with its abonents.
inline std::unique_ptr<TolVoder::Ui::DeviceEntry> MakeDevice(const RestApi::Device& rest) {
  auto device = std::make_unique<TolVoder::Ui::DeviceEntry>(rest, 0);
  std::uint64_t index = 0;
  for (const auto& abonent : rest.Abonents) device->abonents.emplace_back(*device, abonent, index++);
  return device;
}

// A connection entry with its members.
inline std::unique_ptr<TolVoder::Ui::IcomConnectionEntry> MakeConnection(const RestApi::TolIntercomConnection& rest) {
  auto entry = std::make_unique<TolVoder::Ui::IcomConnectionEntry>(rest);
  std::uint64_t index = 0;
  for (const auto& member : rest.Abonents) entry->members.emplace_back(*entry, member, index++);
  return entry;
}

inline std::vector<RestApi::TolIntercomConnection> FixtureConnections() {
  return RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(RestFixture("tol_intercom_connections.json"));
}

inline RestApi::TolIntercomConnection ConnectionFromJson(const std::wstring& json) {
  RestApi::TolIntercomConnection rest;
  rest.FromJson(Json(json));
  return rest;
}

// The member on the node of the abonent's first channel slot (a free slot made for it when the
// abonent has none), both sides linked; the key's intercom state is left at its defaults.
inline TolVoder::Ui::SlotInConnectionEntry& LinkMember(TolVoder::Ui::AbonentEntry& abonent,
                                                       TolVoder::Ui::IcomAbonentEntry& member,
                                                       TolvaneCommon::Ui::IntercomIoMode mode) {
  using TolVoder::Ui::SlotType;
  TolVoder::Ui::SlotEntry& slot =
      abonent.channelSlots.empty() ? abonent.freeSlots.emplace_back(abonent, SlotType::Free, abonent.freeSlots.size())
                                   : abonent.channelSlots.front();
  TolVoder::Ui::SlotIoNodeEntry& node = slot.GetIoNode(mode);
  // The node and its members share the key's intercom state, through which a member finds its abonent.
  if (!node.intercomInfo) node.intercomInfo = std::make_shared<TolVoder::Ui::SlotIntercomInfoItem>(abonent);
  member.intercomInfo = node.intercomInfo;
  TolVoder::Ui::SlotInConnectionEntry& row =
      node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), member);
  member.slotCells.push_back(row.GetHandle());
  return row;
}

}  // namespace test
