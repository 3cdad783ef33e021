/*
 * Turns a context into a ready stretch buffer. The two class methods choose by the context's kind
 * and pass on to the free functions, which can also be called directly and then do not look at the
 * kind. Each path builds its metric labels from the context's name and a component label. Apart
 * from the bypass kind, creation can fail, and the caller then gets an empty pointer.
 */
#include "audioproc/StretchBufferFactory.h"

#include "audioproc/BypassStretchBuffer.h"
#include "audioproc/RtpChannelsStretchBuffer.h"
#include "audioproc/SoxrStretchBuffer.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/metrics/MetricNames.h"

namespace Media {

namespace {

using Network::StretchBufferType;

metrics::Labels LabelsFor(const Network::StretchBufferContext& context, const metrics::LabelPair& component) {
  return metrics::Labels{metrics::MakeLabelDeviceId(context.Name), component};
}

// Without a debug log the message is dropped, and the empty pointer is the only sign of the
// failure.
void LogFailure(const wchar_t* text) {
  if (auto log = ::Environment()->DebugLog()) log->LogRecord(text, 0);
}

// Shared by the synchronous and asynchronous entry points, which differ only in the component
// label. The synchronous one returns the same object through its base interface.
std::shared_ptr<IAsyncStretchBuffer> MakeChannels(metrics::Registry& registry,
                                                  const Network::StretchBufferContext& context,
                                                  const metrics::LabelPair& component) {
  auto buffer = RtpChannelsStretchBuffer::Create(registry, LabelsFor(context, component), context, context.Name);
  if (!buffer) LogFailure(L"Cannot init RtpChannelsStretchBuffer");
  return buffer;
}

}  // namespace

std::shared_ptr<ISyncStretchBuffer> StretchBufferFactory::CreateAndInitSyncStretchBuffer(
    metrics::Registry& registry, const Network::StretchBufferContext& context) {
  switch (context.StretchBufferType) {
    case StretchBufferType::Soxr: return CreateAndInitSoxrStretchBuffer(registry, context);
    case StretchBufferType::Bypass: return CreateAndInitBypassStretchBuffer(registry, context);
    // Channels lands here as well, since it is made by the asynchronous method. Nothing is logged,
    // so callers must test the result.
    default: return nullptr;
  }
}

std::shared_ptr<IAsyncStretchBuffer> StretchBufferFactory::CreateAndInitAsyncStretchBuffer(
    metrics::Registry& registry, const Network::StretchBufferContext& context) {
  if (context.StretchBufferType != StretchBufferType::Channels) return nullptr;
  return CreateAndInitAsyncChannelsStretchBuffer(registry, context);
}

// Copies what the buffer needs into its own record, so the context is not handed on. The result is
// never empty.
std::shared_ptr<ISyncStretchBuffer> CreateAndInitBypassStretchBuffer(metrics::Registry& registry,
                                                                     const Network::StretchBufferContext& context) {
  BypassStretchBufferInfo info;
  info.Name = context.Name;
  info.SampleRate = context.Format.GetSampleFrequency();
  info.Channels = context.Format.GetNumberOfChannels();
  info.TargetMs = context.TargetDelayMs();
  info.BufferSizeMs = context.BufferSizeMs();
  info.LogEnabled = context.LogEnabled;
  // The context's log switches change meaning here: the state log turns on conversion statistics,
  // the trace log ratio statistics.
  info.ConversionStatsEnabled = context.StateLogEnabled;
  info.RatioStatsEnabled = context.TraceLogEnabled;
  return std::make_shared<BypassStretchBuffer>(registry, LabelsFor(context, metrics::LabelCompBypassStretchBuffer),
                                               info);
}

std::shared_ptr<ISyncStretchBuffer> CreateAndInitSoxrStretchBuffer(metrics::Registry& registry,
                                                                   const Network::StretchBufferContext& context) {
  auto buffer = SoxrStretchBuffer::Create(registry, LabelsFor(context, metrics::LabelCompSoxrStretchBuffer),
                                          context.Name, context);
  if (!buffer) LogFailure(L"Cannot init SoxrStretchBuffer");
  return buffer;
}

std::shared_ptr<IAsyncStretchBuffer> CreateAndInitAsyncChannelsStretchBuffer(
    metrics::Registry& registry, const Network::StretchBufferContext& context) {
  return MakeChannels(registry, context, metrics::LabelCompAsyncChannelsStretchBuffer);
}

std::shared_ptr<ISyncStretchBuffer> CreateAndInitSyncChannelsStretchBuffer(
    metrics::Registry& registry, const Network::StretchBufferContext& context) {
  // The single-channel case calls Create directly, so LogFailure does not run here when the result
  // is empty. It carries the Soxr component label, so its metrics appear under that kind.
  if (context.Format.GetNumberOfChannels() == 1)
    return SoxrStretchBuffer::Create(registry, LabelsFor(context, metrics::LabelCompSoxrStretchBuffer), context.Name,
                                     context);
  return MakeChannels(registry, context, metrics::LabelCompSyncChannelsStretchBuffer);
}

}  // namespace Media
