/*
 * Joins a capture and a playback device to one RTP transceiver through the device callbacks.
 * Captured blocks are brought to float, optionally processed against a copy of the playback
 * signal, scaled and sent; playback blocks are filled from the transceiver, copied as that
 * reference, scaled and given to the device. ResetRtp supplies the format and
 * CheckReconfigureAudio the queue lengths, and whichever completes the set opens the devices. The
 * two callback paths meet in the far-end ring under its own mutex, while the processor is replaced
 * only with the devices stopped.
 */
#include "rtp/RtpAudioClient.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "audioproc/AudioProcessorFactory.h"
#include "base/fspath.h"
#include "base/hrt.h"
#include "core/BackgroundWorker.h"
#include "core/Environment.h"
#include "core/WStringFormat.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "rtp/RtpIoFactory.h"

namespace Media {

using namespace AudioProcessing;

namespace {

std::unique_ptr<Network::INetManager> MakeReactor() {
  return std::unique_ptr<Network::INetManager>(
      Network::NetFactory::CreateNetManager(L"RtpAudioClient", true, 0, false));
}

// The factor is microseconds per clock tick, so a 10 MHz clock gives 0.1 and durations measured in
// ticks come out in microseconds.
void InitDur(DurStatistic& stat) { stat.Init(1, 1000000.0 / static_cast<double>(hrt::GetClockFreq())); }

// Works on a copy, so the caller's format keeps its codec; rate and channel count carry over
// unchanged.
std::shared_ptr<media::AudioFormat> FloatFormatOf(const media::AudioFormat& format) {
  auto out = std::make_shared<media::AudioFormat>(format);
  out->SetCodecType(media::AudioCodecType::PCM32Float);
  return out;
}

// Activation at -45 lies above deactivation at -52, so a level wavering by a few units around one
// threshold does not cross the other.
dsp::PeakAndSilenceAnalyzerThresholds LevelThresholds() {
  dsp::PeakAndSilenceAnalyzerThresholds t;
  t.signalDeactivationCount = 3000;
  t.signalActivationLevel = -45.0f;
  t.signalDeactivationLevel = -52.0f;
  return t;
}

}  // namespace

RtpAudioClient::RtpAudioClient(metrics::Registry& registry) : RtpAudioClient(registry, nullptr) {}

// A transceiver passed in replaces the one otherwise built on m_netManager. Both device references
// start at the system defaults, so audio can open without a call to SetCaptureDevice or
// SetPlaybackDevice.
RtpAudioClient::RtpAudioClient(metrics::Registry& registry, std::shared_ptr<Network::IRtpIo> rtpIo)
    : m_log(::Environment()->DebugLog()),
      m_netManager(MakeReactor()),
      m_registry(registry),
      _rtpIo(rtpIo ? std::move(rtpIo)
                   : Network::RtpIoFactory::CreateRtpStretchTransceiver(registry, *m_netManager, L"")),
      m_customCaptureFormat(std::make_shared<media::AudioFormat>()),
      m_customPlaybackFormat(std::make_shared<media::AudioFormat>()),
      m_captureRef(m_audioSystem->GetDefaultDeviceRef(media::AudioDeviceType::Capture)),
      m_playbackRef(m_audioSystem->GetDefaultDeviceRef(media::AudioDeviceType::Playback)),
      m_worker(std::make_shared<os::BackgroundWorker>(L"RtpAudioClient.BgWorker.AsyncAudioProcessor")),
      m_playbackDo(L"STATISTICS: RtpAudioClient: Playback DO"),
      m_playbackWait(L"STATISTICS: RtpAudioClient: Playback WAIT"),
      m_playbackMinute(1),
      m_captureDo(L"STATISTICS: RtpAudioClient: Capture DO"),
      m_captureWait(L"STATISTICS: RtpAudioClient: Capture WAIT"),
      m_captureMinute(1),
      m_captureLevel(L"", 2, LevelThresholds()),
      m_playbackLevel(L"", 2, LevelThresholds()) {
  InitDur(m_playbackDo);
  InitDur(m_playbackWait);
  InitDur(m_captureDo);
  InitDur(m_captureWait);
  // A refused real-time priority is logged once by the worker itself.
  m_worker->StartRealtimeThreads(2, os::DispatchFifo, -10);
  // The processor shares this worker with the audio recorders, which get it in _CreateLogger.
  m_processorConfig.Worker = m_worker;
}

RtpAudioClient::~RtpAudioClient() {
  Stop(true);
  // Devices first: their threads end before the blocks and the processor they use go.
  m_captureDevice.reset();
  m_playbackDevice.reset();
  m_audioprocessor.reset();
  if (_rtpIo) _rtpIo->Deinit();
  _rtpIo.reset();
  // The transceiver built by the constructor runs on this manager, so the manager stops after it.
  // The worker stops last, since the processor and the recorders were given it.
  if (m_netManager) m_netManager->Stop();
  m_worker->StopThreads();
}

// ---- configuration -------------------------------------------------------------------------

void RtpAudioClient::SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> manager) {
  // Read by _ReconfigureRtp for TCP transports, so a manager set after ResetRtp takes effect with
  // the next ResetRtp.
  m_pipeManager = std::move(manager);
}

// True once a valid format and both queue lengths are known. These come from two separate calls in
// either order, so each of them tests this before it opens devices.
bool RtpAudioClient::_AudioReady() const {
  return m_info && m_info->Format.IsValidAudioFormat() && m_captureQueueMs != 0 && m_playbackQueueMs != 0;
}

// Choosing the current device again does nothing and succeeds. A new choice is kept even when the
// error about the missing format is returned, and the next InitCapture opens it.
ErrInfo RtpAudioClient::SetCaptureDevice(const media::AudioDeviceRef& device) {
  ErrInfo err("SetCaptureDevice", __FILE__, __LINE__);
  if (device == m_captureRef) return err;
  m_captureRef = device;
  if (m_info && m_info->Format.IsValidAudioFormat() && m_captureQueueMs != 0) {
    ErrInfo init = InitCapture();
    if (!init) return init;
    return CheckStartCapture();
  }
  return err.StrError(L"SetCaptureDevice error: audio format is not specified yet");
}

// Follows SetCaptureDevice but needs only the playback queue length, so one direction can be
// switched while the other is not set up yet.
ErrInfo RtpAudioClient::SetPlaybackDevice(const media::AudioDeviceRef& device) {
  ErrInfo err("SetPlaybackDevice", __FILE__, __LINE__);
  if (device == m_playbackRef) return err;
  m_playbackRef = device;
  if (m_info && m_info->Format.IsValidAudioFormat() && m_playbackQueueMs != 0) {
    ErrInfo init = InitPlayback();
    if (!init) return init;
    return CheckStartPlayback();
  }
  return err.StrError(L"SetPlaybackDevice error: audio format is not specified yet");
}

