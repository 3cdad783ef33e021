// What the automation tests share: a small intercom (two key panels, a SIP proxy, connections
// with automation ids whose ends sit on the abonents' keys), the views that record what the
// automation table refreshed, and state machines from JSON.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QString>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "base/utfconv.h"
#include "rest/AutomationStateMachine.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/SlotEntries.h"
#include "ui/data/UiDataSources.h"
#include "ui/data/fakes/FakeDataSources.h"
#include "ui/data/fakes/FakeDeviceSources.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace test {

inline constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

inline RestApi::AutomationStateMachine Machine(const std::string& json) {
  RestApi::AutomationStateMachine machine;
  EXPECT_TRUE(machine.FromJson(Json(text::UTF8_UTF16(json)))) << json;
  return machine;
}

// What the views were told: device ids with their roles, slot rows and connection ends.
class RecordingViews final : public TolVoder::Ui::IAutomationUseViews {
 public:
  void OnDeviceChanged(const TolVoder::Ui::DeviceEntry& device, const QList<int>& roles, bool withAbonents) override {
    devices.emplace_back(device.device.deviceId, roles);
    EXPECT_TRUE(withAbonents);
  }
  void OnSlotInConnectionChanged(const TolVoder::Ui::SlotInConnectionEntry& slot, const QList<int>& roles) override {
    keyRows.emplace_back(&slot, roles);
  }
  void OnConnectionEndChanged(const TolVoder::Ui::IcomAbonentEntry& end, const QList<int>& roles) override {
    ends.emplace_back(&end, roles);
  }
  void Clear() {
    devices.clear();
    keyRows.clear();
    ends.clear();
  }
  std::vector<std::pair<QString, QList<int>>> devices;
  std::vector<std::pair<const TolVoder::Ui::SlotInConnectionEntry*, QList<int>>> keyRows;
  std::vector<std::pair<const TolVoder::Ui::IcomAbonentEntry*, QList<int>>> ends;
};

// Devices P (KP408: P.01 "Director", P.02), Q (KP404: Q.01) and S (SIP proxy: S.01); connections
// c1 "auto-1" (P.01, Q.01), c2 "auto-2" (P.02, P.01) and c3 without automation id (P.01), each
// end on its abonent's first key.
struct SmallIntercom {
  SmallIntercom() {
    App();
    AddDevice(
        LR"({"Id":"P","Type":"KP408","Title":"Panel","Kp408Specific":{},"Abonents":[
      {"Id":"P.01","DeviceId":"P","Title":"Director","Kp408Specific":{}},
      {"Id":"P.02","DeviceId":"P","Kp408Specific":{}}]})");
    AddDevice(
        LR"({"Id":"Q","Type":"KP404","Kp404Specific":{},"Abonents":[
      {"Id":"Q.01","DeviceId":"Q","Title":"Camera","Kp404Specific":{}}]})");
    AddDevice(LR"({"Id":"S","Type":"SipProxy","Title":"Phones","Abonents":[{"Id":"S.01","DeviceId":"S"}]})");
    AddConnection(L"c1", L"auto-1", {L"P.01", L"Q.01"});
    AddConnection(L"c2", L"auto-2", {L"P.02", L"P.01"});
    AddConnection(L"c3", L"", {L"P.01"});
  }

  void AddDevice(const std::wstring& json) { devices.AppendDevice(MakeDevice(DeviceFromJson(json))); }

  void AddConnection(const std::wstring& id, const std::wstring& automationId, const std::vector<std::wstring>& ends) {
    std::wstring members;
    for (const std::wstring& end : ends)
      members +=
          std::wstring(members.empty() ? L"" : L",") + LR"({"AbonentId":")" + end +
          LR"(","Role":"Default","Type":"Abonent","OperationMode":"ListenDialog","Slot":{"SlotType":"Temporary"}})";
    TolVoder::Ui::IcomConnectionEntry& connection = connections.AppendConnection(MakeConnection(
        ConnectionFromJson(LR"({"Id":")" + id + LR"(","ConnectionType":"GroupConnection","AutomationId":")" +
                           automationId + LR"(","Abonents":[)" + members + L"]}")));
    for (TolVoder::Ui::IcomAbonentEntry& end : connection.members)
      LinkMember(*devices.GetAbonentEntryById(end.info.abonentId), end, TolvaneCommon::Ui::IntercomIoMode::Io);
  }

  TolVoder::Ui::IcomAbonentEntry& End(const QString& connectionId, const QString& abonentId) {
    for (TolVoder::Ui::IcomConnectionEntry& connection : connections.connections)
      if (connection.record.id == connectionId)
        for (TolVoder::Ui::IcomAbonentEntry& end : connection.members)
          if (end.info.abonentId == abonentId) return end;
    ADD_FAILURE() << "no end " << abonentId.toStdString() << " in " << connectionId.toStdString();
    return connections.connections.front().get().members.front();
  }

  // Every mark as "connection/abonent=machine:name", in list order.
  std::vector<std::string> Marks() const {
    std::vector<std::string> out;
    for (const TolVoder::Ui::IcomConnectionEntry& connection : connections.connections)
      for (const TolVoder::Ui::IcomAbonentEntry& end : connection.members)
        for (const auto& [machine, name] : end.automationUses)
          out.push_back((connection.record.id + "/" + end.info.abonentId + "=" + machine + ":" + name).toStdString());
    return out;
  }

  FakeDeviceSource devices;
  FakeIcomConnSource connections;
  FakeStateMachineEditSource source{devices, connections};
  RecordingViews views;
};

}  // namespace test
