// Two consoles against the demo intercom in-process: blocking a connection and changing one end's
// operation mode go to the server at once, each as a connection change carrying only that field,
// and the server's notifications bring the values into the objects of the other console.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/SlotEntries.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder;
using TolvaneCommon::Ui::IntercomOperationMode;

std::vector<QJsonObject> ConnectionChanges(sim::Intercom& demo) {
  std::vector<QJsonObject> out;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == "PUT" && request.path == "/api/tol_intercom/connections")
      for (const QJsonValue& one : QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).array())
        out.push_back(one.toObject());
  return out;
}

// A partner connection whose first end sits on a key, so that its state can change.
Ui::IcomConnectionEntry* PartnerOnAKey(Ui::IntercomDataManager& manager) {
  for (Ui::IcomConnectionEntry& connection : manager.GetIcomConnsList())
    if (!connection.IsGroup() && !connection.members.empty() && connection.members.front().intercomInfo &&
        connection.members.front().GetAbonentEntry())
      return &connection;
  return nullptr;
}

TEST(DemoEndToEnd, BlockingAConnectionAndAnEndsModeGoAtOnceAndComeBack) {
  test::TwoConsolesOnDemo consoles;
  ASSERT_TRUE(consoles.Start());
  sim::Intercom& demo = consoles.demo;
  Ui::IntercomDataManager& one = consoles.first->Gui().DataManager();
  Ui::IntercomDataManager& two = consoles.second->Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return PartnerOnAKey(one) && PartnerOnAKey(two); }));
  Ui::IcomConnectionEntry& entry = *PartnerOnAKey(one);
  const QString id = entry.record.id;
  Ui::IcomConnectionEntry* otherEntry = two.GetIcomConnectionEntryById(id);
  ASSERT_NE(otherEntry, nullptr);
  Ui::IcomConnectionObject* connection = entry.GetObject(one);
  Ui::IcomConnectionObject* otherConnection = otherEntry->GetObject(two);
  demo.Rest().ClearRequests();

  // Blocked at once: only the flag and the names of the connection and its ends go.
  const bool blocked = !connection->blocked();
  ASSERT_NE(connection->setApplyBlocked(blocked), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return otherConnection->blocked() == blocked; }));
  EXPECT_TRUE(test::PumpUntil([&] { return connection->blocked() == blocked; }));
  EXPECT_FALSE(otherConnection->modified());
  std::vector<QJsonObject> sent = ConnectionChanges(demo);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].value("Blocked"), QJsonValue(blocked));
  EXPECT_EQ(sent[0].value("Id").toString(), id);
  EXPECT_FALSE(sent[0].contains("Name"));

  // One end's operation mode at once, chosen among those it offers.
  Ui::IcomAbonentObject* end = entry.members.front().GetObject(one);
  Ui::IcomAbonentObject* otherEnd = otherEntry->members.front().GetObject(two);
  IntercomOperationMode mode = end->operationMode();
  for (const IntercomOperationMode offered : end->allowedOperationModes())
    if (offered != end->operationMode()) mode = offered;
  ASSERT_NE(mode, end->operationMode()) << "the end offers no other mode";
  demo.Rest().ClearRequests();
  ASSERT_NE(end->setApplyOperationMode(mode), -1);
  ASSERT_TRUE(test::PumpUntil([&] { return otherEnd->operationMode() == mode; }));
  EXPECT_TRUE(test::PumpUntil([&] { return end->operationMode() == mode; }));
  sent = ConnectionChanges(demo);
  ASSERT_EQ(sent.size(), 1u);
  const QJsonArray ends = sent[0].value("Abonents").toArray();
  ASSERT_EQ(ends.size(), static_cast<qsizetype>(entry.members.size()));
  EXPECT_TRUE(ends[0].toObject().contains("OperationMode"));
  EXPECT_FALSE(ends[1].toObject().contains("OperationMode"));
  EXPECT_FALSE(sent[0].contains("Blocked"));
}

