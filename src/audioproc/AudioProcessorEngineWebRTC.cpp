#include "audioproc/AudioProcessorEngineWebRTC.h"

#include <algorithm>
#include <vector>

#include "api/make_ref_counted.h"
#include "api/scoped_refptr.h"
#include "audioproc/ChannelAdapt.h"
#include "audioproc/TolvaneEchoControlFactory.h"
#include "base/hrt.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/MinuteDetector.h"
#include "core/stats/ValStatistic.h"
#include "modules/audio_processing/include/audio_processing.h"
#include "modules/audio_processing/residual_echo_detector.h"

namespace Media::AudioProcessing {

namespace {

// One planar scratch frame and its channel pointers.
struct Scratch {
  void Resize(std::size_t channels, std::size_t frames) {
    samples.assign(channels * frames, 0.0f);
    pointers.resize(channels);
    for (std::size_t c = 0; c < channels; ++c) pointers[c] = samples.data() + c * frames;
  }
  std::vector<float> samples;
  std::vector<float*> pointers;
};

webrtc::StreamConfig StreamOf(const media::AudioFormat& format) {
  return webrtc::StreamConfig(static_cast<int>(format.GetSampleFrequency()), format.GetNumberOfChannels());
}

rtc::scoped_refptr<webrtc::AudioProcessing> BuildModule(const webrtc::AudioProcessing::Config& config,
                                                        const rtc::scoped_refptr<webrtc::EchoDetector>& detector) {
  webrtc::AudioProcessingBuilder builder;
  builder.SetConfig(config).SetEchoControlFactory(std::make_unique<TolvaneEchoControlFactory>());
  if (detector) builder.SetEchoDetector(detector);
  return builder.Create();
}

}  // namespace

struct AudioProcessorEngineWebRTC::Module {
  rtc::scoped_refptr<webrtc::AudioProcessing> Apm;
  rtc::scoped_refptr<webrtc::EchoDetector> Detector;
  webrtc::StreamConfig InputStreamConfig;
  webrtc::StreamConfig ReverseStreamConfig;
  Scratch ReverseOutput;  // the module's reverse output, which nothing plays
  Scratch CaptureOutput;  // the near end's channels, when the output has another count

