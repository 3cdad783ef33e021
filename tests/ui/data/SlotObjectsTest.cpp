// The read-only objects of the device tree's slot rows: the values a slot object reads from its
// entry (and the empty ones once the entry is gone), the collapsed state handed to the editor,
// the page index, the slot count of its one member, the removal of a member from the slot, and
// the navigation between the slot, node, row, member, abonent and device objects.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <memory>

#include "ui/data/AbonentObject.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

// The first member of "conn-0001" (on slot positions 4 and 12) on the I/O node of the first
// channel slot of a KP408's first abonent.
struct Fixture {
  Fixture() {
    test::App();
    engine = std::make_unique<QJSEngine>();
    device = test::MakeDevice(test::FixtureDevice(test::FixtureDevices(), L"KP408-7"));
    abonent = &device->abonents.front();
    connections = test::FixtureConnections();
    connection = test::MakeConnection(connections[0]);
    member = &connection->members[0];
    row = &test::LinkMember(*abonent, *member, IntercomIoMode::Io);
    slot = row->node->slot;
    object = Held(slot->GetObject(editor));
  }
  ~Fixture() {
    others.clear();
    connection.reset();
    device.reset();
    test::ProcessUntil([] { return false; });
  }
  // QML holds it from now on, so its entry hands out this one again.
  template <class T>
  T* Held(T* o) {
    if (o) engine->newQObject(o);
    return o;
  }
  // A second connection's member on another node of the same slot.
  void AddSecondMember() {
    others.push_back(test::MakeConnection(connections[2]));
    test::LinkMember(*abonent, others.back()->members[0], IntercomIoMode::In);
  }

  test::FakeUiDataEditor editor;
  std::unique_ptr<DeviceEntry> device;
  AbonentEntry* abonent = nullptr;
  std::vector<RestApi::TolIntercomConnection> connections;
  std::unique_ptr<IcomConnectionEntry> connection;
  std::vector<std::unique_ptr<IcomConnectionEntry>> others;
  IcomAbonentEntry* member = nullptr;
  SlotInConnectionEntry* row = nullptr;
  SlotEntry* slot = nullptr;
  SlotObject* object = nullptr;
  std::unique_ptr<QJSEngine> engine;  // after the application; gone before the entries' objects
};

TEST(SlotObjectTest, ValuesWhileValidAndOnceTheEntryIsGone) {
  Fixture f;
  SlotObject& o = *f.object;
  const DeviceEntry& device = *f.device;
  const quint64 handle = f.slot->Handle();
  struct Case {
    const char* name;
    QVariant live;
    QVariant gone;
  };
  const Case cases[] = {
      {"id", f.slot->id, QString()},
      {"entryPtr", handle, 0ull},
      {"type", QVariant::fromValue(EntryType::Slot), QVariant::fromValue(EntryType::Slot)},
      {"title", f.slot->Data(Role::TreeTitleOrId, 0, false), QString()},
      {"slotType", QVariant::fromValue(SlotType::Channel), QVariant::fromValue(SlotType::Channel)},
      {"parentDeviceEntryPtr", device.Handle(), 0ull},
      {"parentAbonentEntryPtr", f.abonent->Handle(), 0ull},
      {"deviceId", device.device.deviceId, QString()},
      {"abonentId", f.abonent->abonent.id, QString()},
      {"deviceType", QVariant::fromValue(device.device.deviceType), QVariant::fromValue(DeviceType::None)},
      {"isKp412Like", device.isKp412Like, false},
      {"canSetPageNames", device.canSetPageNames, false},
      {"isServiceConnection", false, false},
      {"occupied", true, true},  // a slot of unknown use offers nothing to assign
      {"collapsed", true, false},
  };
  ASSERT_FALSE(f.slot->id.isEmpty());
  ASSERT_NE(device.device.deviceType, DeviceType::None);
  for (const Case& c : cases) EXPECT_EQ(o.property(c.name), c.live) << c.name;
  EXPECT_EQ(o.getTitle(), o.property("title").toString());
  QSignalSpy connectionsChanged(&o, SIGNAL(connectionsChanged()));
  f.abonent->OnConnectionsChanged();
  EXPECT_EQ(connectionsChanged.count(), 1);

  QSignalSpy validChanged(&o, SIGNAL(validChanged()));
  f.device.reset();
  EXPECT_FALSE(o.valid());
  for (const Case& c : cases) EXPECT_EQ(o.property(c.name), c.gone) << c.name;
  EXPECT_EQ(o.getChannelPageName(), QString());
  EXPECT_EQ(o.getChannelPageIdx(), 0);
  EXPECT_EQ(o.getSlotsCount(), 0);
  EXPECT_FALSE(o.isSelectorLayout());
  EXPECT_FALSE(o.isSelectorLayoutAssigned());
  EXPECT_EQ(o.removeSlotAssignment(), -1);
  EXPECT_EQ(o.getSelfIcomAbonentObject(), nullptr);
  EXPECT_EQ(o.getAbonentObject(), nullptr);
  EXPECT_TRUE(o.getAbonentObjects().isEmpty());
  o.setCollapsed(true);
  EXPECT_TRUE(f.editor.calls.isEmpty());
  EXPECT_TRUE(test::ProcessUntil([&] { return validChanged.count() == 1; }));
}