// An invalid or non-PCM format is ignored and the earlier one stays. The format is offered to the
// device as the last candidate at the next InitCapture; a running device is not touched.
void RtpAudioClient::SetCustomCaptureFormat(const media::AudioFormat& format) {
  if (format.IsValidAudioFormat() && format.IsPcmAudioFormat()) *m_customCaptureFormat = format;
}

void RtpAudioClient::SetCustomPlaybackFormat(const media::AudioFormat& format) {
  if (format.IsValidAudioFormat() && format.IsPcmAudioFormat()) *m_customPlaybackFormat = format;
}

// Stores the queue lengths even when the format is still unknown, so that ResetRtp can open the
// devices later. When everything is known, it rebuilds just the parts whose inputs changed.
void RtpAudioClient::CheckReconfigureAudio(unsigned captureQueueMs, unsigned playbackQueueMs,
                                           AudioProcessorEngineType engine, const AudioProcessorInfo* info,
                                           AudioProcessorMode mode) {
  const bool captureChanged = captureQueueMs != m_captureQueueMs;
  m_captureQueueMs = captureQueueMs;
  const bool playbackChanged = playbackQueueMs != m_playbackQueueMs;
  m_playbackQueueMs = playbackQueueMs;
  // The capture queue length enters both the echo delay and the size of the far-end ring, so
  // changing it means setting up the processing again.
  bool processingChanged = captureChanged;
  bool wish = false;
  if (info != nullptr) {
    // Compared with the settings given last time: the configuration itself also holds the
    // formats and the delay the client derives, which would make every call count as a change.
    if (!m_processorSettings || *info != *m_processorSettings || engine != m_processorConfig.EngineType ||
        mode != m_processorConfig.Mode) {
      m_processorSettings = *info;
      m_processorConfig.EngineType = engine;
      m_processorConfig = *info;
      m_processorConfig.Mode = mode;
      m_switchesAskProcessing.store(m_processorConfig.IsProcessingNeeded());
      processingChanged = true;
    }
    wish = info->IsProcessingNeeded() && m_processorConfig.EngineType != AudioProcessorEngineType::None;
  }
  if (wish != m_processingEnabled.load()) {
    m_processingEnabled.store(wish);
    processingChanged = true;
  }
  if (!_AudioReady()) return;
  // The devices are stopped here, so InitAudioProcessing finds none running and restarts none; the
  // starts below are left to this method.
  if (processingChanged) {
    StopAudio();
    InitAudioProcessing();
    // With a changed capture queue the device is about to be rebuilt and started further down, so
    // starting the old one here would be wasted.
    if (!captureChanged) (void)CheckStartCapture();
  }
  if (playbackChanged) {
    if (InitPlayback()) (void)CheckStartPlayback();
  } else if (processingChanged) {
    (void)CheckStartPlayback();
  }
  if (captureChanged) {
    if (InitCapture()) (void)CheckStartCapture();
  }
}

// Audio is stopped before the format is checked: an invalid format leaves the devices standing
// still and the previous description in place.
ErrInfo RtpAudioClient::ResetRtp(const Network::RtpIoInfo& info) {
  ErrInfo err("ResetRtp", __FILE__, __LINE__);
  // Must be worked out before m_info is overwritten below, or the two would always be equal.
  const bool changed = !m_info || *m_info != info;
  StopAudio();
  if (!info.Format.IsValidAudioFormat()) {
    return err.StrError(L"Can't reset RTP: got incomplete ClientRtpParams from server");
  }
  m_info = info;
  const auto floatFormat = FloatFormatOf(info.Format);
  m_processorConfig.NearEndFormat = *floatFormat;
  m_processorConfig.FarEndFormat = *floatFormat;
  m_processorConfig.OutputFormat = *floatFormat;
  // One gain per channel of the current format; a new channel starts with the first gain.
  const std::size_t channels = info.Format.GetNumberOfChannels();
  for (auto [mutex, gains] :
       {std::pair{&m_captureGainsMutex, &m_captureGains}, std::pair{&m_playbackGainsMutex, &m_playbackGains}}) {
    std::lock_guard lock(*mutex);
    const float first = gains->empty() ? 1.0f : gains->front();
    gains->resize(channels, first);
  }
  (void)_ReconfigureRtp();
  // The devices start last: what their callbacks read is in place before.
  bool startCapture = true;
  bool startPlayback = true;
  // An unchanged description only restarts the devices with the settings they have. A changed one
  // rebuilds both, and when the queue lengths are still missing neither is started.
  if (changed) {
    if (!_AudioReady()) {
      startCapture = startPlayback = false;
    } else {
      startPlayback = InitPlayback().IsOk();
      startCapture = InitCapture().IsOk();
      // Comes after InitCapture, whose buffer size and processing format determine the far-end
      // ring and the processor's formats.
      if (startCapture) InitAudioProcessing();
    }
  }
  (void)CreateCaptureAudioLogger();
  (void)CreatePlaybackAudioLogger();
  if (startPlayback) (void)CheckStartPlayback();
  if (startCapture) (void)CheckStartCapture();
  // Device failures do not show in this result; they reach the caller through the capture and
  // playback error state handlers.
  return err;
}

// Takes the transceiver down fully and brings it up again from m_info. ResetRtp calls it while the
// audio devices are stopped, so no device callback uses the transceiver meanwhile.
ErrInfo RtpAudioClient::_ReconfigureRtp() {
  ErrInfo err("ReconfigureRtp", __FILE__, __LINE__);
  if (!m_info) return err.StrError(L"RTP params are not initialized");
  if (!m_info->Format.IsValidAudioFormat()) return err.StrError(L"RTP Audio format is not initialized");
  _rtpIo->Stop();
  _rtpIo->Deinit();
  // TCP transports are bound to the pipe manager by their own pipe ids before the validity tests,
  // which then judge the bound state.
  if (m_info->Transport.UseTcp) {
    m_info->SendTransport.Init(m_pipeManager.get(), m_info->SendTransport.PipeId);
    m_info->RecvTransport.Init(m_pipeManager.get(), m_info->RecvTransport.PipeId);
  }
  if (!m_info->SendTransport.IsValid()) return err.StrError(L"RTP sender transport params are not valid");
  if (!m_info->RecvTransport.IsValid()) return err.StrError(L"RTP receiver transport params are not valid");
  // The client fixes its role here whatever the description says: it sends and receives, and it is
  // never the server side.
  m_info->HasReceiver = true;
  m_info->HasSender = true;
  m_info->IsServer = false;
  m_info->AutoReopenSockets = true;
  m_info->ReceiverStretchOption = false;
  _rtpIo->SetRtpInputEventHandler(m_inputEventHandler);
  ErrInfo init = _rtpIo->Init(*m_info);
  if (!init) return init;
  return _rtpIo->Start();
}

