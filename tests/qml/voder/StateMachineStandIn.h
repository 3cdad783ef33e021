// The demo's devices (with their GPIO rows), connections (ends linked to their abonents' keys) and
// automation capabilities behind the state machines' edit source, and real machine objects over
// them: a new one, or a stored one made from machine JSON, whose edits and counter resets reach a
// recording editor. What the field editor and the property area work on in the QML tests.
#pragma once

// The test support reports through GoogleTest, which must not meet cpprest's U() macro (another
// stand-in may have brought it in first).
#ifdef U
#pragma push_macro("U")
#undef U
#define IC_STAND_IN_RESTORE_U
#endif
#include <gtest/gtest.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/utfconv.h"
#include "intercom/AutomationCapabilities.h"
#include "rest/AutomationStateMachine.h"
#include "rest/Device.h"
#include "rest/RestHelper.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/fakes/FakeDataSources.h"
#include "ui/data/fakes/FakeDeviceSources.h"
#include "ui/data/fakes/FakeUiData.h"
#ifdef IC_STAND_IN_RESTORE_U
#pragma pop_macro("U")
#undef IC_STAND_IN_RESTORE_U
#endif

namespace test {

class StateMachineStandIn : public QObject {
  Q_OBJECT

 public:
  StateMachineStandIn() {
    using namespace TolVoder::Ui;
    for (const auto& rest : RestHelper::JsonStringToVector<RestApi::Device>(Read("devices.json"))) {
      m_devices.AppendDevice(FakeDeviceSource::MakeDevice(rest));
      if ((rest.GPI && !rest.GPI->empty()) || !rest.GPO.empty()) m_source.AddDevice(rest);
    }
    for (const auto& rest : RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(Read("connections.json"))) {
      IcomConnectionEntry& connection = m_connections.AppendConnection(MakeConnection(rest));
      for (IcomAbonentEntry& end : connection.members)
        if (AbonentEntry* abonent = m_devices.GetAbonentEntryById(end.info.abonentId))
          LinkMember(*abonent, end, TolvaneCommon::Ui::IntercomIoMode::Io);
    }
    TolvaneCommon::Automation::AutomationCapabilities capabilities;
    capabilities.SetFromJson(Json(text::UTF8_UTF16(Read("automation_capabilities.json"))));
    const auto take = [](const std::vector<TolvaneCommon::Automation::AutomationCapability>& from) {
      return std::vector<AutomationCapability>(from.begin(), from.end());
    };
    m_source.eventTypes = take(capabilities.Events);
    m_source.variableTypes = take(capabilities.Variables);
    m_source.actionTypes = take(capabilities.Actions);
    AutomationCapability mail;  // the console's own action, as the data manager adds it
    mail.id = QStringLiteral("SendMail");
    mail.userName = QStringLiteral("Send mail");
    m_source.actionTypes.push_back(mail);
  }
  ~StateMachineStandIn() override { Drop(); }

  // A machine still to be made, as the list gives it in creation mode.
  Q_INVOKABLE QObject* newMachine() {
    Drop();
    m_object = new TolVoder::Ui::AutomationStateMachineObject(m_editor, m_source, nullptr);
    m_object->setParentObject(this);
    return m_object;
  }
  // A stored machine from its REST JSON, with its object.
  Q_INVOKABLE QObject* storedMachine(const QString& json) {
    Drop();
    RestApi::AutomationStateMachine rest;
    rest.FromJson(Json(json.toStdWString()));
    m_entry = std::make_unique<TolVoder::Ui::AutomationStateMachineEntry>(rest, 0);
    m_object = static_cast<TolVoder::Ui::AutomationStateMachineObject*>(m_entry->GetObject(
        [this] { return new TolVoder::Ui::AutomationStateMachineObject(m_editor, m_source, m_entry.get()); }));
    m_object->setParentObject(this);
    return m_object;
  }
  // What reached the editor, "name body" each, oldest first.
  Q_INVOKABLE QStringList requests() const {
    QStringList out;
    for (const auto& change : m_editor.changes)
      out << (change.name + " " + QString::fromStdString(change.json)).trimmed();
    return out;
  }
  Q_INVOKABLE void clearRequests() { m_editor.changes.clear(); }

 private:
  static std::string Read(const char* name) {
    std::ifstream in(std::string(IC_DEMO_FIXTURES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Drop() {
    m_entry.reset();  // first, as the data manager drops an entry before its object
    delete m_object;
    m_object = nullptr;
  }

  FakeDeviceSource m_devices;
  FakeIcomConnSource m_connections;
  FakeStateMachineEditSource m_source{m_devices, m_connections};
  FakeUiDataEditor m_editor;
  std::unique_ptr<TolVoder::Ui::AutomationStateMachineEntry> m_entry;
  TolVoder::Ui::AutomationStateMachineObject* m_object = nullptr;
};

}  // namespace test
