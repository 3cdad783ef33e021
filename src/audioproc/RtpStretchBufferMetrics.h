// The metric sets of a stretch buffer: fill, push and pull durations, failed pushes and pulls,
// dropped packets and the times of the last failures, with one text describing the buffer;
// the resampling buffer's set adds the ratio, the resampler's step time and the conversion
// time. Each set writes a "STATISTICS:" text for the debug log.
//
// Families and metrics belong to the registry and outlive the set. The pull and push hooks
// read the buffer's element count, so they must not run under the buffer's own lock.
#pragma once

#include <cstdint>
#include <exception>
#include <mutex>
#include <sstream>
#include <string>

#include "core/metrics/Counter.h"
#include "core/metrics/DurationStat.h"
#include "core/metrics/Gauge.h"
#include "core/metrics/Info.h"
#include "core/metrics/RtpAudioStatsData.h"
#include "core/metrics/ValueStat.h"
#include "jsonmsg/rtp/StretchBufferContext.h"

namespace Media {
class ISyncStretchBuffer;
}

namespace Network {

class RtpStretchBufferMetrics : public IRtpAudioStatsData {
 public:
  // Registers the families (a registry exception passes to the caller), then sets the info text
  // and adds the metrics, logging any exception of that part.
  RtpStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels, const std::string& name,
                          const StretchBufferContext& context, Media::ISyncStretchBuffer* buffer);
  ~RtpStretchBufferMetrics() override = default;

  void Reset() override;
  void InitMetrics() override;
  // Writes nothing while no fill was observed since the last text; always false.
  bool CollectStatistics(std::wostringstream& out) override;
  // start: HRT_GetMicrosec before the operation.
  virtual void OnMetricsPull(long start, bool ok);
  virtual void OnMetricsPush(long start, bool ok);
  void OnMetricsDropPacket();

 protected:
  struct ErrorCounters {
    metrics::Counter<long>* pulls = nullptr;
    metrics::Counter<long>* pushes = nullptr;
    metrics::Counter<long>* drops = nullptr;
  };

  // The info text "%ls.%ls[%d:%d]": the type's text, the clocking side, target and size.
  void _SetInfo(Network::StretchBufferType type);

  metrics::CustomFamily<metrics::Counter<long>>* m_periodFamily = nullptr;
  metrics::CustomFamily<metrics::Counter<long>>* m_totalFamily = nullptr;
  metrics::CustomFamily<metrics::ValueStat<double>>* m_sizeFamily = nullptr;
  metrics::CustomFamily<metrics::DurationStat<long>>* m_timingFamily = nullptr;
  metrics::CustomFamily<metrics::Gauge<long>>* m_errTimeFamily = nullptr;
  metrics::CustomFamily<metrics::Info<std::string>>* m_infoFamily = nullptr;

  ErrorCounters m_period;
  ErrorCounters m_total;
  metrics::ValueStat<double>* m_bufferSize = nullptr;
  metrics::DurationStat<long>* m_pushTime = nullptr;
  metrics::DurationStat<long>* m_pullTime = nullptr;
  metrics::Gauge<long>* m_lastPullErr = nullptr;
  metrics::Gauge<long>* m_lastPushErr = nullptr;
  metrics::Gauge<long>* m_lastDropErr = nullptr;
  metrics::Info<std::string>* m_info = nullptr;
  const StretchBufferContext m_context;
  std::mutex m_mutex;
  Media::ISyncStretchBuffer* const m_buffer;

 private:
  // The fill, the duration and, for a failure that counts, both counters and the time.
  void _OnOperation(long start, bool ok, bool countFailure, metrics::DurationStat<long>* time,
                    metrics::Counter<long>* period, metrics::Counter<long>* total, metrics::Gauge<long>* last);
};

class RtpSoxrStretchBufferMetrics : public RtpStretchBufferMetrics {
 public:
  RtpSoxrStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels,
                              const StretchBufferContext& context, Media::ISyncStretchBuffer* buffer);
  ~RtpSoxrStretchBufferMetrics() override = default;

  void Reset() override;
  void InitMetrics() override;
  bool CollectStatistics(std::wostringstream& out) override;

  void OnMetricsConversionComplete(long start);
  void OnMetricsResamplingComplete(long start);
  void OnMetricsIoRatioChanged(double ratio);
  void OnMetricsBufferSizeChanged(double fillMs);

 private:
  void _InitOwnMetrics();

  metrics::ValueStat<double>* m_ioRatio = nullptr;
  metrics::DurationStat<long>* m_resamplingTime = nullptr;
  metrics::DurationStat<long>* m_conversionTime = nullptr;
  std::mutex m_soxrMutex;
};

}  // namespace Network