// Halts the devices but keeps them set up, so CheckStartCapture and CheckStartPlayback can resume
// them. Unlike Stop it leaves the transceiver and the recorders running.
void RtpAudioClient::StopAudio() {
  if (m_log) m_log->LogRecord(L"RtpAudioClient::StopAudio()", 2);
  if (m_captureDevice) {
    m_captureDevice->Stop();
    _CheckCaptureRun(false);
  }
  if (m_playbackDevice) {
    m_playbackDevice->Stop();
    _CheckPlaybackRun(false);
  }
}

void RtpAudioClient::CheckStartAudio() {
  (void)CheckStartCapture();
  (void)CheckStartPlayback();
}

// Stops everything without destroying it. The transceiver goes first, then the devices, then what
// their callbacks use: the processor and the recorders.
void RtpAudioClient::Stop(bool verbose) {
  if (_rtpIo) _rtpIo->Stop();
  if (verbose && m_log) m_log->LogRecord(L"_rtpIo has stopped", 2);
  if (m_captureDevice) {
    m_captureDevice->Stop();
    if (verbose && m_log) m_log->LogRecord(L"_captureDevice has stopped", 2);
  }
  if (m_playbackDevice) {
    m_playbackDevice->Stop();
    if (verbose && m_log) m_log->LogRecord(L"_playbackDevice has stopped", 2);
  }
  // Finalized only after both devices were told to stop, because the capture callback calls into
  // the processor without a lock.
  if (m_audioprocessor && m_processingEnabled.load()) {
    m_audioprocessor->Finalize();
    if (verbose && m_log) m_log->LogRecord(L"_audioprocessor has stopped", 2);
  }
  _CheckCaptureRun(false);
  _CheckPlaybackRun(false);
  CloseCaptureAudioLogger();
  ClosePlaybackAudioLogger();
}

// Deinitializes the devices and the transceiver but keeps the objects. It does not stop anything
// itself, close the recorders or touch the processor.
void RtpAudioClient::Deinit(bool verbose) {
  if (m_captureDevice) {
    m_captureDevice->Deinit();
    if (verbose && m_log) m_log->LogRecord(L"_captureDevice has Deinited", 2);
  }
  if (m_playbackDevice) {
    m_playbackDevice->Deinit();
    if (verbose && m_log) m_log->LogRecord(L"_playbackDevice has Deinited", 2);
  }
  if (_rtpIo) {
    _rtpIo->Deinit();
    if (verbose && m_log) m_log->LogRecord(L"_rtpIo has Deinited", 2);
  }
}

// Read when a direction is initialized, so a change has no effect on open devices until the next
// InitCapture and InitPlayback.
void RtpAudioClient::SetLoopBackOn(bool on) { m_loopBack.store(on); }

// The switches are read by the callbacks for each block, but folder and codec count only when a
// recorder is created; one already running keeps its old values until it is closed.
void RtpAudioClient::SetAudioLog(bool captureOn, bool playbackOn, const std::wstring& folder,
                                 media::AudioCodecType codec) {
  m_captureLogOn = captureOn;
  m_playbackLogOn = playbackOn;
  m_audioLogFolder = folder;
  m_audioLogCodec = codec;
}

// Both range lists are copied into the device settings during initialization and only for ASIO, so
// a change waits for the next InitCapture or InitPlayback.
void RtpAudioClient::SetInputChannelRages(const ChannelRanges& ranges) { m_inputChannelRanges = ranges; }
void RtpAudioClient::SetOutputChannelRages(const ChannelRanges& ranges) { m_outputChannelRanges = ranges; }
void RtpAudioClient::SetRtpInputEventHandler(const Network::IRtpIo::InputEventHandler& handler) {
  m_inputEventHandler = handler;
}
void RtpAudioClient::SetCaptureErrorStateHandler(const ErrorStateHandler& handler) { m_captureErrorHandler = handler; }
void RtpAudioClient::SetPlaybackErrorStateHandler(const ErrorStateHandler& handler) {
  m_playbackErrorHandler = handler;
}

// ---- gains, levels, direct channel access ------------------------------------------------

void RtpAudioClient::_SetGains(std::mutex& mutex, std::vector<float>& stored, const std::vector<float>& gains,
                               bool linear) {
  // Values that are not linear are decibels: 20 becomes a factor of 10 and -6 about 0.5. Gains
  // beyond the stored channels are ignored and channels without a new value keep theirs, so the
  // list never changes its length here.
  std::lock_guard lock(mutex);
  for (std::size_t i = 0; i < gains.size() && i < stored.size(); ++i) {
    stored[i] = linear ? gains[i] : std::pow(10.0f, gains[i] / 20.0f);
  }
}

void RtpAudioClient::SetCaptureGains(const std::vector<float>& gains, bool linear) {
  _SetGains(m_captureGainsMutex, m_captureGains, gains, linear);
}

void RtpAudioClient::SetPlaybackGains(const std::vector<float>& gains, bool linear) {
  _SetGains(m_playbackGainsMutex, m_playbackGains, gains, linear);
}

// Returns a copy of the linear factors, also when they were set in decibels; SetCaptureGains must
// get linear = true to take them back unchanged.
std::vector<float> RtpAudioClient::GetCaptureGains() const {
  std::lock_guard lock(m_captureGainsMutex);
  return m_captureGains;
}

std::vector<float> RtpAudioClient::GetPlaybackGains() const {
  std::lock_guard lock(m_playbackGainsMutex);
  return m_playbackGains;
}

void RtpAudioClient::SetCaptureLevelChangedCallback(const std::function<void(float)>& callback) {
  m_captureLevel.SetLevelChangedCallback(callback);
}

void RtpAudioClient::SetPlaybackLevelChangedCallback(const std::function<void(float)>& callback) {
  m_playbackLevel.SetLevelChangedCallback(callback);
}

void RtpAudioClient::_ApplyGains(std::mutex& mutex, const std::vector<float>& gains, media::AudioBuffer& block) {
  // Held for the whole block, so a change of gains lands between blocks and never inside one.
  std::lock_guard lock(mutex);
  if (gains.empty()) return;
  auto* samples = reinterpret_cast<float*>(block.GetMemoryPtr());
  if (samples == nullptr) return;
  const std::size_t n =
      static_cast<std::size_t>(block.GetNumPcmSamples().Get()) * static_cast<std::size_t>(block.GetNumChannels());
  // Samples are interleaved, so k walks through the channels: with two gains, samples 0, 2, 4 use
  // the first and 1, 3, 5 the second. This relies on as many gains as channels, which ResetRtp
  // sets up.
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    samples[i] *= gains[k];
    if (++k == gains.size()) k = 0;
  }
}

// Sends the caller's block directly, past the processor, gains, level meter and recorder that the
// capture callback applies.
void RtpAudioClient::SendAudio(const media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer()) return;
  _rtpIo->SendAudio(block);
  _CheckCaptureRun(true);
}

// Fills the caller's block directly from the transceiver, without gains, level meter, recorder or
// far-end copy.
void RtpAudioClient::RecvAudio(media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer()) return;
  _rtpIo->RecvAudio(block);
  _CheckPlaybackRun(true);
}