  webrtc::ProcessingConfig Streams() const {
    webrtc::ProcessingConfig streams;
    streams.input_stream() = InputStreamConfig;
    streams.output_stream() = InputStreamConfig;
    streams.reverse_input_stream() = ReverseStreamConfig;
    streams.reverse_output_stream() = ReverseStreamConfig;
    return streams;
  }
};

std::wstring AudioProcessorEngineWebRTC::ToErrorString(int code) {
  switch (code) {
    case -1: return L"Unspecified error";
    case -2: return L"Creation failed";
    case -3: return L"Unsupported component";
    case -4: return L"Unsupported function";
    case -5: return L"Null pointer";
    case -6: return L"Bad parameter";
    case -7: return L"Bad sample rate";
    case -8: return L"Bad data length";
    case -9: return L"Bad number channel";
    case -10: return L"File error";
    case -11: return L"Stream parameter not set";
    case -12: return L"Not enabled";
    case -13: return L"Bad stream parameter warning";
    default: return {};
  }
}

AudioProcessorEngineWebRTC::AudioProcessorEngineWebRTC(const AudioProcessorInfo& info, SteadyNow now)
    : AudioProcessorEngineImpl(AudioProcessorEngineType::WebRTC3, info, L"WebRTC_APM_" + info.Name),
      m_module(std::make_unique<Module>()),
      m_now(std::move(now)),
      m_healthMinute(std::make_unique<::MinuteDetector>(1)) {
  m_module->InputStreamConfig = StreamOf(info.NearEndFormat);
  m_module->ReverseStreamConfig = StreamOf(info.FarEndFormat);
  if (info.EchoDetectorEnabled) {
    const std::wstring engineName = L"WebRTC_APM_" + info.Name;
    ErlStatistic =
        std::make_unique<ValStatistic<double>>(L"STATISTICS: " + engineName + L".AEC echo return loss ", 1.0, 0);
    PrimaryStatistic =
        std::make_unique<ValStatistic<double>>(L"STATISTICS: " + engineName + L".AEC primary likelyhood ", 1.0, 0);
    ResidualStatistic =
        std::make_unique<ValStatistic<double>>(L"STATISTICS: " + engineName + L".AEC residual likelihood ", 1.0, 0);
  }
  if (info.EchoCancellerEnabled && info.EchoDetectorEnabled) {
    m_module->Detector = rtc::make_ref_counted<webrtc::ResidualEchoDetector>();
  }
  m_module->Apm = BuildModule(MakeApmConfig(info), m_module->Detector);
  Configure(info);  // an error logs itself when dropped
}

AudioProcessorEngineWebRTC::~AudioProcessorEngineWebRTC() {
  ErlStatistic.reset();
  PrimaryStatistic.reset();
  ResidualStatistic.reset();
  m_module.reset();
}

std::chrono::steady_clock::time_point AudioProcessorEngineWebRTC::_Now() const {
  return m_now ? m_now() : std::chrono::steady_clock::now();
}

ErrInfo AudioProcessorEngineWebRTC::Configure(const AudioProcessorInfo& info) {
  ErrInfo err = ERR_INFO();
  std::lock_guard<std::mutex> lock(Lock);
  Module& m = *m_module;
  if (!m.Apm) return err.StrError(ToErrorString(webrtc::AudioProcessing::kCreationFailedError));

  Module next;
  next.InputStreamConfig = StreamOf(info.NearEndFormat);
  next.ReverseStreamConfig = StreamOf(info.FarEndFormat);
  const int result = m.Apm->Initialize(next.Streams());
  if (result < 0) return err.StrError(ToErrorString(result));

  m.InputStreamConfig = next.InputStreamConfig;
  m.ReverseStreamConfig = next.ReverseStreamConfig;
  m.ReverseOutput.Resize(m.ReverseStreamConfig.num_channels(), m.ReverseStreamConfig.num_frames());
  m.CaptureOutput.Resize(m.InputStreamConfig.num_channels(), m.InputStreamConfig.num_frames());
  m.Apm->ApplyConfig(MakeApmConfig(info));
  m.Apm->set_stream_delay_ms(info.EchoDelay);
  StreamDelayMs = info.EchoDelay;
  Info = info;
  LastResetTime = _Now();
  return err;
}

void AudioProcessorEngineWebRTC::Process(const float* const* nearEnd, unsigned nearChannels, const float* const* farEnd,
                                         unsigned farChannels, float* const* output, unsigned outputChannels) {
  if (LogEnabled) Statistics->Begin(static_cast<long>(hrt::GetClock()));
  Module& m = *m_module;
  const bool handled = Preprocess(nearEnd, nearChannels, farEnd, farChannels, output, outputChannels);
  const std::size_t nearCount = m.InputStreamConfig.num_channels();
  const bool fits = nearChannels >= nearCount && farChannels >= m.ReverseStreamConfig.num_channels();
  if (!handled && m.Apm && !fits) {
    // Fewer arrays than the streams need: pass the frame through instead of reading past them.
    Bypass(output, outputChannels, nearEnd, nearChannels);
  } else if (!handled && m.Apm) {
    if (Info.ResetIntervalSeconds > 0) {
      const auto now = _Now();
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - LastResetTime).count();
      if (seconds > Info.ResetIntervalSeconds) {
        _resetApm();
        LastResetTime = now;
      }
    }
    m.Apm->set_stream_delay_ms(StreamDelayMs);

    int result = m.Apm->ProcessReverseStream(farEnd, m.ReverseStreamConfig, m.ReverseStreamConfig,
                                             m.ReverseOutput.pointers.data());
    if (result < 0 && LogEnabled) {
      Log->LogRecord(LogPrefix + L"Failed to filter the audio: " + ToErrorString(result) + L".", 0);
    }

    const bool sameLayout = outputChannels == nearCount;
    float* const* capture = sameLayout ? output : m.CaptureOutput.pointers.data();
    result = m.Apm->ProcessStream(nearEnd, m.InputStreamConfig, m.InputStreamConfig, capture);
    if (result < 0 && LogEnabled) {
      Log->LogRecord(LogPrefix + L"Failed to process the audio: " + ToErrorString(result) + L".", 0);
    }
    if (!sameLayout) {
      CopyFrameChannels(output, outputChannels, capture, static_cast<unsigned>(nearCount),
                        m.InputStreamConfig.num_frames(), ChannelFan::Pair);
    }
    StreamDelayMs = m.Apm->stream_delay_ms();
  }
  if (LogEnabled) {
    Statistics->End(static_cast<long>(hrt::GetClock()));
    if (MinuteDetector->CheckMinue()) Statistics->Log();
  }
}

