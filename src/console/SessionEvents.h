// The session side's brain events: 18 mixer channel levels, 19 notifications waiting, 22 a
// panel key action to send, 23 one region of a panel screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Event.h"
#include "rtp/MixerVuPackets.h"

namespace TolVoder {

enum SessionEventId : unsigned {
  MixerLevelsEventId = 18,
  NotificationsReadyEventId = 19,
  DeviceButtonEventId = 22,
  DeviceScreenEventId = 23,
};

// One region of one panel screen, as a "screen" message brought it.
struct DeviceScreenData {
  std::wstring deviceId;
  std::int32_t screenId = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint64_t attachmentLength = 0;  // as announced
  std::vector<std::uint8_t> bitmap;    // as received: may be shorter than announced
};

// One key, joystick, gain-control or dialer action of a panel.
struct DeviceButtonData {
  std::wstring deviceId;
  std::uint32_t button = 0;
  std::uint32_t direction = 0;
  std::uint32_t action = 0;
};

using MixerLevelsEvent = Sync::EventData<MixerLevelsEventId, std::vector<TolvaneCommon::RtpMixerChanVolumeInfo>>;
using DeviceButtonEvent = Sync::EventData<DeviceButtonEventId, DeviceButtonData>;
using DeviceScreenEvent = Sync::EventData<DeviceScreenEventId, DeviceScreenData>;

}  // namespace TolVoder
