// One trunk as the interface holds it: the two sides' servers (X our own, Y the partner's), the
// configuration and the link states, made from the REST records and written back whole.
// Assigning a configuration keeps the target's unique identifier. GUI thread only.
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

#include "uicommon/UiEnums.h"

namespace RestApi {
class TrunkSideDataY;
class TrunkSideDataX;
class TrunkData;
class TrunkSideStatus;
class TrunkStatus;
class TrunkState;
}  // namespace RestApi

namespace TolVoder::Ui {

struct TrunkSideDataY {
  TrunkSideDataY() = default;
  explicit TrunkSideDataY(const RestApi::TrunkSideDataY& rest);
  void CopyTo(RestApi::TrunkSideDataY& rest) const;
  bool operator==(const TrunkSideDataY&) const = default;

  QString aServerIpAddr0;
  QString aServerIpAddr1;
  std::uint16_t aServerTcpPort = 0;
  QString bServerIpAddr0;
  QString bServerIpAddr1;
  std::uint16_t bServerTcpPort = 0;
  bool serverSecureTCP = false;
};

struct TrunkSideDataX : TrunkSideDataY {
  TrunkSideDataX() = default;
  explicit TrunkSideDataX(const RestApi::TrunkSideDataX& rest);
  void CopyTo(RestApi::TrunkSideDataX& rest) const;
  bool operator==(const TrunkSideDataX&) const = default;

  QString trunkIpAddrA0;
  QString trunkIpAddrA1;
  QString trunkIpAddrB0;
  QString trunkIpAddrB1;
};

struct TrunkData {
  TrunkData() = default;
  explicit TrunkData(const RestApi::TrunkData& rest);
  TrunkData(const TrunkData&) = default;
  // Every field but the unique identifier, which stays the target's.
  TrunkData& operator=(const TrunkData& other);
  // Every field of `rest` set and present, so the record always carries the whole trunk.
  void CopyTo(RestApi::TrunkData& rest) const;
  bool operator==(const TrunkData&) const = default;

  QString uniqueId;
  QString title;
  QString comment;
  std::int32_t numOfChannels = 0;
  TrunkSideDataX sideX;
  TrunkSideDataY sideY;
  bool enabled = false;
  TolvaneCommon::Ui::TrunkOperationMode operationMode = TolvaneCommon::Ui::TrunkOperationMode::Conference;
};

struct TrunkSideStatus {
  TrunkSideStatus() = default;
  explicit TrunkSideStatus(const RestApi::TrunkSideStatus& rest);
  bool operator==(const TrunkSideStatus&) const = default;

  using State = TolvaneCommon::Ui::DeviceConnectionState;
  State overallLinkState = State::NotConfigured;
  State linkStateA1 = State::NotConfigured;
  State linkStateA2 = State::NotConfigured;
  State linkStateB1 = State::NotConfigured;
  State linkStateB2 = State::NotConfigured;
};

struct TrunkStatus {
  TrunkStatus() = default;
  explicit TrunkStatus(const RestApi::TrunkStatus& rest);
  bool operator==(const TrunkStatus&) const = default;

  TrunkSideStatus x;
  TrunkSideStatus y;
};

struct TrunkState {
  TrunkState() = default;
  explicit TrunkState(const RestApi::TrunkState& rest);
  TrunkState(const TrunkState&) = default;
  // The configuration as TrunkData assigns it (the identifier stays), the whole status.
  TrunkState& operator=(const TrunkState& other) = default;
  bool operator==(const TrunkState&) const = default;

  TrunkData config;
  TrunkStatus status;
};

}  // namespace TolVoder::Ui

Q_DECLARE_METATYPE(TolVoder::Ui::TrunkData)
