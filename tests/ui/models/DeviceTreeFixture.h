// The device tree over two fixture devices (one with abonents, one that always has one), with
// the helpers that change its entries the way the data manager does.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <memory>

#include "ModelTestSupport.h"
#include "ui/models/DevAboSlotTreeModel.h"

namespace test {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

constexpr int kCustom0 = static_cast<int>(Role::FirstCustom);
inline int R(Role role) { return static_cast<int>(role); }

// A device that always has one abonent, with that abonent in its record; or one with several.
inline const RestApi::Device& FirstDevice(bool alwaysOneAbonent) {
  for (const auto& rest : test::Devices()) {
    const auto probe = test::FakeDeviceSource::MakeDevice(rest, false);
    if (probe->alwaysOneAbonent == alwaysOneAbonent &&
        (alwaysOneAbonent ? rest.Abonents.size() == 1 : rest.Abonents.size() >= 2))
      return rest;
  }
  ADD_FAILURE() << "no such fixture device";
  return test::Devices().front();
}

class DeviceTree : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    // Rows: 0 a device with abonents, 1 a device shown without its only abonent's level.
    multi = &source.AppendDevice(test::FakeDeviceSource::MakeDevice(FirstDevice(false)));
    single = &source.AppendDevice(test::FakeDeviceSource::MakeDevice(FirstDevice(true)));
    ASSERT_GE(multi->abonents.size(), 2u);
    ASSERT_EQ(single->abonents.size(), 1u);
    // Channel slots as a page of them is made, before the model sees the devices.
    for (AbonentEntry* abonent : {&multi->abonents.front(), &single->abonents.front()})
      for (std::uint64_t i = abonent->channelSlots.size(); i < 3; ++i)
        abonent->channelSlots.emplace_back(*abonent, SlotType::Channel, i);
    model = std::make_unique<DevAboSlotTreeModel>(source);
    model->SetRoles({Role::TreeTitleOrId, Role::DeviceTitle, Role::AbonentTitle, Role::EntryPtr});
    model->SetColumnHeaders({{R(Role::TreeTitleOrId), "Name", "N"},
                             {R(Role::DeviceTitle), "Device", "D"},
                             {R(Role::AbonentTitle), "Abonent", "A"},
                             {R(Role::VuIndicator), "Level", "L"}});
    tester =
        std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    log = std::make_unique<test::SignalLog>(*model);
  }
  void TearDown() override { EXPECT_EQ(model->IgnoredNotifications(), expectedIgnored); }

  AbonentEntry& Abonent(int row) { return multi->abonents[static_cast<std::size_t>(row)]; }
  // Free slots join the abonent as the data manager announces them.
  void AddFreeSlots(AbonentEntry& abonent, int count) {
    for (int i = 0; i < count; ++i) {
      const int index = static_cast<int>(abonent.freeSlots.size());
      model->OnBeginInsertFreeSlot(abonent, index);
      abonent.freeSlots.emplace_back(abonent, SlotType::Free, static_cast<std::uint64_t>(index));
      model->OnEndInsertRows();
    }
  }
  SlotEntry& FirstChannelSlot() { return Abonent(0).channelSlots.front(); }
  // Appends one slot in connection to the node as the data manager does; returns the model's answer.
  bool Append(SlotIoNodeEntry& node) {
    const bool refresh = model->OnBeginAppendSlotInConnection(node);
    node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), Member());
    model->OnEndAppendSlotInConnection();
    return refresh;
  }
  bool RemoveLast(SlotIoNodeEntry& node) {
    const bool refresh = model->OnBeginRemoveSlotInConnection(node.slotsInConnection.back());
    node.slotsInConnection.pop_back();
    model->OnEndRemoveSlotInConnection();
    return refresh;
  }
  IcomAbonentEntry& Member() {
    if (!connection) connection = test::FakeIcomConnSource::MakeConnection(test::FixtureConnections().front());
    return connection->members.front();
  }
  QModelIndex SlotIndex(const SlotEntry& slot) { return model->GetIndex(slot); }

  test::FakeDeviceSource source;
  DeviceEntry* multi = nullptr;
  DeviceEntry* single = nullptr;
  std::unique_ptr<IcomConnectionEntry> connection;
  std::unique_ptr<DevAboSlotTreeModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
  std::unique_ptr<test::SignalLog> log;
  int expectedIgnored = 0;
};

}  // namespace test