TEST(SlotObjectTest, AnUnusedSlotIsNotOccupied) {
  Fixture f;
  ASSERT_GE(f.abonent->channelSlots.size(), 2u);
  SlotObject* unused = f.Held(f.abonent->channelSlots[1].GetObject(f.editor));
  EXPECT_FALSE(unused->occupied());
  EXPECT_EQ(unused->getSlotsCount(), 0);
  EXPECT_EQ(unused->removeSlotAssignment(), -1);
  EXPECT_EQ(unused->getSelfIcomAbonentObject(), nullptr);
  EXPECT_TRUE(f.editor.rest.calls.empty());
}

TEST(SlotObjectTest, CollapsedGoesThroughTheEditor) {
  struct Case {
    const char* what;
    bool value;
    bool editorApplies;
    bool called;
    int heard;
  };
  const Case cases[] = {
      {"the value it has", true, true, false, 0},
      {"a new value taken", false, true, true, 1},
      {"a new value refused", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    ASSERT_TRUE(f.slot->collapsed);
    f.editor.applySlotCollapsed = c.editorApplies;
    QSignalSpy changed(f.object, SIGNAL(collapsedChanged()));
    f.object->setProperty("collapsed", c.value);
    EXPECT_EQ(f.editor.calls.contains("SetSlotCollapsed"), c.called);
    EXPECT_EQ(changed.count(), c.heard);
    EXPECT_EQ(f.object->collapsed(), f.slot->collapsed);
  }
}

TEST(SlotObjectTest, PageOfAChannelSlot) {
  struct Case {
    const char* what;
    SlotType type;
    std::uint64_t index;
    std::uint64_t perPage;
    int page;
  };
  const Case cases[] = {
      {"slot 9, four a page", SlotType::Channel, 9, 4, 2},
      {"slot 3, four a page", SlotType::Channel, 3, 4, 0},
      {"no pages", SlotType::Channel, 9, 0, 0},
      {"free slot", SlotType::Free, 9, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.abonent->channelScreensPerPage = c.perPage;
    auto& list = c.type == SlotType::Channel ? f.abonent->channelSlots : f.abonent->freeSlots;
    SlotEntry& entry = list.emplace_back(*f.abonent, c.type, c.index);
    entry.pageName = "Page";
    SlotObject* o = f.Held(entry.GetObject(f.editor));
    EXPECT_EQ(o->getChannelPageIdx(), c.page);
    EXPECT_EQ(o->getChannelPageName(), c.type == SlotType::Channel ? QString("Page") : QString());
  }
}

TEST(SlotObjectTest, SlotsCountAndRemovalNeedExactlyOneMember) {
  struct Case {
    const char* what;
    bool second;
    int positions;
  };
  const Case cases[] = {{"one member", false, 2}, {"two connections", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    if (c.second) f.AddSecondMember();
    EXPECT_EQ(f.object->getSlotsCount(), c.positions);
    const int id = f.object->removeSlotAssignment();
    if (c.second) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(f.editor.rest.calls.empty());
      continue;
    }
    ASSERT_EQ(f.editor.rest.calls.size(), 1u);
    const auto& call = f.editor.rest.calls[0];
    EXPECT_EQ(call.name, "ChangeTolIntercomConnections");
    EXPECT_NE(id, -1);
    // The member leaves the panel slot for a permanent free one; the others are only named.
    const auto sent = RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(call.json);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].Abonents.size(), f.connection->members.size());
    const auto& record = sent[0].Abonents[f.member->index];
    ASSERT_TRUE(record.Slot.has_value()) << call.json;
    EXPECT_EQ(record.Slot->Type(), TolvaneCommon::IntercomSlot::EIntercomSlotType::Permanent) << call.json;
    EXPECT_FALSE(sent[0].Abonents[1].Slot.has_value()) << call.json;
    EXPECT_EQ(f.member->info.config.slotLayout.slotList.size(), 2u);  // the entry waits for the server
  }
}

