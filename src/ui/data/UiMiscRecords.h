// The interface-side records of the smaller domains: a custom attribute with its titles per
// language, an automation state machine and one automation capability, the items of the
// interchannel echo canceller, and a user account. Plain copyable values.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "intercom/AutomationCapabilities.h"
#include "intercom/CommonRecords.h"
#include "intercom/UserPermissions.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "uicommon/UiEnums.h"

namespace RestApi {
class AutomationStateMachine;
class User;
}  // namespace RestApi

namespace TolVoder::Ui {

struct CustomAttribute {
  // False, and the record reset, without an id or without any title.
  bool From(const TolvaneCommon::CustomAttribute& attribute);
  // The form the editor sends: "id", "titleEn", "titleRu" and the four "enable..." flags.
  bool From(const QMap<QString, QVariant>& map);
  // The id, the non-empty titles (other languages' stay) and the four flags.
  void CopyTo(TolvaneCommon::CustomAttribute& attribute) const;
  // The language's title; else the English one; else the id.
  QString GetTitle(TolvaneCommon::Ui::UiLanguage language) const;
  void Reset();
  bool operator==(const CustomAttribute&) const = default;

  QString id;
  std::map<TolvaneCommon::Ui::UiLanguage, QString> titles;
  bool enableFilter = false;
  bool enableForDevices = false;
  bool enableForAbonents = false;
  bool enableForGroups = false;
};

struct AutomationStateMachine {
  AutomationStateMachine() = default;
  explicit AutomationStateMachine(const RestApi::AutomationStateMachine& machine);

  // "eventsOnId", "eventsOffId", "actionsOn", "actionsOff"; any other name gives nothing.
  QStringList GetListByPropertyName(const QString& name) const;
  // The texts one a line, and back (empty parts kept; an empty text is one empty part).
  static QString GetInOneStr(const std::vector<std::wstring>& list);
  static std::vector<std::wstring> GetFromOneStr(const QString& text);

  // The server's error texts and the trigger counter take no part.
  bool operator==(const AutomationStateMachine& other) const;

  QString id;
  bool enabled = false;
  QString userName;
  TolvaneCommon::Ui::AutomatonType automatonType = TolvaneCommon::Ui::AutomatonType::ConditionOperated;
  bool startActionsEnabled = false;
  QString comment;
  QString startConditionOn;
  QString conditionOn;
  QString conditionOff;
  QStringList eventsOnId;
  QStringList eventsOffId;
  QStringList actionsOnId;
  QStringList actionsOffId;
  QString errorStr;
  QString validationErrorStr;
  std::uint32_t triggerCounter = 0;  // 0 until the server reports one
};

struct AutomationCapability {
  AutomationCapability() = default;
  // With an abonent parameter and neither an automation nor a device one, the interface's device
  // parameter comes first (the editor picks the device before the abonent).
  explicit AutomationCapability(const TolvaneCommon::Automation::AutomationCapability& capability);
  // The same without the device parameter rule.
  void SetFromRest(const TolvaneCommon::Automation::AutomationCapability& capability);
  // Id, user name and description; the parameters take no part.
  bool operator==(const AutomationCapability& other) const;

  QString id;
  QString userName;
  QString description;
  std::vector<TolvaneCommon::Ui::AutomationParameterType> parameters;
};

struct EchoCancellerItem {
  using Rest = RestApi::InterchannelEchoCancellerConfig::EchoCancellerItem;

  EchoCancellerItem() = default;
  EchoCancellerItem(bool enabled_, const QString& abonentId_, bool abonentIn_, const QString& refAbonentId_,
                    bool refAbonentIn_, int echoDelayMs_)
      : enabled(enabled_),
        abonentId(abonentId_),
        abonentIn(abonentIn_),
        refAbonentId(refAbonentId_),
        refAbonentIn(refAbonentIn_),
        echoDelayMs(echoDelayMs_) {}
  explicit EchoCancellerItem(const Rest& item);
  void CopyTo(Rest& item) const;
  bool operator==(const EchoCancellerItem&) const = default;
  bool operator==(const Rest& item) const { return *this == EchoCancellerItem(item); }

  bool enabled = false;
  QString abonentId;
  bool abonentIn = false;
  QString refAbonentId;
  bool refAbonentIn = false;
  int echoDelayMs = 0;
};

struct InterchannelEchoCancellerConfig {
  InterchannelEchoCancellerConfig() = default;
  explicit InterchannelEchoCancellerConfig(const RestApi::InterchannelEchoCancellerConfig& config);
  // The REST list is replaced by the items, in order.
  void CopyTo(RestApi::InterchannelEchoCancellerConfig& config) const;
  bool operator==(const InterchannelEchoCancellerConfig&) const = default;

  std::vector<EchoCancellerItem> items;
};

struct UserInfo {
  UserInfo() = default;
  explicit UserInfo(const RestApi::User& user);
  // The permissions take no part.
  bool operator==(const UserInfo& other) const;

  QString id;
  QString name;
  TolvaneCommon::Ui::UserRole role = TolvaneCommon::Ui::UserRole::Operator;
  std::vector<TolvaneCommon::EUserPermissions> permissions;
  bool blocked = false;
  QString blockReason;
  std::uint64_t passwordExpirationTime = 0;
  std::vector<std::wstring> passwordHistory;  // carried for the server, never shown
};

}  // namespace TolVoder::Ui
