// Model entries over the REST fixtures: the registry of live handles, role answers with their
// hand-on to the parent, cross-reference cells that empty whichever side dies first, and the
// channel-slot bound of a desktop layout.
#include <gtest/gtest.h>

#include <memory>

#include "rest/Group.h"
#include "support/TestEnvironment.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/MatrixEntries.h"
#include "uicommon/UiIntercomRules.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

using test::MakeDevice;

std::unique_ptr<MatrixGroupEntry> MakeGroup(const wchar_t* id) {
  RestApi::Group group;
  group.Id = id;
  group.Name = L"Red";
  return std::make_unique<MatrixGroupEntry>(group, 0);
}

TEST(EntryRegistry, OnlyLiveHandlesResolve) {
  test::App();
  const auto devices = test::FixtureDevices();
  const std::size_t before = EntryBase::LiveCount();
  auto device = MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  EXPECT_GT(EntryBase::LiveCount(), before + 3);  // the device, its abonents and their slots
  const quint64 deviceHandle = device->Handle();
  const quint64 abonentHandle = device->abonents.front().Handle();

  EXPECT_EQ(EntryBase::FromHandle(deviceHandle), device.get());
  EXPECT_EQ(EntryBase::FromHandleAs<AbonentEntry>(abonentHandle), &device->abonents.front());
  EXPECT_EQ(EntryBase::FromHandleAs<AbonentEntry>(deviceHandle), nullptr);  // another class
  EXPECT_EQ(EntryBase::GetDevice(abonentHandle, true), device.get());       // through its parent
  EXPECT_EQ(EntryBase::GetDevice(abonentHandle, false), nullptr);
  EXPECT_EQ(IntercomBaseEntry::FromHandle(abonentHandle), &device->abonents.front());

  // QML holds handles as JavaScript numbers, which are exact only up to 2^53.
  for (const quint64 handle : {deviceHandle, abonentHandle})
    EXPECT_EQ(static_cast<quint64>(static_cast<double>(handle)), handle) << handle;
  EXPECT_LE((1ULL << EntryBase::kPlaceBits) << EntryBase::kStampBits, 1ULL << 53);

  // Zero, forged (near a live handle, its neighbour's place, the entry's address, anywhere) and
  // stale handles give nothing.
  EXPECT_EQ(EntryBase::FromHandle(0), nullptr);
  for (const quint64 forged :
       {deviceHandle + 1, deviceHandle - 1, deviceHandle + (1ULL << EntryBase::kStampBits),
        deviceHandle - (1ULL << EntryBase::kStampBits), deviceHandle + (1ULL << 53),
        static_cast<quint64>(reinterpret_cast<quintptr>(device.get())), quint64{0xdeadbeef}, ~quint64{0}})
    EXPECT_EQ(EntryBase::FromHandle(forged), nullptr) << forged;
  device.reset();
  EXPECT_EQ(EntryBase::LiveCount(), before);
  EXPECT_EQ(EntryBase::FromHandle(deviceHandle), nullptr);
  EXPECT_EQ(EntryBase::FromHandle(abonentHandle), nullptr);
  EXPECT_EQ(EntryBase::GetAbonent(abonentHandle, true), nullptr);

  // The places the dead entries left are taken by new ones; the old handles still name nothing.
  auto again = MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  EXPECT_EQ(EntryBase::FromHandle(again->Handle()), again.get());
  EXPECT_NE(again->Handle(), deviceHandle);
  EXPECT_EQ(EntryBase::FromHandle(deviceHandle), nullptr);
  EXPECT_EQ(EntryBase::FromHandle(abonentHandle), nullptr);
}

