#include "ui/settings/TrunkRecords.h"

#include "rest/TrunkState.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
namespace U = TolvaneCommon::Ui;

QString Text(const std::optional<std::wstring>& text) { return text ? stdWToQString(*text) : QString(); }

TrunkSideStatus::State LinkState(Tolvane::Core::ClientConnectionState state) {
  return U::DeviceConnectionStateConv.HasForward(state) ? U::DeviceConnectionStateConv.Forward(state)
                                                        : U::DeviceConnectionStateConv.ForwardDefault();
}

}  // namespace

TrunkSideDataY::TrunkSideDataY(const RestApi::TrunkSideDataY& rest)
    : aServerIpAddr0(Text(rest.AServerIpAddr0)),
      aServerIpAddr1(Text(rest.AServerIpAddr1)),
      aServerTcpPort(rest.AServerTcpPort.value_or(0)),
      bServerIpAddr0(Text(rest.BServerIpAddr0)),
      bServerIpAddr1(Text(rest.BServerIpAddr1)),
      bServerTcpPort(rest.BServerTcpPort.value_or(0)),
      serverSecureTCP(rest.ServerSecureTCP.value_or(false)) {}

void TrunkSideDataY::CopyTo(RestApi::TrunkSideDataY& rest) const {
  rest.AServerIpAddr0 = qToStdWString(aServerIpAddr0);
  rest.AServerIpAddr1 = qToStdWString(aServerIpAddr1);
  rest.AServerTcpPort = aServerTcpPort;
  rest.BServerIpAddr0 = qToStdWString(bServerIpAddr0);
  rest.BServerIpAddr1 = qToStdWString(bServerIpAddr1);
  rest.BServerTcpPort = bServerTcpPort;
  rest.ServerSecureTCP = serverSecureTCP;
}

TrunkSideDataX::TrunkSideDataX(const RestApi::TrunkSideDataX& rest)
    : TrunkSideDataY(static_cast<const RestApi::TrunkSideDataY&>(rest)),
      trunkIpAddrA0(Text(rest.TrunkIpAddrA0)),
      trunkIpAddrA1(Text(rest.TrunkIpAddrA1)),
      trunkIpAddrB0(Text(rest.TrunkIpAddrB0)),
      trunkIpAddrB1(Text(rest.TrunkIpAddrB1)) {}

void TrunkSideDataX::CopyTo(RestApi::TrunkSideDataX& rest) const {
  TrunkSideDataY::CopyTo(rest);
  rest.TrunkIpAddrA0 = qToStdWString(trunkIpAddrA0);
  rest.TrunkIpAddrA1 = qToStdWString(trunkIpAddrA1);
  rest.TrunkIpAddrB0 = qToStdWString(trunkIpAddrB0);
  rest.TrunkIpAddrB1 = qToStdWString(trunkIpAddrB1);
}

TrunkData::TrunkData(const RestApi::TrunkData& rest)
    : uniqueId(stdWToQString(rest.UniqueId)),
      title(Text(rest.Title)),
      comment(Text(rest.Comment)),
      numOfChannels(static_cast<std::int32_t>(rest.NumOfChannels.value_or(0))),
      sideX(rest.X),
      sideY(rest.Y),
      enabled(rest.Enabled.value_or(false)),
      operationMode(rest.OperationMode && U::TrunkOperationModeConv.HasForward(*rest.OperationMode)
                        ? U::TrunkOperationModeConv.Forward(*rest.OperationMode)
                        : U::TrunkOperationMode::Conference) {}

TrunkData& TrunkData::operator=(const TrunkData& other) {
  if (this == &other) return *this;
  title = other.title;
  comment = other.comment;
  numOfChannels = other.numOfChannels;
  sideX = other.sideX;
  sideY = other.sideY;
  enabled = other.enabled;
  operationMode = other.operationMode;
  return *this;
}

void TrunkData::CopyTo(RestApi::TrunkData& rest) const {
  rest.UniqueId = qToStdWString(uniqueId);
  rest.Title = qToStdWString(title);
  rest.Comment = qToStdWString(comment);
  rest.NumOfChannels = static_cast<std::uint32_t>(numOfChannels);
  rest.Enabled = enabled;
  rest.OperationMode = U::TrunkOperationModeConv.HasBackward(operationMode)
                           ? U::TrunkOperationModeConv.Backward(operationMode)
                           : TolvaneCommon::TrunkOperationMode::Conference;
  sideY.CopyTo(rest.Y);
  sideX.CopyTo(rest.X);
}

TrunkSideStatus::TrunkSideStatus(const RestApi::TrunkSideStatus& rest)
    : overallLinkState(LinkState(rest.OverallLinkState)),
      linkStateA1(LinkState(rest.LinkStateA1)),
      linkStateA2(LinkState(rest.LinkStateA2)),
      linkStateB1(LinkState(rest.LinkStateB1)),
      linkStateB2(LinkState(rest.LinkStateB2)) {}

TrunkStatus::TrunkStatus(const RestApi::TrunkStatus& rest) : x(rest.X), y(rest.Y) {}

TrunkState::TrunkState(const RestApi::TrunkState& rest)
    : config(static_cast<const RestApi::TrunkData&>(rest)), status(rest.Status) {}

}  // namespace TolVoder::Ui
