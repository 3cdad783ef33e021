// Stand-ins the tests of the interface data share: a bridge that only reports refused requests,
// an edit interface that records what it was asked and sends nothing, and a minimal editable
// object over any entry.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "ui/data/IUiDataEditor.h"
#include "ui/data/TolBaseObject.h"

namespace test {

class FakeBridge : public QObject {
  Q_OBJECT
 signals:
  void requestFailed(int requestId, const QString& title, const QString& detail);
};

// Every change answers `nextRequestId` (and counts up) and records its name.
class FakeUiDataEditor final : public TolVoder::Ui::IUiDataEditor {
 public:
  using Items = TolVoder::Ui::CustomAttributeItems;
  int ChangeDevice(const TolVoder::Ui::DeviceEntry&, bool) override { return Sent("ChangeDevice"); }
  int EnableDevice(const TolVoder::Ui::DeviceEntry&) override { return Sent("EnableDevice"); }
  int DisableDevice(const TolVoder::Ui::DeviceEntry&) override { return Sent("DisableDevice"); }
  int ChangeAbonent(const TolVoder::Ui::AbonentEntry&) override { return Sent("ChangeAbonent"); }
  int EnableAbonent(const TolVoder::Ui::AbonentEntry&) override { return Sent("EnableAbonent"); }
  int DisableAbonent(const TolVoder::Ui::AbonentEntry&) override { return Sent("DisableAbonent"); }
  int ChangeIcomConnection(const TolVoder::Ui::IcomConnectionEntry&, bool) override {
    return Sent("ChangeIcomConnection");
  }
  int ChangeIcomAbonent(const TolVoder::Ui::IcomAbonentEntry&) override { return Sent("ChangeIcomAbonent"); }
  int ChangeAutomationStateMachine(const TolVoder::Ui::AutomationStateMachineEntry&) override {
    return Sent("ChangeAutomationStateMachine");
  }
  int ChangeAutomationStateMachineEnabled(const QString&, bool) override {
    return Sent("ChangeAutomationStateMachineEnabled");
  }
  int ResetAutomationStateMachineTriggerCounter(const QString&) override {
    return Sent("ResetAutomationStateMachineTriggerCounter");
  }
  int ChangeMatrixGroup(const TolVoder::Ui::MatrixGroupEntry&) override { return Sent("ChangeMatrixGroup"); }
  void SetSlotCollapsed(const TolVoder::Ui::SlotEntry&, bool) override { calls << "SetSlotCollapsed"; }
  int RemoveConnection(const TolVoder::Ui::IcomConnectionEntry&) override { return Sent("RemoveConnection"); }
  int Disconnect(const TolVoder::Ui::IcomAbonentEntry&) override { return Sent("Disconnect"); }
  Items GetDeviceCustomAttributes() const override { return {}; }
  Items GetAbonentCustomAttributes() const override { return {}; }
  Items GetGroupCustomAttributes() const override { return {}; }
  void UpdateTestModesSetByCurrentUser(const QString&, TolvaneCommon::Ui::ETestMode) override {
    calls << "UpdateTestModesSetByCurrentUser";
  }
  RestApi::IRestClient& GetRestClient() override { std::abort(); }  // nothing here reaches the server
  QObject& GetQmlBridge() override { return bridge; }
  void ResetChannelSpeakerGain(const TolVoder::Ui::DeviceEntry&) override { calls << "ResetChannelSpeakerGain"; }
  void ResetChannelMicGain(const TolVoder::Ui::DeviceEntry&) override { calls << "ResetChannelMicGain"; }
  int ChangeTrunkData(const RestApi::TrunkData&) override { return Sent("ChangeTrunkData"); }

  int Sent(const char* name) {
    calls << QString::fromLatin1(name);
    return nextRequestId++;
  }

  FakeBridge bridge;
  QStringList calls;
  int nextRequestId = 1;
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
