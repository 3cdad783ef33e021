// Stand-ins the tests of the interface data share: a bridge that only reports refused requests,
// an edit interface that records each change with its entry and sends nothing (the set-and-apply
// requests reach its recording REST client), and a minimal editable object over any entry.
#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <string>
#include <vector>

#include "rest/Abonent.h"
#include "rest/AutomationStateMachine.h"
#include "rest/DeviceRequests.h"
#include "rest/Group.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/SlotEntries.h"

#include "ui/data/IUiDataEditor.h"
#include "ui/data/TolBaseObject.h"
#include "ui/data/fakes/FakeRestClient.h"

namespace test {

using FakeBridge = TolVoder::Ui::BridgeSignals;

// Every change answers `nextRequestId` (and counts up) and records its name and entry. A device
// change is built as the data manager builds it: the object's edits written into a blank change
// record, whose JSON is kept; with nothing written nothing is sent (-1). Abonent changes alike.
class FakeUiDataEditor final : public TolVoder::Ui::IUiDataEditor {
 public:
  using Items = TolVoder::Ui::CustomAttributeItems;
  struct Change {
    QString name;
    const void* entry = nullptr;
    std::string json;  // the change record, where one is built
    int id = -1;
  };

  int ChangeDevice(const TolVoder::Ui::DeviceEntry& entry, bool withAbonents) override {
    RestApi::DeviceChangeRequest request;
    auto* object = entry.GetHeldObject();
    if (!object || !object->valid() || !object->applyChangesTo(request))
      return Recorded("ChangeDevice", &entry, {}, -1);
    JSON::Value json;
    request.ToJson(json);
    return Recorded(withAbonents ? "ChangeDeviceWithAbonents" : "ChangeDevice", &entry, json.GetUtf8String(),
                    nextRequestId++);
  }
  int EnableDevice(const TolVoder::Ui::DeviceEntry& entry) override { return Sent("EnableDevice", &entry); }
  int DisableDevice(const TolVoder::Ui::DeviceEntry& entry) override { return Sent("DisableDevice", &entry); }
  int ChangeAbonent(const TolVoder::Ui::AbonentEntry& entry) override {
    std::shared_ptr<RestApi::Abonent> record = entry.CreateRestAbonent();
    auto* object = entry.GetHeldObject();
    if (!object || !object->valid() || !object->applyChangesTo(*record))
      return Recorded("ChangeAbonent", &entry, {}, -1);
    JSON::Value json;
    record->ToJson(json);
    return Recorded("ChangeAbonent", &entry, json.GetUtf8String(), nextRequestId++);
  }
  int EnableAbonent(const TolVoder::Ui::AbonentEntry& entry) override { return Sent("EnableAbonent", &entry); }
  int DisableAbonent(const TolVoder::Ui::AbonentEntry& entry) override { return Sent("DisableAbonent", &entry); }
  // Connection and member changes are built as the data manager builds them; the list's JSON
  // is kept, and with nothing written nothing is sent (-1).
  int ChangeIcomConnection(const TolVoder::Ui::IcomConnectionEntry& entry, bool withMembers) override {
    return RecordedList(withMembers ? "ChangeIcomConnectionWithMembers" : "ChangeIcomConnection", &entry,
                        TolVoder::Ui::BuildIcomConnectionChange(entry, withMembers));
  }
  int ChangeIcomAbonent(const TolVoder::Ui::IcomAbonentEntry& entry) override {
    return RecordedList("ChangeIcomAbonent", &entry, TolVoder::Ui::BuildIcomAbonentChange(entry));
  }
  int RecordedList(const char* name, const void* entry, const TolVoder::Ui::IcomConnectionList& list) {
    if (!list) return Recorded(name, entry, {}, -1);
    return Recorded(name, entry, JsonOf(list->front()), nextRequestId++);
  }
  // The machine's edits written into a record holding its id, as the data manager sends it.
  int ChangeAutomationStateMachine(const TolVoder::Ui::AutomationStateMachineEntry& entry) override {
    RestApi::AutomationStateMachine record;
    record.Id = entry.record.id.toStdWString();
    auto* object = qobject_cast<TolVoder::Ui::AutomationStateMachineObject*>(entry.HeldObject());
    if (!object || !object->valid() || !object->applyChangesTo(record))
      return Recorded("ChangeAutomationStateMachine", &entry, {}, -1);
    return Recorded("ChangeAutomationStateMachine", &entry, JsonOf(record), nextRequestId++);
  }
  int ChangeAutomationStateMachineEnabled(const QString& id, bool enabled) override {
    return Recorded("ChangeAutomationStateMachineEnabled", nullptr,
                    (id + (enabled ? QStringLiteral(" on") : QStringLiteral(" off"))).toStdString(), nextRequestId++);
  }
  int ResetAutomationStateMachineTriggerCounter(const QString& id) override {
    return Recorded("ResetAutomationStateMachineTriggerCounter", nullptr, id.toStdString(), nextRequestId++);
  }
  // The group's edits written into a record holding its id.
  int ChangeMatrixGroup(const TolVoder::Ui::MatrixGroupEntry& entry) override {
    RestApi::Group record;
    record.Id = entry.record.id.toStdWString();
    auto* object = entry.GetHeldObject();
    if (!object || !object->valid() || !object->applyChangesTo(record))
      return Recorded("ChangeMatrixGroup", &entry, {}, -1);
    return Recorded("ChangeMatrixGroup", &entry, JsonOf(record), nextRequestId++);
  }
  // With `applySlotCollapsed` the entry takes the value, as the data manager's tree does.
  void SetSlotCollapsed(const TolVoder::Ui::SlotEntry& entry, bool collapsed) override {
    calls << "SetSlotCollapsed";
    if (applySlotCollapsed) const_cast<TolVoder::Ui::SlotEntry&>(entry).collapsed = collapsed;
  }
  int RemoveConnection(const TolVoder::Ui::IcomConnectionEntry& entry) override {
    return Sent("RemoveConnection", &entry);
  }
  int Disconnect(const TolVoder::Ui::IcomAbonentEntry& entry) override { return Sent("Disconnect", &entry); }
  Items GetDeviceCustomAttributes() const override {
    Items items;
    for (const auto& item : deviceAttributes) items.append(std::cref(item));
    return items;
  }
  Items GetAbonentCustomAttributes() const override {
    Items items;
    for (const auto& item : abonentAttributes) items.append(std::cref(item));
    return items;
  }
  Items GetGroupCustomAttributes() const override {
    Items items;
    for (const auto& item : groupAttributes) items.append(std::cref(item));
    return items;
  }
  void UpdateTestModesSetByCurrentUser(const QString& abonentId, TolvaneCommon::Ui::ETestMode) override {
    calls << "UpdateTestModesSetByCurrentUser";
    testModesSetFor << abonentId;
  }
  RestApi::IRestClient& GetRestClient() override { return rest; }
  FakeBridge& GetQmlBridge() override { return bridge; }
  TolVoder::Ui::ServerConfig ActiveServerConfig() const override { return serverConfig; }
  void ResetChannelSpeakerGain(const TolVoder::Ui::DeviceEntry&) override { calls << "ResetChannelSpeakerGain"; }
  void ResetChannelMicGain(const TolVoder::Ui::DeviceEntry&) override { calls << "ResetChannelMicGain"; }
  // The whole record's JSON; -1 while `refuseTrunks`, as an editor that cannot send.
  int ChangeTrunkData(const RestApi::TrunkData& trunk) override {
    return Recorded("ChangeTrunkData", nullptr, JsonOf(trunk), refuseTrunks ? -1 : nextRequestId++);
  }
  // The applies objects follow; Answer and Fail hand an outcome over as the data manager does.
  void FollowApply(int requestId, TolVoder::Ui::TolEditableObject& object) override { followed[requestId] = &object; }
  void Answer(int requestId) {
    if (auto object = followed.take(requestId)) object->OnApplyAnswered(requestId);
  }
  void Fail(int requestId, bool answered) {
    if (auto object = followed.take(requestId)) object->OnApplyFailed(requestId, answered);
  }
  QMap<int, QPointer<TolVoder::Ui::TolEditableObject>> followed;

