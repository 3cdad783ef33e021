// The interface's enumerations as QML sees them (module "voder.gui", type "Ui"), and the
// conversions from the native values; a value missing from a table gives the table's default.
#pragma once

#include <QObject>
#include <QString>

#include "brain/RedundancyTypes.h"
#include "intercom/CommonRecords.h"
#include "intercom/UserPermissions.h"

namespace TolvaneCommon::Ui {
Q_NAMESPACE

enum class UserRole : int { Abonent = 0, Operator = 1, Coordinator = 2, Voder = 3 };
Q_ENUM_NS(UserRole)
enum class ServerRedundancyRole : int { A = 0, B = 1 };
Q_ENUM_NS(ServerRedundancyRole)
enum class ServerRedundancyState : int { Inactive = 0, Standby = 1, Active = 2 };
Q_ENUM_NS(ServerRedundancyState)
enum class RedundancyConnectionState : int { Disconnected = 0, ConnectSent = 1, WaitConnect = 2, Connected = 3 };
Q_ENUM_NS(RedundancyConnectionState)
enum class UiLanguage : int { English = 0, Russian = 1 };
Q_ENUM_NS(UiLanguage)

UserRole ToUi(TolvaneCommon::UserRole role);
ServerRedundancyRole ToUi(Redundancy::RedundancyRole role);
ServerRedundancyState ToUi(Redundancy::ServicesControl state);
RedundancyConnectionState ToUi(Redundancy::RedundancyConnectionState state);
UiLanguage ToUi(TolvaneCommon::Language language);
TolvaneCommon::Language ToNative(UiLanguage language);
Redundancy::RedundancyRole ToNative(ServerRedundancyRole role);
// The translation catalogue's language name: "en_US", "ru_RU".
QString LanguageName(UiLanguage language);

}  // namespace TolvaneCommon::Ui

namespace TolVoder::Ui {
Q_NAMESPACE

enum class ErrorType : int { Notification = 0, Warning = 1, Error = 2 };
Q_ENUM_NS(ErrorType)

}  // namespace TolVoder::Ui