TEST(DeviceEntries, RoleAnswersAndHandOnToTheParent) {
  test::App();
  const auto devices = test::FixtureDevices();
  auto device = MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  const AbonentEntry& director = device->abonents.front();

  EXPECT_EQ(device->Data(Role::DeviceId, 0, false).toString(), "KP408-7");
  EXPECT_EQ(director.Data(Role::AbonentId, 0, false).toString(), "KP408-7.01");
  EXPECT_EQ(director.Data(Role::AbonentTitle, 0, false).toString(), "Director");
  EXPECT_FLOAT_EQ(director.Data(Role::AbonentOutGain, 0, false).toFloat(), -3.5f);
  EXPECT_EQ(director.Data(Role::Type, 0, false).value<EntryType>(), EntryType::Abonent);

  // A flag: the bool, or its text; an empty cell for a false flag where the role asks for one.
  EXPECT_EQ(director.Data(Role::AbonentEnabled, 0, false), QVariant(true));
  EXPECT_FALSE(director.Data(Role::AbonentEnabled, 0, true).toString().isEmpty());
  EXPECT_TRUE(device->abonents[1].Data(Role::AbonentGlobalAutoMuteEnabled, 0, false).toBool());
  EXPECT_EQ(director.Data(Role::AbonentGlobalAutoMuteEnabled, 0, true).toString(), QString());

  // What an abonent does not answer goes to its device only while levels are left.
  EXPECT_EQ(director.Data(Role::DeviceId, 1, false).toString(), "KP408-7");
  EXPECT_FALSE(director.Data(Role::DeviceId, 0, false).isValid());
}

TEST(DeviceEntries, DesktopLayoutSizesTheChannelSlotsWithinTheBound) {
  test::App();
  struct Case {
    const wchar_t* specific;
    std::size_t slotCount;
    bool warned;
  };
  const Case cases[] = {
      {LR"({"LayoutColumns":8,"LayoutRows":4})", 32, false},
      {LR"({"LayoutColumns":0,"LayoutRows":4})", 0, false},
      {LR"({"LayoutColumns":4294967295,"LayoutRows":4294967295})", U::kMaxChannelSlotsPerAbonent, true},
  };
  for (const auto& c : cases) {
    test::ClearLog();
    const std::wstring json = LR"({"Id":"DESK-9","Type":"Desktop","DesktopSpecific":)" + std::wstring(c.specific) +
                              LR"(,"Abonents":[{"Id":"DESK-9.01","DeviceId":"DESK-9"}]})";
    const RestApi::Device rest = test::DeviceFromJson(json);
    ASSERT_EQ(rest.Abonents.size(), 1u);
    auto device = MakeDevice(rest);
    EXPECT_EQ(device->abonents.front().channelSlots.size(), c.slotCount) << text::UTF16_UTF8(c.specific);
    EXPECT_EQ(!test::LogTextsWith(L"desktop layout").empty(), c.warned) << text::UTF16_UTF8(c.specific);
  }
}

TEST(EntryCells, GroupMembershipEmptiesWhicheverSideDiesFirst) {
  test::App();
  const auto devices = test::FixtureDevices();
  {  // the group first
    auto device = MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
    auto group = MakeGroup(L"g-red");
    AbonentEntry& abonent = device->abonents.front();
    group->AddAbonent(abonent);
    EXPECT_EQ(abonent.matrixGroup.Get(), group.get());
    EXPECT_EQ(abonent.GetMatrixGroupName(), "Red");
    group.reset();
    EXPECT_EQ(abonent.matrixGroup.Get(), nullptr);
    EXPECT_TRUE(abonent.GetMatrixGroupName().isNull());
  }
  {  // the abonent first: its cell in the group empties, the other member stays
    auto device = MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
    auto other = MakeDevice(test::FixtureDevice(devices, L"SIP-1"));
    auto group = MakeGroup(L"g-red");
    group->AddAbonent(device->abonents.front());
    group->AddAbonent(other->abonents.front());
    device.reset();
    ASSERT_EQ(group->members.size(), 2u);
    EXPECT_EQ(group->members[0].Get(), nullptr);
    EXPECT_EQ(group->members[1].Get(), &other->abonents.front());
    group->DeleteAbonent(other->abonents.front());
    EXPECT_EQ(other->abonents.front().matrixGroup.Get(), nullptr);
    ASSERT_EQ(group->members.size(), 1u);
    EXPECT_EQ(group->members[0].Get(), nullptr);
  }
}

TEST(EntryCells, ARefOutlivesItsEntry) {
  test::App();
  const auto devices = test::FixtureDevices();
  auto device = MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  const EntryRef<AbonentEntry> ref = device->abonents.front().GetHandle();
  const EntryRef<AbonentEntry> same = device->abonents.front().GetHandle();
  EXPECT_TRUE(ref.SameCell(same));
  EXPECT_FALSE(ref.SameCell(device->abonents[1].GetHandle()));
  EXPECT_EQ(ref.Get(), &device->abonents.front());
  device.reset();
  EXPECT_TRUE(ref.HasCell());
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(static_cast<bool>(ref));
}

}  // namespace