  template <class Record>
  static std::string JsonOf(const Record& record) {
    JSON::Value json;
    record.ToJson(json);
    return json.GetUtf8String();
  }
  int Sent(const char* name, const void* entry = nullptr) { return Recorded(name, entry, {}, nextRequestId++); }
  int Recorded(const char* name, const void* entry, std::string json, int id) {
    calls << QString::fromLatin1(name);
    changes.push_back({QString::fromLatin1(name), entry, std::move(json), id});
    return id;
  }
  // The last change of that name, or null.
  const Change* Last(const QString& name) const {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  FakeBridge bridge;
  TolVoder::Ui::ServerConfig serverConfig;  // the active server's
  FakeRestClient rest;
  QStringList calls;
  std::vector<Change> changes;
  QStringList testModesSetFor;
  std::vector<TolVoder::Ui::CustomAttributeItem> deviceAttributes;
  std::vector<TolVoder::Ui::CustomAttributeItem> abonentAttributes;
  std::vector<TolVoder::Ui::CustomAttributeItem> groupAttributes;
  int nextRequestId = 1;
  bool applySlotCollapsed = false;
  bool refuseTrunks = false;
};

// An editable object with one edited flag; `resets` counts the dropped edits.
class FakeObject : public TolVoder::Ui::TolEditableObject {
  Q_OBJECT
 public:
  FakeObject(TolVoder::Ui::IUiDataEditor& editor, TolVoder::Ui::EntryType type)
      : TolEditableObject(editor), m_type(type) {}
  QString getTitle() const override { return QStringLiteral("fake"); }
  quint64 entryPtr() const override { return 0; }
  QString id() const override { return {}; }
  TolVoder::Ui::EntryType type() const override { return m_type; }
  int applyChanges(bool resetOnFailure) override {
    return ApplyWith(resetOnFailure, [this] { return static_cast<test::FakeUiDataEditor&>(Editor()).Sent("apply"); });
  }
  void resetChanges() override {
    ++resets;
    doSetModified(false);
  }
  void edit() { doSetModified(true); }

  int resets = 0;

 private:
  TolVoder::Ui::EntryType m_type;
};

}  // namespace test