TEST(SlotObjectTest, NavigationReachesTheObjectsTheEntriesHold) {
  Fixture f;
  SlotObject& o = *f.object;
  IcomAbonentObject* member = f.Held(o.getSelfIcomAbonentObject());
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(f.member->GetObject(f.editor), member);
  EXPECT_EQ(member->getSelfSlotObject(), &o);
  AbonentObject* abonent = f.Held(o.getAbonentObject());
  ASSERT_NE(abonent, nullptr);
  EXPECT_EQ(member->getSelfAbonentObject(), abonent);
  EXPECT_EQ(o.getAbonentObjects(), QList<AbonentObject*>{abonent});
  DeviceObject* device = f.Held(member->getSelfDeviceObject());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(f.device->GetObject(f.editor), device);

  SlotInConnectionObject* row = f.Held(o.checkGetSlotInConnectionObject());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(f.row->GetObject(f.editor), row);
  EXPECT_EQ(row->type(), EntryType::SlotInConnection);
  EXPECT_EQ(row->id(), f.row->id);
  EXPECT_EQ(row->getTitle(), f.row->GetTitle());
  EXPECT_EQ(row->getSelfIcomAbonentObject(), member);
  EXPECT_EQ(row->getParentSlotObject(), &o);

  SlotIoNodeObject* node = f.Held(f.row->node->GetObject(f.editor));
  EXPECT_EQ(node->type(), EntryType::SlotIoNode);
  EXPECT_EQ(node->getTitle(), f.row->node->GetTitle());
  EXPECT_EQ(node->getSelfIcomAbonentObject(), member);
  EXPECT_EQ(node->getParentSlotObject(), &o);
  EXPECT_EQ(node->checkGetSlotInConnectionObject(), row);
  // The partner is on no key of this tree. Held first: an object QML does not hold yet is made
  // anew on each call (the two sides of one comparison are evaluated in either order).
  IcomAbonentObject* partner = f.Held(f.member->GetPartnerEntry()->GetObject(f.editor));
  EXPECT_EQ(o.getPartnerIcomAbonentObject(), partner);
  EXPECT_EQ(o.getSomePartnerSlotInConnectionObject(), nullptr);
  EXPECT_EQ(node->getSomePartnerSlotInConnectionObject(), nullptr);
  EXPECT_EQ(row->getSomePartnerSlotInConnectionObject(), nullptr);

  // The member goes: its row stays in the tree, with nothing to reach.
  f.connection.reset();
  EXPECT_FALSE(member->valid());
  EXPECT_EQ(member->getSelfSlotObject(), nullptr);
  EXPECT_EQ(member->getSelfAbonentObject(), nullptr);
  EXPECT_EQ(member->getSelfDeviceObject(), nullptr);
  EXPECT_TRUE(row->valid());
  EXPECT_EQ(row->getSelfIcomAbonentObject(), nullptr);
  EXPECT_EQ(o.getSelfIcomAbonentObject(), nullptr);
  EXPECT_EQ(node->getSelfIcomAbonentObject(), nullptr);
  EXPECT_FALSE(o.occupied());
  f.device.reset();
  for (TolBaseObject* gone : std::initializer_list<TolBaseObject*>{row, node}) {
    EXPECT_FALSE(gone->valid());
    EXPECT_EQ(gone->entryPtr(), 0u);
    EXPECT_EQ(gone->id(), QString());
    EXPECT_EQ(gone->getTitle(), QString());
  }
  EXPECT_EQ(row->getParentSlotObject(), nullptr);
  EXPECT_EQ(node->getParentSlotObject(), nullptr);
}