void RtpAudioClient::CollectStatistics() {
  if (!_rtpIo) return;
  std::wostringstream out;
  out << L"STATISTICS: RtpAudioClient: RtpIoErrors:";
  if (_rtpIo->CollectStatistics(out) && m_log) m_log->LogRecord(out.str(), 0);
}

// The order matters to the callers: index 0 is float and needs no conversion, index 1 is 16-bit,
// and index 2 can only be the custom format. Both PCM entries keep the RTP rate and channel count.
std::vector<media::AudioFormat> RtpAudioClient::GetTestedFormats(
    std::shared_ptr<const media::AudioFormat> rtpFormat, std::shared_ptr<const media::AudioFormat> customFormat) const {
  std::vector<media::AudioFormat> out;
  if (!rtpFormat) return out;
  out.emplace_back(media::AudioCodecType::PCM32Float, rtpFormat->GetSampleFrequency(),
                   rtpFormat->GetNumberOfChannels());
  out.emplace_back(media::AudioCodecType::PCM16Fixed, rtpFormat->GetSampleFrequency(),
                   rtpFormat->GetNumberOfChannels());
  if (customFormat && customFormat->IsValidAudioFormat()) out.push_back(*customFormat);
  return out;
}

// ---- error and run states ------------------------------------------------------------------

void RtpAudioClient::_ReportState(const ErrInfo& result, bool& stateOk, std::wstring& text,
                                  const ErrorStateHandler& handler) {
  // The handler runs when the state flips or the text differs. Two different errors in a row are
  // both reported, while the same error repeated, or another success after a success, is not.
  const bool ok = result.IsOk();
  const bool changed = ok != stateOk;
  stateOk = ok;
  std::wstring now = ok ? std::wstring() : result.GetErrorStr();
  if (now != text) {
    text = std::move(now);
  } else if (!changed) {
    return;
  }
  if (handler) handler(stateOk, text);
}

void RtpAudioClient::_CheckCaptureError(const ErrInfo& result) {
  _ReportState(result, m_captureStateOk, m_captureErrorText, m_captureErrorHandler);
}

void RtpAudioClient::_CheckPlaybackError(const ErrInfo& result) {
  _ReportState(result, m_playbackStateOk, m_playbackErrorText, m_playbackErrorHandler);
}

void RtpAudioClient::_CheckRun(DebouncedBool& flag, bool running, const wchar_t* runText, const wchar_t* stopText) {
  // The callbacks report each block as running and the stop methods report the opposite, possibly
  // from different threads, so flag and log entry share one lock.
  std::lock_guard lock(m_runMutex);
  if (flag.SetValue(running) && m_log) m_log->LogRecord(running ? runText : stopText, 2);
}

void RtpAudioClient::_CheckCaptureRun(bool running) {
  _CheckRun(m_captureRun, running, L"RtpAudioClient Capture Stream RUN", L"RtpAudioClient Capture Stream STOP");
}

void RtpAudioClient::_CheckPlaybackRun(bool running) {
  _CheckRun(m_playbackRun, running, L"RtpAudioClient Playback Stream RUN", L"RtpAudioClient Playback Stream STOP");
}

void RtpAudioClient::_LogMinute(DurStatistic& doStat, DurStatistic& waitStat) {
  if (!m_log) return;
  m_log->LogRecord(doStat.StatDataToString() + L"\n" + waitStat.StatDataToString());
}

// ---- device sizing -----------------------------------------------------------------------

ErrInfo RtpAudioClient::_SizeDevice(media::AudioDeviceInitSettings& settings, unsigned queueMs,
                                    const char* direction) const {
  // The period is one RTP packet, so that a device block matches what is sent or received at a
  // time. Format must already be set in the settings, since the queue length is converted at the
  // device's rate.
  ErrInfo err(direction, __FILE__, __LINE__);
  const std::optional<std::uint64_t> packet = m_info->CalculatePacketSizeSamples();
  if (!packet || *packet == 0) {
    return err.StrError(
        wstring_format(L"%s error: the RTP format gives no packet length, device buffers can't be sized", direction));
  }
  const std::uint64_t queue = std::uint64_t{settings.Format.GetSampleFrequency() / 1000} * queueMs;
  settings.PeriodSizeSamples = static_cast<std::uint32_t>(*packet);
  // Never less than one period: at 48000 a 20 ms queue gives 960 samples, but with 480-sample
  // packets a 5 ms queue of 240 is raised to 480.
  settings.BufferSizeSamples = static_cast<std::uint32_t>(std::max(queue, *packet));
  return err;
}

// ---- capture path ------------------------------------------------------------------------

// Some devices drop their callbacks when stopped, so they are bound again before each start.
void RtpAudioClient::_BindCaptureCallbacks() {
  m_captureDevice->SetCaptureStateCallback(
      [this](media::AudioDeviceState, const ErrInfo& state) { _CheckCaptureError(state); });
  m_captureDevice->SetCapturedDataCallback(
      [this](const unsigned char* data, std::size_t bytes) { _TimedCaptureCallback(data, bytes); });
}

// Decides by m_loopBackDevice, fixed when the device was opened, and not by the live switch.
// Flipping the switch therefore cannot pair an open device with the wrong callback.
void RtpAudioClient::_BindPlaybackCallbacks() {
  m_playbackDevice->SetPlaybackStateCallback(
      [this](media::AudioDeviceState, const ErrInfo& state) { _CheckPlaybackError(state); });
  if (m_loopBackDevice) {
    m_playbackDevice->SetPlaybackDataCallback(
        [this](unsigned char* data, std::size_t bytes) { return _LoopbackCallback(data, bytes); });
  } else {
    m_playbackDevice->SetPlaybackDataCallback(
        [this](unsigned char* data, std::size_t bytes) { return _TimedPlaybackCallback(data, bytes); });
  }
}

