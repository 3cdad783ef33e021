// A connection profile as the screens edit it: the stored profile without its login, control
// cells and remote panels, which stay with the stored value when an edit is merged back.
#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>

#include "console/ConsoleSettings.h"

namespace TolVoder::Ui {

struct ServerConnection {
  QString id;
  QString title;
  QString serverIpAddrA1;
  QString serverIpAddrA2;
  std::int32_t serverRestPortA = 0;
  std::int32_t serverJsonTcpPortA = 0;
  QString serverIpAddrB1;
  QString serverIpAddrB2;
  std::int32_t serverRestPortB = 0;
  std::int32_t serverJsonTcpPortB = 0;
  bool overrideServerRecvDelay = false;
  std::uint32_t overriddenRecvDelay = 5;
  std::uint32_t overriddenRecvDelayMax = 9;
  bool controllerModeEnabled = false;
  QString controllerModeDeviceId;

  void copyFrom(const TolVoder::ServerConnection& stored);
  // Writes every field above; the stored login, cells and panels are left as they are.
  void copyTo(TolVoder::ServerConnection& stored) const;
  // Only the keys the map holds; the title comes as "title", the session ports never.
  void copyFrom(const QVariantMap& map);
};

}  // namespace TolVoder::Ui