// A refused change of one end: the error list shows it, and the end shows the server's mode
// again, both after an apply of an edit and after a value sent at once.
TEST(DemoEndToEnd, ARefusedEndChangeIsListedAndTheEndShowsTheServersMode) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("voder", "voder-demo"));
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return PartnerOnAKey(manager) != nullptr; }));
  Ui::IcomAbonentEntry& member = PartnerOnAKey(manager)->members.front();
  Ui::IcomAbonentObject* end = member.GetObject(manager);
  const IntercomOperationMode stored = member.intercomInfo->info.operationMode;
  IntercomOperationMode mode = stored;
  for (const IntercomOperationMode offered : end->allowedOperationModes())
    if (offered != stored) mode = offered;
  ASSERT_NE(mode, stored) << "the end offers no other mode";
  QSignalSpy errors(&console.Gui().Bridge(), &Ui::QmlBridge::newErrorAdded);

  test::RefuseOnce(console.demo, "PUT", "/api/tol_intercom/connections", "mode refused");
  end->setOperationMode(mode);
  ASSERT_TRUE(end->modified());
  ASSERT_NE(end->applyChanges(true), -1);
  ASSERT_TRUE(test::PumpUntil([&] {
    return test::ErrorsHolding(errors, "returned status code 400") >= 1 && !end->modified();
  })) << test::ErrorTexts(errors);
  EXPECT_EQ(end->operationMode(), stored);

  test::RefuseOnce(console.demo, "PUT", "/api/tol_intercom/connections", "mode refused");
  ASSERT_NE(end->setApplyOperationMode(mode), -1);
  // The second refusal's own entry: the audio device may list one of its own meanwhile.
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "mode refused") >= 2; }))
      << test::ErrorTexts(errors);
  EXPECT_EQ(end->operationMode(), stored);
  EXPECT_EQ(member.intercomInfo->info.operationMode, stored);
  EXPECT_FALSE(end->modified());
}

// "Rename channel" writes the key's name through the device tree: the server takes it and the tree
// shows it from the notification; a refused rename is listed and leaves the old name.
TEST(DemoEndToEnd, RenamingAChannelReachesTheServerAndARefusalIsListed) {
  test::LoggedInDemo console;
  ASSERT_TRUE(console.LogIn("voder", "voder-demo"));
  Ui::IntercomDataManager& manager = console.Gui().DataManager();
  ASSERT_TRUE(test::PumpUntil([&] { return PartnerOnAKey(manager) != nullptr; }));
  Ui::IcomAbonentEntry& member = PartnerOnAKey(manager)->members.front();
  Ui::SlotEntry* slot = member.CheckGetOnlyOneSlot();
  ASSERT_NE(slot, nullptr);
  Ui::DevAboSlotTreeModel& tree = manager.DevAboSlotTree();
  const int role = static_cast<int>(Ui::Role::SlotName);
  const auto shown = [&] {
    return tree.data(QModelIndex(tree.getPersistentModelIndex(slot->Handle())), role).toString();
  };
  const QString before = shown();
  QSignalSpy errors(&console.Gui().Bridge(), &Ui::QmlBridge::newErrorAdded);
  ASSERT_TRUE(tree.setData(tree.getPersistentModelIndex(slot->Handle()), before + " B", role));
  ASSERT_TRUE(test::PumpUntil([&] { return shown() == before + " B"; })) << shown().toStdString();
  std::vector<QJsonObject> sent = ConnectionChanges(console.demo);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().value("Id").toString(), member.connection->record.id);
  // The same name again sends nothing and is no success.
  EXPECT_FALSE(tree.setData(tree.getPersistentModelIndex(slot->Handle()), before + " B", role));

  test::RefuseOnce(console.demo, "PUT", "/api/tol_intercom/connections", "name refused", "\"Other\"");
  ASSERT_TRUE(tree.setData(tree.getPersistentModelIndex(slot->Handle()), "Other", role));
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "name refused") >= 1; }))
      << test::ErrorTexts(errors);
  EXPECT_EQ(shown(), before + " B");
}

}  // namespace