// Builds a new capture device for the current reference: pick a format, size the buffers, prepare
// the conversion block, then initialize. It does not start the device; CheckStartCapture does.
ErrInfo RtpAudioClient::InitCapture() {
  ErrInfo err("InitCapture", __FILE__, __LINE__);
  if (!m_info || !m_info->Format.IsValidAudioFormat()) {
    return err.StrError(L"InitCapture error: rtp audio format is not specified yet");
  }
  // Each exit from here on goes through this, so m_captureInitOk, which CheckStartCapture relies
  // on, and the reported error state always match the latest attempt.
  const auto finish = [&]() -> ErrInfo {
    m_captureInitOk = err.IsOk();
    _CheckCaptureError(err);
    return err;
  };
  if (m_captureQueueMs == 0) {
    err.StrError(L"InitCapture error: capture buffer size not specified");
    return finish();
  }
  // In loopback no capture device exists: the playback callback sends back what it receives. This
  // counts as success.
  if (m_loopBack.load()) {
    if (m_captureDevice) {
      if (m_captureDevice->Started()) m_captureDevice->Stop();
      m_captureDevice->Deinit();
      m_captureDevice.reset();
    }
    return finish();
  }
  const media::AudioDriverType driver = m_captureRef.DriverType;
  // The old device is released before the new one is created, so the two never exist at the same
  // time.
  m_captureDevice.reset();
  m_captureDevice.reset(m_audioSystem->CreateAudioCaptureDevice(driver));
  if (!m_captureDevice) {
    err.StrError(L"InitCapture error: capture device object not created");
    return finish();
  }
  m_captureSettings.reset(m_audioSystem->CreateAudioDeviceInitStruc(driver));
  if (!m_captureSettings) m_captureSettings = std::make_unique<media::AudioDeviceInitSettings>();
  m_captureSettings->DeviceName = m_captureRef.Name;
  _BindCaptureCallbacks();
  const auto rtpFormat = std::make_shared<const media::AudioFormat>(m_info->Format);
  const std::vector<media::AudioFormat> candidates = GetTestedFormats(rtpFormat, m_customCaptureFormat);
  // The first supported candidate wins, which prefers float over 16-bit and uses the custom format
  // only when neither fits.
  const int index = m_audioSystem->GetFirstSupportedFormatIdx(candidates, m_captureRef);
  if (index < 0) {
    err.StrError(
        L"InitCapture error: capture device does not support any of the requested formats. Try using custom format in "
        L"the config file.");
    return finish();
  }
  if (index == 2 && m_log) {
    m_log->LogRecord(wstring_format(L"Opening %ls driver with custom capture format [%ls / %d kHz / %d chs]",
                                    media::AudioDriverTypeToStr(driver).c_str(),
                                    media::AudioCodecTypeToName(m_customCaptureFormat->GetCodecType()).c_str(),
                                    static_cast<int>(m_customCaptureFormat->GetSampleFrequency() / 1000),
                                    static_cast<int>(m_customCaptureFormat->GetNumberOfChannels())),
                     0);
  }
  m_captureSettings->Format = candidates[static_cast<std::size_t>(index)];
  const std::optional<std::uint64_t> packet = m_info->CalculatePacketSizeSamples();
  // ASIO gets no period size here and takes its channel count from the RTP format, even with a
  // custom format chosen. The packet length is then needed only for the conversion block.
  if (driver == media::AudioDriverType::ASIO) {
    m_captureSettings->Format.SetNumberOfChannels(m_info->Format.GetNumberOfChannels());
    m_captureSettings->PeriodSizeSamples = 0;
    if (index != 0 && (!packet || *packet == 0)) {
      err.StrError(L"InitCapture error: the RTP format gives no packet length, device buffers can't be sized");
      return finish();
    }
  } else {
    ErrInfo sized = _SizeDevice(*m_captureSettings, m_captureQueueMs, "InitCapture");
    if (!sized) {
      err = sized;
      return finish();
    }
  }
  m_captureSettings->UsePartitioner = true;
  m_captureProcessingFormat = FloatFormatOf(m_info->Format);
  // Index 0 is already interleaved float, so the callback can work in the device's own memory.
  // Other formats are copied into a float block allocated once here, one packet long.
  m_captureConversion = index != 0;
  if (m_captureConversion) {
    m_captureFloatBlock = media::AudioBuffer::Allocate(m_captureProcessingFormat,
                                                       media::SampleCounter(static_cast<std::int64_t>(*packet)));
  }
  if (auto* asio = static_cast<media::AudioDeviceInitSettingsASIO*>(*m_captureSettings)) {
    asio->InputChannelRanges = m_inputChannelRanges;
  }
  if (m_captureDevice->Started()) m_captureDevice->Stop();
  m_captureDevice->Deinit();
  err = m_captureDevice->Init(*m_captureSettings);
  // Looks at the case where Init succeeded but the driver runs at another rate, and turns it into
  // an error. The message shows whole kHz, so 44100 appears as 44.
  if (err && driver == media::AudioDriverType::ASIO &&
      m_captureDevice->GetSampleFrequency() != m_captureSettings->Format.GetSampleFrequency()) {
    ErrInfo rate("InitCapture", __FILE__, __LINE__);
    rate.StrError(
        wstring_format(L"ASIO driver doesn't support sample rate %d kHz. You should either set server rate to "
                       L"%d kHz or use resampler at server side",
                       static_cast<int>(m_captureSettings->Format.GetSampleFrequency() / 1000),
                       static_cast<int>(m_captureDevice->GetSampleFrequency() / 1000)));
    err = rate;
  }
  return finish();
}

// Starts a device only if its last InitCapture succeeded, and reports the outcome through the
// capture error state.
ErrInfo RtpAudioClient::CheckStartCapture() {
  ErrInfo err("CheckStartCapture", __FILE__, __LINE__);
  if (!m_captureDevice) {
    err.StrError(L"CheckStartCapture error: capture device object not created");
  } else if (m_captureInitOk) {
    _BindCaptureCallbacks();
    err = m_captureDevice->Start();
  }
  _CheckCaptureError(err);
  return err;
}

void RtpAudioClient::_TimedCaptureCallback(const unsigned char* data, std::size_t bytes) {
  const auto start = static_cast<long>(hrt::GetClock());
  // Wait time runs from the end of the previous callback to the start of this one, so the first
  // callback has none to add.
  if (m_lastCaptureEnd != 0) m_captureWait.AddStep(static_cast<long>(m_lastCaptureEnd), start);
  // The device's memory is this callback's to change (mute writes silence into it).
  CaptureDeviceCallback(const_cast<unsigned char*>(data), bytes);
  const std::uint64_t end = hrt::GetClock();
  m_captureDo.AddStep(start, static_cast<long>(end));
  m_lastCaptureEnd = end;
  if (m_captureMinute.CheckMinue()) _LogMinute(m_captureDo, m_captureWait);
}

// Runs on each device callback: bring the block to float, process it, scale it, measure it, send
// it, record it. The level meter and the recorder therefore see the signal as it is sent.
void RtpAudioClient::CaptureDeviceCallback(unsigned char* data, std::uint64_t bytes) {
  if (bytes == 0 || !m_captureSettings || !m_captureSettings->Format.IsValidAudioFormat()) return;
  const bool muted = m_captureMuted.load();
  // Mute overwrites the samples with zeros instead of returning, so silent packets keep going out
  // and the stream still counts as running.
  if (muted) std::memset(data, 0, bytes);
  if (m_captureConversion) {
    m_captureDeviceBlock = media::AudioBuffer::AllocateAndAttachMemory(m_captureSettings->Format, data, bytes, bytes);
    if (!m_captureDeviceBlock || !m_captureFloatBlock) return;
    // The block was allocated for one packet; its length is set to what the device delivered this
    // time before the samples are converted into it.
    m_captureFloatBlock->SetPcmSampleSize(m_captureDeviceBlock->GetNumPcmSamples(), false);
    m_captureFloatBlock->CopyAudio(*m_captureDeviceBlock, 0, 0, m_captureDeviceBlock->GetNumPcmSamples());
  } else {
    // Wraps the device's memory without a separate float copy, so processing and gains below
    // change the samples in place.
    m_captureFloatBlock = media::AudioBuffer::AllocateAndAttachMemory(m_captureSettings->Format, data, bytes, bytes);
  }
  if (!m_captureFloatBlock) return;
  media::AudioBuffer& block = *m_captureFloatBlock;
  if (m_audioprocessor && m_switchesAskProcessing.load() && !muted) _ProcessCaptured(block);
  // Applied after processing, so the processor sees the level the device delivered and a gain
  // change does not disturb it.
  _ApplyGains(m_captureGainsMutex, m_captureGains, block);
  m_captureLevel.Analyze(block);
  if (block.IsValidAudioBuffer() && block.IsPcmAudioBuffer()) {
    _rtpIo->SendAudio(block);
    _CheckCaptureRun(true);
  }
  if (m_captureLogOn) _Record(m_captureLogger, m_captureFloatBlock);
}

