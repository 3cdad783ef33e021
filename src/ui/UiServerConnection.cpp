/*
 * Copies a server connection field by field between the stored record, whose texts are wide
 * strings, and the interface's object, whose texts are Qt strings. copyFrom and copyTo mirror each
 * other: a field added to one has to be added to the other, or it is lost on the way there and
 * back.
 */
#include "ui/UiServerConnection.h"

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
  // Signed here and unsigned on the way back; copyTo casts the same bits again, so the number
  // survives a round trip.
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

// Overwrites the fields named below and touches nothing else in the target, so a caller can pass a
// record that is already filled.
void ServerConnection::copyTo(TolVoder::ServerConnection& stored) const {
  stored.Id = qToStdWString(id);
  stored.Title = qToStdWString(title);
  stored.ServerIpAddrA1 = qToStdWString(serverIpAddrA1);
  stored.ServerIpAddrA2 = qToStdWString(serverIpAddrA2);
  stored.ServerRestPortA = serverRestPortA;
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

}  // namespace TolVoder::Ui
