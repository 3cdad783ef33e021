// What a receive stretch buffer is made from: the stream's transport context plus the buffer's
// kind, clocking side, name, log switches and starting ratio; the resampling buffer's tuning
// extends it. Delays are the transport's receive delays, in milliseconds of buffered audio as
// the receiver adjusted them: RecvDelay is the target fill, RecvDelayMax the buffer size.
#pragma once

#include <cstdint>
#include <string>

#include "jsonmsg/rtp/RtpIoInfo.h"

namespace Network {

struct StretchBufferContext : RtpTransportContext {
  Network::StretchBufferType StretchBufferType = Network::StretchBufferType::Soxr;
  bool StretchOption = true;     // the resampling buffer resamples on the pulling side
  std::wstring Name;             // the buffer's name and its metrics' device id
  bool LogEnabled = false;       // the owner's ".Log" stream
  bool StateLogEnabled = false;  // ".State": conversion and timing statistics
  bool TraceLogEnabled = false;  // ".Trace": the ratio trace
  double InitialIoRatio = 1.0;
  bool StretchFlag = false;  // the resampling buffer measures the input and output rates

  std::uint32_t TargetDelayMs() const { return Transport.RecvDelay; }
  std::uint32_t BufferSizeMs() const { return Transport.RecvDelayMax; }
};

struct StretchBufferSoxrContext : StretchBufferContext {
  // Every field at its default; the format's codec type is interleaved 32-bit float.
  StretchBufferSoxrContext();
  // Every field copied; the format becomes interleaved 32-bit float with the source's rate and
  // channel count and no codec parameters; the three tuning values take their defaults.
  explicit StretchBufferSoxrContext(const StretchBufferContext& context);

  std::uint64_t SoxrSetting = 32;  // ratio slew, milliseconds
  std::uint64_t IoRatioUpdatePeriod = 500;
  double MaxIoRatioChangePercent = 5.0;
};

}  // namespace Network
