// The settings pages' models as the controller publishes them, over a REST client that records
// what each request would send: the users, the sorted mail servers, the sorted connection
// profiles over an in-memory profile storage and the echo-canceller list over one device of
// three abonents (KP1: A1 "Director", A2 "Producer", A3 without a title). A test feeds the server's notifications as
// JSON and reads the requests back (`_settings_models`).
#pragma once

#include <QFile>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <map>
#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "console/ConsoleSettings.h"
#include "intercom/PanelRecords.h"
#include "rest/Device.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/MailServerData.h"
#include "rest/User.h"
#include "ui/data/fakes/FakeDeviceSources.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"
#include "ui/settings/MailServersModel.h"
#include "ui/settings/ServerConnectionsModel.h"
#include "ui/settings/UsersModel.h"
#include "uicommon/QtConv.h"

namespace test {

// Keeps profiles as the console's storage does: a value is copied, an edit merged into a copy of
// the profile under its id.
class MemoryProfileStorage : public TolVoder::Ui::IServerConnectionsStorage {
 public:
  void StoreServerConnection(const std::shared_ptr<const TolVoder::ServerConnectionValue>& profile) override {
    if (profile && !profile->Id.empty()) stored[profile->Id] = profile->Clone();
  }
  void StoreServerConnection(const std::shared_ptr<const TolVoder::Ui::ServerConnection>& edited) override {
    if (!edited || edited->id.isEmpty()) return;
    const std::wstring key = QtCommon::qToStdWString(edited->id);
    auto copy = stored.count(key) ? stored[key]->Clone() : TolVoder::ServerConnectionValue::CreateNewValue();
    edited->copyTo(*copy);
    stored[key] = copy;
  }
  void RemoveServerConnection(const QString& id) override { stored.erase(QtCommon::qToStdWString(id)); }

  std::map<std::wstring, TolVoder::ServerConnectionValue::Ptr> stored;
};

class SettingsModelsStandIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* users READ users CONSTANT)
  Q_PROPERTY(QObject* mailServers READ mailServers CONSTANT)
  Q_PROPERTY(QObject* profiles READ profiles CONSTANT)
  Q_PROPERTY(QObject* echoCanceller READ echoCanceller CONSTANT)

 public:
  SettingsModelsStandIn() {
    setMailKey(true);
    RestApi::Device device;
    device.Id = L"KP1";
    device.Type = Tolvane::Core::DeviceType::KP401;
    for (const wchar_t* id : {L"A1", L"A2", L"A3"}) {
      device.Abonents.emplace_back();
      device.Abonents.back().Id = id;
      device.Abonents.back().DeviceId = L"KP1";
    }
    device.Abonents[0].Title = L"Director";
    device.Abonents[1].Title = L"Producer";
    m_echoDevices.AppendDevice(FakeDeviceSource::MakeDevice(device));
  }
  ~SettingsModelsStandIn() override { TolvaneCommon::SetEncKey({}); }

  QObject* users() { return &m_users; }
  QObject* mailServers() { return &m_sortedMail; }
  QObject* profiles() { return &m_sortedProfiles; }
  QObject* echoCanceller() { return &m_echo; }

  // Every list empty and nothing sent, as after a session reset.
  Q_INVOKABLE void clear() {
    m_users.reset();
    m_mail.reset();
    m_echo.Reset();
    while (m_profiles.rowCount() > 0) m_profiles.remove(0);
    m_rest.calls.clear();
  }
  Q_INVOKABLE void userCreated(const QString& json) { m_users.onUserCreated(Parsed<RestApi::User>(json)); }
  Q_INVOKABLE void userChanged(const QString& json) { m_users.onUserChanged(Parsed<RestApi::User>(json)); }
  Q_INVOKABLE void userDeleted(const QString& id) { m_users.onUserDeleted(QtCommon::qToStdWString(id)); }
  Q_INVOKABLE void mailCreated(const QString& json) {
    m_mail.onMailServerCreated(Parsed<RestApi::MailServerData>(json));
  }
  Q_INVOKABLE void mailChanged(const QString& json) {
    m_mail.onMailServerChanged(Parsed<RestApi::MailServerData>(json));
  }
  Q_INVOKABLE void mailDeleted(const QString& id) { m_mail.onMailServerDeleted(QtCommon::qToStdWString(id)); }
  Q_INVOKABLE void mailDefault(const QString& id) { m_mail.onDefaultMailServerChanged(QtCommon::qToStdWString(id)); }
  // The server's echo-canceller list ({"EchoCancellerItems": [...]}); the last list sent, as the
  // server announces it after taking it; the last request refused.
  Q_INVOKABLE void echoConfig(const QString& json) {
    m_echo.OnInterchannelEchoCancellerConfigReceived(Parsed<RestApi::InterchannelEchoCancellerConfig>(json));
  }
  Q_INVOKABLE void echoAccepted() { echoConfig(lastCall("ChangeInterchannelEchoCancellerConfig")); }
  Q_INVOKABLE void echoRefused() { m_echo.OnRequestFailed(m_rest.nextRequestId - 1); }
  // With no key a typed mail password cannot leave scrambled.
  Q_INVOKABLE void setMailKey(bool present) {
    TolvaneCommon::SetEncKey(present ? TolvaneCommon::EncryptKey("qml-mail-key-41c2", "9876543210")
                                     : TolvaneCommon::EncryptKey());
  }
  // A profile as the key storage hands it over at start.
  Q_INVOKABLE QString addProfile(const QVariantMap& fields) { return m_profiles.append(fields); }
  Q_INVOKABLE int storedProfileCount() const { return static_cast<int>(m_storage.stored.size()); }

  // The requests in the order sent, and the JSON of the last one of a name ("" when none).
  Q_INVOKABLE QStringList callNames() const {
    QStringList names;
    for (const auto& call : m_rest.calls) names << QString::fromStdString(call.name);
    return names;
  }
  Q_INVOKABLE QString lastCall(const QString& name) const {
    const auto* call = m_rest.Last(name.toStdString());
    return call ? QString::fromStdString(call->json) : QString();
  }
  Q_INVOKABLE void clearCalls() { m_rest.calls.clear(); }
  // Whether the stored preferences file holds the text anywhere.
  Q_INVOKABLE bool settingsFileContains(const QString& text) const {
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadOnly)) return false;
    return QString::fromUtf8(file.readAll()).contains(text);
  }

 private:
  template <class T>
  static T Parsed(const QString& json) {
    JSON::Value value;
    JSON::Value::Parse(json.toStdString(), value);
    T record;
    record.FromJson(value);
    return record;
  }

  FakeRestClient m_rest;
  TolVoder::Ui::UsersModel m_users{m_rest};
  TolVoder::Ui::MailServersModel m_mail{m_rest};
  TolVoder::Ui::MailServersSortModel m_sortedMail{m_mail};
  MemoryProfileStorage m_storage;
  TolVoder::Ui::ServerConnectionsListModel m_profiles{m_storage};
  TolVoder::Ui::ServerConnectionsSortModel m_sortedProfiles{m_profiles};
  FakeDeviceSource m_echoDevices;
  TolVoder::Ui::InterchannelEchoCancellerConfigModel m_echo{m_rest, m_echoDevices};
};

}  // namespace test