TEST(SlotObjectTest, AMemberWithoutAKeyHasNoSelfObjects) {
  test::App();
  test::FakeUiDataEditor editor;
  QJSEngine engine;  // gone before the editor its objects apply through
  auto connection = test::MakeConnection(test::FixtureConnections()[0]);
  IcomAbonentObject* member = connection->members[0].GetObject(editor);
  engine.newQObject(member);
  EXPECT_EQ(member->getSelfSlotObject(), nullptr);
  EXPECT_EQ(member->getSelfAbonentObject(), nullptr);
  EXPECT_EQ(member->getSelfDeviceObject(), nullptr);
  connection.reset();
  test::ProcessUntil([] { return false; });
}

// The steps that have no target or more than one: a slot two ends use names neither end nor a
// partner; a group member has no partner; the end's two ways to its connection give one object,
// the same for every end while QML holds it; the connection lists its ends in order; an end met
// on two nodes of the abonent's slot is listed once.
TEST(SlotObjectTest, NavigationWithNoneOrSeveralTargets) {
  Fixture f;
  IcomAbonentObject* member = f.Held(f.member->GetObject(f.editor));
  IcomConnectionObject* connection = f.Held(member->getIcomConnectionObject());
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(member->getParentConnectionObject(), connection);
  IcomAbonentObject* partner = f.Held(member->getPartnerIcomAbonentObject());
  ASSERT_NE(partner, nullptr);
  EXPECT_EQ(partner->getIcomConnectionObject(), connection);
  EXPECT_EQ(partner->getPartnerIcomAbonentObject(), member);
  EXPECT_EQ(connection->getAllIcomAbonentObjects(), (QList<IcomAbonentObject*>{member, partner}));

  // The same end on a second node of the slot: the abonent lists it once.
  test::LinkMember(*f.abonent, *f.member, IntercomIoMode::In);
  AbonentObject* abonent = f.Held(f.object->getAbonentObject());
  EXPECT_EQ(abonent->getAllIcomAbonentObjects(), QList<IcomAbonentObject*>{member});

  // A second connection's end on the slot: no only end, so no partner either.
  Fixture two;
  two.AddSecondMember();
  EXPECT_EQ(two.object->getSelfIcomAbonentObject(), nullptr);
  EXPECT_EQ(two.object->getPartnerIcomAbonentObject(), nullptr);

  // A group member has no partner.
  auto group = test::MakeConnection(f.connections[1]);
  IcomAbonentObject* groupMember = f.Held(group->members[0].GetObject(f.editor));
  EXPECT_EQ(groupMember->getPartnerIcomAbonentObject(), nullptr);
  IcomConnectionObject* groupObject = f.Held(groupMember->getIcomConnectionObject());
  EXPECT_EQ(groupObject->getAllIcomAbonentObjects().size(), static_cast<qsizetype>(group->members.size()));
  group.reset();
  EXPECT_TRUE(groupObject->getAllIcomAbonentObjects().isEmpty());
  EXPECT_TRUE(groupObject->getAbonentIds().isEmpty());
}

// Once QML lets an object go and its engine collects it, the entry forgets it and makes a new,
// valid one on the next step.
TEST(SlotObjectTest, ACollectedObjectIsMadeAnew) {
  Fixture f;
  const QJSValue slot = f.engine->newQObject(f.object);  // the slot object stays through the collection
  QPointer<IcomAbonentObject> first = f.member->GetObject(f.editor);
  {
    QJSValue held = f.engine->newQObject(first.data());
    EXPECT_EQ(f.object->getSelfIcomAbonentObject(), first.data());
  }
  f.engine->collectGarbage();
  ASSERT_TRUE(test::ProcessUntil([&] { return first.isNull(); }));
  EXPECT_EQ(f.member->HeldObject(), nullptr);
  IcomAbonentObject* second = f.Held(f.object->getSelfIcomAbonentObject());
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->valid());
  EXPECT_EQ(f.object->getSelfIcomAbonentObject(), second);
}

}  // namespace