// Runs the captured block through the processor in place, beside the same amount of playback
// signal taken from the far-end ring. For 480 frames of stereo at 48000, n is 960 samples and
// durationMs is 10.
void RtpAudioClient::_ProcessCaptured(media::AudioBuffer& block) {
  const std::uint64_t frames = static_cast<std::uint64_t>(block.GetNumPcmSamples().Get());
  const std::uint64_t channels = block.GetNumChannels();
  const std::uint64_t n = frames * channels;
  const std::uint32_t rate = block.GetSampleFrequency();
  const unsigned durationMs = rate == 0 ? 0 : static_cast<unsigned>(frames * 1000 / rate);
  // A block shorter than one millisecond, or one larger than the scratch buffer, is left as it is
  // and goes out unprocessed. With an unallocated ring the scratch is empty, so this also returns.
  if (durationMs == 0 || n > m_farEnd.scratch.size()) return;
  std::uint64_t have = 0;
  {
    // Held only to copy the reference out and to consume: the playback path never waits for
    // the processor.
    std::lock_guard lock(m_farEnd.mutex);
    const std::uint64_t capacity = m_farEnd.storage.size();
    have = capacity == 0 ? 0 : std::min(n, m_farEnd.count);
    // The read may wrap: with capacity 1920, readPos 1600 and 960 samples wanted, 320 come from
    // the end and 640 from the start, and readPos becomes 2560 % 1920 = 640.
    const std::uint64_t first = std::min(have, capacity - m_farEnd.readPos);
    std::memcpy(m_farEnd.scratch.data(), m_farEnd.storage.data() + m_farEnd.readPos, first * sizeof(float));
    std::memcpy(m_farEnd.scratch.data() + first, m_farEnd.storage.data(), (have - first) * sizeof(float));
    m_farEnd.count -= have;
    m_farEnd.readPos = capacity == 0 ? 0 : (m_farEnd.readPos + have) % capacity;
  }
  // Playback fell behind: the rest of the reference is silence. The block is processed all the
  // same, since skipping it would step outside the processor's one-frame delay and repeat or
  // lose captured audio.
  std::fill(m_farEnd.scratch.begin() + static_cast<std::ptrdiff_t>(have),
            m_farEnd.scratch.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
  // Lies over the scratch buffer and shares the captured block's format, so both inputs have the
  // same length, rate and channel layout.
  m_farEndBlock = media::AudioBuffer::AllocateAndAttachMemory(
      block.GetAudioFormatPtr(), m_farEnd.scratch.data(), 32, true,
      media::SampleCounter(static_cast<std::int64_t>(frames)), media::SampleCounter(static_cast<std::int64_t>(frames)));
  if (!m_farEndBlock) return;
  // Each block is fed from its start; the cursors advance across its calls.
  block.SetAudioPositionCounter(0);
  m_farEndBlock->SetAudioPositionCounter(0);
  unsigned done = 0;
  // The processor may take less than asked, so it is called until the block's milliseconds are
  // used up. A return of 0 ends the loop, which would otherwise never finish.
  while (done < durationMs) {
    const unsigned step =
        m_audioprocessor->ProcessSamples(m_captureFloatBlock, m_farEndBlock, m_captureFloatBlock, durationMs - done);
    if (step == 0) break;
    done += step;
  }
}

void RtpAudioClient::InitAudioProcessing() {
  if (!m_processingEnabled.load() || !m_info || !m_info->Format.IsValidAudioFormat()) return;
  // Before any capture set-up the processor and the reference store are sized from the
  // description's format and the capture queue by the capture sizing rule.
  const auto format = m_captureProcessingFormat ? m_captureProcessingFormat : FloatFormatOf(m_info->Format);
  m_processorConfig.NearEndFormat = *format;
  m_processorConfig.FarEndFormat = *format;
  m_processorConfig.OutputFormat = *format;
  // The reference is stored before it is played and the echo is captured after, so the expected
  // delay is the sum of both queues: 40 ms playback and 20 ms capture give 60.
  m_processorConfig.EchoDelay = static_cast<std::int32_t>(m_playbackQueueMs + m_captureQueueMs);
  std::uint64_t bufferSamples = 0;
  // The capture device's real buffer size is preferred; without one the same maximum of queue and
  // packet is taken as in _SizeDevice.
  if (m_captureSettings && m_captureSettings->BufferSizeSamples != 0) {
    bufferSamples = m_captureSettings->BufferSizeSamples;
  } else {
    const std::uint64_t queue = std::uint64_t{m_info->Format.GetSampleFrequency() / 1000} * m_captureQueueMs;
    bufferSamples = std::max<std::uint64_t>(queue, m_info->CalculatePacketSizeSamples().value_or(0));
  }
  // The callbacks use the processor unguarded: it is replaced only while the devices stand.
  const bool captureRan = m_captureDevice && m_captureDevice->Started();
  const bool playbackRan = m_playbackDevice && m_playbackDevice->Started();
  // StopAudio halts both directions even if one was running, so each is remembered first and only
  // those that ran are started again below.
  if (captureRan || playbackRan) StopAudio();
  m_audioprocessor.reset();
  m_audioprocessor = AudioProcessorFactory::CreateAudioProcessor(m_processorConfig);
  if (m_audioprocessor) {
    (void)m_audioprocessor->Configure(m_processorConfig);
    // Sizes are per channel and the ring holds interleaved samples: 960 samples in stereo need
    // 1920 floats. Resetting position and count together with the storage drops any reference from
    // before.
    const std::uint64_t capacity = bufferSamples * m_info->Format.GetNumberOfChannels();
    std::lock_guard lock(m_farEnd.mutex);
    m_farEnd.storage.assign(capacity, 0.0f);
    m_farEnd.scratch.assign(capacity, 0.0f);  // the reference copy of one block
    m_farEnd.readPos = 0;
    m_farEnd.count = 0;
  }
  if (playbackRan) (void)CheckStartPlayback();
  if (captureRan) (void)CheckStartCapture();
}

std::uint64_t RtpAudioClient::FarEndCapacity() const {
  std::lock_guard lock(m_farEnd.mutex);
  return m_farEnd.storage.size();
}

std::uint64_t RtpAudioClient::FarEndCount() const {
  std::lock_guard lock(m_farEnd.mutex);
  return m_farEnd.count;
}

// Returns true when a recorder is already in the slot, without applying new settings to it.
// Otherwise it needs the switch on and device settings to take the sample rate from, so it follows
// the device initialization.
bool RtpAudioClient::_CreateLogger(GuardedLogger& slot, bool on, const media::AudioDeviceInitSettings* settings,
                                   const wchar_t* subFolder) {
  {
    std::lock_guard lock(slot.mutex);
    if (slot.logger) return true;  // only started recorders are handed to the callbacks
  }
  if (!on || settings == nullptr) return false;
  // Made and started away from the guard: the folders are made here.
  std::unique_ptr<media::IAudioLogger> logger = media::CreateAudioLogger(m_worker);
  if (!logger) return false;
  fs::CreateFoldersForPath(std::wstring_view(m_audioLogFolder.empty() ? std::wstring(L".") : m_audioLogFolder));
  media::AudioLoggerInfo info;
  // Rate and channels come from the device, with at most two channels recorded, while the codec is
  // the one given to SetAudioLog.
  info.format = media::AudioFormat(m_audioLogCodec, settings->Format.GetSampleFrequency(),
                                   std::min<std::uint32_t>(settings->Format.GetNumberOfChannels(), 2));
  info.parentFolder = m_audioLogFolder + subFolder;
  info.filePeriodMinutes = 1;
  info.blockLength = 0;
  info.keepDays = 1;
  info.localTime = true;
  // A recorder that fails at one of these steps is destroyed here and never reaches the slot.
  if (!logger->Init(info) || !logger->Start() || !logger->IsStarted()) return false;
  std::lock_guard lock(slot.mutex);
  slot.logger = std::move(logger);
  return true;
}

// The recorder is moved out under the guard and stopped outside it, so an audio callback is not
// held up while it finishes; from the move on, _Record finds the slot empty.
void RtpAudioClient::_CloseLogger(GuardedLogger& slot) {
  std::unique_ptr<media::IAudioLogger> logger;
  {
    std::lock_guard lock(slot.mutex);
    logger = std::move(slot.logger);
  }
  if (logger) (void)logger->Stop(false);
}

void RtpAudioClient::_Record(GuardedLogger& slot, const media::AudioBufferPtr& block) {
  // The guard is only ever held elsewhere to hand a recorder over, never while one works.
  std::lock_guard lock(slot.mutex);
  if (slot.logger) (void)slot.logger->Log(block);
}

bool RtpAudioClient::CreateCaptureAudioLogger() {
  return _CreateLogger(m_captureLogger, m_captureLogOn, m_captureSettings.get(), L"/Capture");
}

bool RtpAudioClient::CreatePlaybackAudioLogger() {
  return _CreateLogger(m_playbackLogger, m_playbackLogOn, m_playbackSettings.get(), L"/Playback");
}

void RtpAudioClient::CloseCaptureAudioLogger() { _CloseLogger(m_captureLogger); }

void RtpAudioClient::ClosePlaybackAudioLogger() { _CloseLogger(m_playbackLogger); }

// ---- playback path -----------------------------------------------------------------------

ErrInfo RtpAudioClient::InitPlayback() {
  // Mirrors InitCapture for the other direction. It leaves the device initialized but not started,
  // and CheckStartPlayback starts it.
  ErrInfo err("InitPlayback", __FILE__, __LINE__);
  if (!m_info || !m_info->Format.IsValidAudioFormat()) {
    return err.StrError(L"InitPlayback error: rtp audio format is not specified yet");
  }
  // Keeps m_playbackInitOk in step with the reported error, so a failed set-up is never started.
  const auto finish = [&]() -> ErrInfo {
    m_playbackInitOk = err.IsOk();
    _CheckPlaybackError(err);
    return err;
  };
  if (m_playbackQueueMs == 0) {
    err.StrError(L"InitPlayback error: playback buffer size not specified");
    return finish();
  }
  const bool loopBack = m_loopBack.load();
  // The switch is read once and remembered, so the device type opened below and the callback bound
  // to it agree.
  m_loopBackDevice = loopBack;
  const media::AudioDriverType driver = m_playbackRef.DriverType;
  m_playbackDevice.reset();
  m_playbackDevice.reset(
      m_audioSystem->CreateAudioPlaybackDevice(loopBack ? media::AudioDriverType::Emulation : driver));
  if (!m_playbackDevice) {
    err.StrError(L"InitPlayback error: playback device object not created");
    return finish();
  }
  m_playbackSettings.reset(m_audioSystem->CreateAudioDeviceInitStruc(driver));
  if (!m_playbackSettings) m_playbackSettings = std::make_unique<media::AudioDeviceInitSettings>();
  m_playbackSettings->DeviceName = m_playbackRef.Name;
  _BindPlaybackCallbacks();
  const auto rtpFormat = std::make_shared<const media::AudioFormat>(m_info->Format);
  const std::vector<media::AudioFormat> candidates = GetTestedFormats(rtpFormat, m_customPlaybackFormat);
  int index = 0;
  // Loopback and ASIO are not probed and take candidate 0, the float format, so they never need
  // conversion.
  if (!loopBack && driver != media::AudioDriverType::ASIO) {
    index = m_audioSystem->GetFirstSupportedFormatIdx(candidates, m_playbackRef);
    if (index < 0) {
      err.StrError(
          L"InitPlayback error: playback device does not support any of the requested formats. Try custom format in "
          L"the device config file");
      return finish();
    }
    if (index == 2 && m_log) {
      m_log->LogRecord(wstring_format(L"Opening %ls driver with custom format [%ls/%d kHz/%d chs]",
                                      media::AudioDriverTypeToStr(driver).c_str(),
                                      media::AudioCodecTypeToName(m_customPlaybackFormat->GetCodecType()).c_str(),
                                      static_cast<int>(m_customPlaybackFormat->GetSampleFrequency() / 1000),
                                      static_cast<int>(m_customPlaybackFormat->GetNumberOfChannels())),
                       0);
    }
  }
  m_playbackConversion = index != 0;
  m_playbackSettings->Format = candidates[static_cast<std::size_t>(index)];
  const std::optional<std::uint64_t> packet = m_info->CalculatePacketSizeSamples();
  // In loopback the emulated device gets normal period and buffer sizes even when the chosen
  // driver is ASIO.
  if (driver == media::AudioDriverType::ASIO && !loopBack) {
    m_playbackSettings->Format.SetNumberOfChannels(m_info->Format.GetNumberOfChannels());
    m_playbackSettings->PeriodSizeSamples = 0;
  } else {
    ErrInfo sized = _SizeDevice(*m_playbackSettings, m_playbackQueueMs, "InitPlayback");
    if (!sized) {
      err = sized;
      return finish();
    }
  }
  m_playbackSettings->UsePartitioner = true;
  m_playbackProcessingFormat = FloatFormatOf(m_info->Format);
  // Conversion can be needed only on the probed path, where _SizeDevice has already refused a
  // missing packet length, so packet holds a value here.
  if (m_playbackConversion) {
    m_playbackFloatBlock = media::AudioBuffer::Allocate(m_playbackProcessingFormat,
                                                        media::SampleCounter(static_cast<std::int64_t>(*packet)));
  }
  // The ASIO settings carry one range list, read for the direction the device opens.
  if (auto* asio = static_cast<media::AudioDeviceInitSettingsASIO*>(*m_playbackSettings)) {
    asio->InputChannelRanges = m_outputChannelRanges;
  }
  if (m_playbackDevice->Started()) m_playbackDevice->Stop();
  m_playbackDevice->Deinit();
  err = m_playbackDevice->Init(*m_playbackSettings);
  return finish();
}

// Binds the callbacks again and starts the device if the last InitPlayback succeeded; the outcome
// goes to the playback error state.
ErrInfo RtpAudioClient::CheckStartPlayback() {
  ErrInfo err("CheckStartPlayback", __FILE__, __LINE__);
  if (!m_playbackDevice) {
    err.StrError(L"CheckStartPlayback error: playback device object not created");
  } else if (m_playbackInitOk) {
    _BindPlaybackCallbacks();
    err = m_playbackDevice->Start();
  }
  _CheckPlaybackError(err);
  return err;
}

// Measures the time inside the callback and the gap since the previous one, and passes on the byte
// count the device is to play.
std::size_t RtpAudioClient::_TimedPlaybackCallback(unsigned char* data, std::size_t bytes) {
  const auto start = static_cast<long>(hrt::GetClock());
  if (m_lastPlaybackEnd != 0) m_playbackWait.AddStep(static_cast<long>(m_lastPlaybackEnd), start);
  const std::uint64_t provided = PlayBackDeviceCallback(data, bytes);
  const std::uint64_t end = hrt::GetClock();
  m_playbackDo.AddStep(start, static_cast<long>(end));
  m_lastPlaybackEnd = end;
  if (m_playbackMinute.CheckMinue()) _LogMinute(m_playbackDo, m_playbackWait);
  return static_cast<std::size_t>(provided);
}

// Receives into the device's memory and sends the same block straight back. Gains, processor,
// level meter and recorder take no part, and the device is told its buffer is full either way.
std::size_t RtpAudioClient::_LoopbackCallback(unsigned char* data, std::size_t bytes) {
  m_loopbackBlock = media::AudioBuffer::AllocateAndAttachMemory(m_playbackSettings->Format, data, bytes, bytes);
  if (m_loopbackBlock) {
    _rtpIo->RecvAudio(*m_loopbackBlock);
    _rtpIo->SendAudio(*m_loopbackBlock);
  }
  return bytes;
}

void RtpAudioClient::_StoreFarEnd(const media::AudioBuffer& block) {
  // Appends the block behind the samples still waiting in the ring. When capture falls behind,
  // what no longer fits is dropped and the older samples stay in order.
  const auto* samples = reinterpret_cast<const float*>(block.GetMemoryPtr());
  const std::uint64_t n =
      static_cast<std::uint64_t>(block.GetNumPcmSamples().Get()) * std::uint64_t{block.GetNumChannels()};
  std::lock_guard lock(m_farEnd.mutex);
  const std::uint64_t capacity = m_farEnd.storage.size();
  const std::uint64_t room = capacity - m_farEnd.count;
  // An unallocated ring has no room either, so this also keeps the modulo below from dividing by
  // zero.
  if (room == 0 || samples == nullptr) return;
  const std::uint64_t take = std::min(room, n);
  // The write may wrap as well: with capacity 1920, readPos 640 and count 960 it starts at 1600,
  // puts 320 samples at the end and the remaining 640 at the start.
  const std::uint64_t at = (m_farEnd.readPos + m_farEnd.count) % capacity;
  const std::uint64_t first = std::min(take, capacity - at);
  std::memcpy(m_farEnd.storage.data() + at, samples, first * sizeof(float));
  std::memcpy(m_farEnd.storage.data(), samples + first, (take - first) * sizeof(float));
  m_farEnd.count += take;
}

std::uint64_t RtpAudioClient::PlayBackDeviceCallback(unsigned char* data, std::uint64_t bytes) {
  // Returns 0 when there is nothing to fill or no valid device format; the other paths report the
  // full buffer.
  if (bytes == 0 || !m_playbackSettings || !m_playbackSettings->Format.IsValidAudioFormat()) return 0;
  if (m_playbackConversion) {
    m_playbackDeviceBlock = media::AudioBuffer::AllocateAndAttachMemory(m_playbackSettings->Format, data, bytes, bytes);
    if (!m_playbackDeviceBlock || !m_playbackFloatBlock) return bytes;
    m_playbackFloatBlock->SetPcmSampleSize(m_playbackDeviceBlock->GetNumPcmSamples(), false);
  } else {
    // Without conversion the transceiver writes straight into the device's memory, so it is
    // cleared first and samples left unwritten play as silence.
    std::memset(data, 0, bytes);
    m_playbackFloatBlock = media::AudioBuffer::AllocateAndAttachMemory(m_playbackSettings->Format, data, bytes, bytes);
  }
  if (!m_playbackFloatBlock) return bytes;
  media::AudioBuffer& block = *m_playbackFloatBlock;
  // Mute returns before RecvAudio, so nothing is taken from the transceiver, recorded or stored as
  // reference. With conversion the float block is not the device's memory, so that is zeroed
  // separately.
  if (m_playbackMuted.load()) {
    block.ClearAudioChannels(0xFFFFFFFFu);
    if (m_playbackConversion) std::memset(data, 0, bytes);
    return bytes;
  }
  if (block.IsValidAudioBuffer() && block.IsPcmAudioBuffer()) {
    _rtpIo->RecvAudio(block);
    _CheckPlaybackRun(true);
  }
  // The recorder and the far-end ring get the signal as received, before the playback gains; the
  // level meter below sees it after them.
  if (m_playbackLogOn) _Record(m_playbackLogger, m_playbackFloatBlock);
  if (m_audioprocessor && m_switchesAskProcessing.load()) _StoreFarEnd(block);
  _ApplyGains(m_playbackGainsMutex, m_playbackGains, block);
  m_playbackLevel.Analyze(block);
  // Comes last, so the device's format receives the samples with the gains already applied.
  if (m_playbackConversion) {
    m_playbackDeviceBlock->CopyAudio(block, 0, 0, block.GetNumPcmSamples());
  }
  return bytes;
}

}  // namespace Media
