/*
 * Moves a connection profile between the stored settings, the editable copy and a map of values.
 * The usual path is to read a stored profile whole, lay the map's keys over it and write the
 * result onto a stored value. Strings are converted between std::wstring and QString at the stored
 * side.
 */
#include "ui/settings/UiServerConnection.h"

#include <type_traits>

#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

void ServerConnection::copyFrom(const TolVoder::ServerConnection& stored) {
  id = stdWToQString(stored.Id);
  title = stdWToQString(stored.Title);
  serverIpAddrA1 = stdWToQString(stored.ServerIpAddrA1);
  serverIpAddrA2 = stdWToQString(stored.ServerIpAddrA2);
  serverRestPortA = stored.ServerRestPortA;
  serverJsonTcpPortA = static_cast<std::int32_t>(stored.ServerJsonTcpPortA);
  serverIpAddrB1 = stdWToQString(stored.ServerIpAddrB1);
  serverIpAddrB2 = stdWToQString(stored.ServerIpAddrB2);
  serverRestPortB = stored.ServerRestPortB;
  serverJsonTcpPortB = static_cast<std::int32_t>(stored.ServerJsonTcpPortB);
  overrideServerRecvDelay = stored.OverrideServerRecvDelay;
  overriddenRecvDelay = stored.OverriddenRecvDelay;
  overriddenRecvDelayMax = stored.OverriddenRecvDelayMax;
  controllerModeEnabled = stored.ControllerModeEnabled;
  controllerModeDeviceId = stdWToQString(stored.ControllerModeDeviceId);
}

void ServerConnection::copyTo(TolVoder::ServerConnection& stored) const {
  stored.Id = qToStdWString(id);
  stored.Title = qToStdWString(title);
  stored.ServerIpAddrA1 = qToStdWString(serverIpAddrA1);
  stored.ServerIpAddrA2 = qToStdWString(serverIpAddrA2);
  stored.ServerRestPortA = serverRestPortA;
  // The cast wraps a negative number: -1 goes out as 4294967295, and the opposite cast in copyFrom
  // turns that number back into -1.
  stored.ServerJsonTcpPortA = static_cast<std::uint32_t>(serverJsonTcpPortA);
  stored.ServerIpAddrB1 = qToStdWString(serverIpAddrB1);
  stored.ServerIpAddrB2 = qToStdWString(serverIpAddrB2);
  stored.ServerRestPortB = serverRestPortB;
  stored.ServerJsonTcpPortB = static_cast<std::uint32_t>(serverJsonTcpPortB);
  stored.OverrideServerRecvDelay = overrideServerRecvDelay;
  stored.OverriddenRecvDelay = overriddenRecvDelay;
  stored.OverriddenRecvDelayMax = overriddenRecvDelayMax;
  stored.ControllerModeEnabled = controllerModeEnabled;
  stored.ControllerModeDeviceId = qToStdWString(controllerModeDeviceId);
}

// A missing key leaves its field as it was, so the map may hold just the changed values. A key
// with a null value is not missing: it makes a text empty, a number 0 and a flag false.
void ServerConnection::copyFrom(const QVariantMap& map) {
  const auto text = [&map](const char* key, QString& field) {
    if (const auto it = map.constFind(QLatin1String(key)); it != map.constEnd()) field = it->toString();
  };
  // One lambda serves the signed ports and the unsigned delays. decltype(field) is a reference
  // type here, so the reference is removed to name the type to cast to. toInt gives 0 for text
  // that is not a number: "8080" becomes 8080 and "abc" becomes 0.
  const auto number = [&map](const char* key, auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    if (const auto it = map.constFind(QLatin1String(key)); it != map.constEnd())
      field = static_cast<Field>(it->toInt());
  };
  const auto flag = [&map](const char* key, bool& field) {
    if (const auto it = map.constFind(QLatin1String(key)); it != map.constEnd()) field = it->toBool();
  };
  text("id", id);
  text("title", title);
  text("serverIpAddrA1", serverIpAddrA1);
  text("serverIpAddrA2", serverIpAddrA2);
  // serverJsonTcpPortA and serverJsonTcpPortB have no key in this list, so they keep the values
  // they had before the call.
  number("serverRestPortA", serverRestPortA);
  text("serverIpAddrB1", serverIpAddrB1);
  text("serverIpAddrB2", serverIpAddrB2);
  number("serverRestPortB", serverRestPortB);
  flag("overrideServerRecvDelay", overrideServerRecvDelay);
  number("overriddenRecvDelay", overriddenRecvDelay);
  number("overriddenRecvDelayMax", overriddenRecvDelayMax);
  flag("controllerModeEnabled", controllerModeEnabled);
  text("controllerModeDeviceId", controllerModeDeviceId);
}

}  // namespace TolVoder::Ui