void AudioProcessorEngineWebRTC::_resetApm() {
  Module& m = *m_module;
  if (!m.Apm) return;
  if (LogEnabled) Log->LogRecord(LogPrefix + L"AEC Monitor: Triggering AUTO-RESET.", 3);
  const webrtc::AudioProcessing::Config config = m.Apm->GetConfig();
  rtc::scoped_refptr<webrtc::EchoDetector> detector;
  if (Info.EchoDetectorEnabled) detector = rtc::make_ref_counted<webrtc::ResidualEchoDetector>();
  rtc::scoped_refptr<webrtc::AudioProcessing> fresh = BuildModule(config, detector);
  if (!fresh) return;
  m.Detector = detector;
  m.Apm = fresh;
  m.Apm->ApplyConfig(config);
  // The same streams as before, so that the first frames do not initialise it once more.
  m.Apm->Initialize(m.Streams());
}

void AudioProcessorEngineWebRTC::_aecHealthCheck() {
  Module& m = *m_module;
  if (!m.Apm || !m.Detector) return;
  const webrtc::EchoDetector::Metrics metrics = m.Detector->GetMetrics();
  const webrtc::AudioProcessingStats stats = m.Apm->GetStatistics();
  if (!metrics.echo_likelihood || !stats.residual_echo_likelihood) return;
  const double primary = *metrics.echo_likelihood;
  const double residual = *stats.residual_echo_likelihood;
  const double erl = stats.echo_return_loss.value_or(0.0);

  const bool bad = (primary > 0.7 && residual > 0.6) || (residual > static_cast<double>(0.8f) && primary < 0.5);
  const auto now = _Now();
  const auto since = [&now](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - t).count();
  };
  if (!bad) {
    InBadState = false;
  } else if (!InBadState) {
    BadStateSince = now;
    InBadState = true;
    if (Log) {
      Log->LogRecord(LogPrefix + wstring_format(L"AEC Monitor: Bad state entered. Primary: %f, "
                                                L"Residual: %f",
                                                primary, residual),
                     3);
    }
  } else if (since(BadStateSince) >= BadStateMs) {
    if (since(LastResetTime) < ResetCooldownMs) {
      if (LogEnabled) Log->LogRecord(LogPrefix + L"AEC Monitor: Suppressing reset (in cooldown state)", 3);
    } else {
      if (LogEnabled) {
        Log->LogRecord(LogPrefix + wstring_format(L"AEC Monitor: Triggering AUTO-RESET. Primary "
                                                  L"likelihood: %f, Residual: %f for %ldms",
                                                  primary, residual, static_cast<long>(since(BadStateSince))),
                       3);
      }
      _resetApm();
      LastResetTime = now;
      InBadState = false;
    }
  }

  if (LogEnabled && ErlStatistic) {
    ErlStatistic->AddVal(erl);
    PrimaryStatistic->AddVal(primary);
    ResidualStatistic->AddVal(residual);
    if (m_healthMinute->CheckMinue()) {
      Log->LogRecord(L" chan=" + Info.Name + L"\r\n: Erl: " + ErlStatistic->StatDataToString() + L"\r\n: Primary: " +
                     PrimaryStatistic->StatDataToString() + L"\r\n: Residual " + ResidualStatistic->StatDataToString());
    }
  }
}

}  // namespace Media::AudioProcessing
