// The console's own audio endpoint: one capture and one playback device joined to one RTP audio
// channel. Captured audio is gained, cleaned by the audio processor against what is played,
// metered and sent; received audio is fed to the processor as the far-end reference, gained,
// metered and played. Both directions can be recorded. Configuration runs on one thread (the
// brain's); the device callbacks run on the devices' threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audioproc/AudioProcessorSettings.h"
#include "audioproc/IAudioProcessor.h"
#include "audioproc/PeakAndSilenceAnalyzerExt.h"
#include "base/ErrInfo.h"
#include "core/DebouncedBool.h"
#include "core/IDebugLog.h"
#include "core/stats/DurStatistic.h"
#include "core/stats/MinuteDetector.h"
#include "media/AudioBuffer.h"
#include "media/devices/IAudioSystem.h"
#include "media/files/AudioLogger.h"
#include "rtp/RtpIoFormats.h"

namespace os {
// A forward declaration is enough here, as the client holds the worker by shared_ptr, which
// captures its deleter when the pointer is made and does not need the complete type to release it.
class BackgroundWorker;
}
namespace metrics {
class Registry;
}
namespace Network {
class INetManager;
class PacketPipeManager;
}  // namespace Network

namespace Media {

// State is divided by how it is shared. On/off switches that callbacks read are atomics, while
// each gain list, recorder and the far-end queue has its own mutex. The remaining plain members
// carry no lock, so before touching one from another thread, check which callbacks use it.
class RtpAudioClient {
 public:
  using ErrorStateHandler = std::function<void(bool, const std::wstring&)>;
  using ChannelRanges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

  // The registry is kept as a reference, not owned, so it has to outlive the client.
  explicit RtpAudioClient(metrics::Registry& registry);
  // The given channel in place of the stretch transceiver (a stand-in channel in tests).
  RtpAudioClient(metrics::Registry& registry, std::shared_ptr<Network::IRtpIo> rtpIo);
  // Deleting the copy operations also suppresses the implicit moves. The mutexes and atomics
  // inside could not be moved anyway, so a client keeps one address for its whole life; hold it by
  // pointer if ownership must change hands.
  RtpAudioClient(const RtpAudioClient&) = delete;
  RtpAudioClient& operator=(const RtpAudioClient&) = delete;
  // Must be defined where INetManager is a complete type: m_netManager is a unique_ptr to a class
  // that is only forward-declared here, and deleting it needs the full definition. Defaulting the
  // destructor in this header would break files that include nothing more.
  ~RtpAudioClient();

  void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> manager);
  ErrInfo SetCaptureDevice(const media::AudioDeviceRef& device);
  ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& device);
  void SetCustomCaptureFormat(const media::AudioFormat& format);
  void SetCustomPlaybackFormat(const media::AudioFormat& format);
  void CheckReconfigureAudio(unsigned captureQueueMs, unsigned playbackQueueMs,
                             AudioProcessing::AudioProcessorEngineType engine,
                             const AudioProcessing::AudioProcessorInfo* info, AudioProcessing::AudioProcessorMode mode);
  ErrInfo ResetRtp(const Network::RtpIoInfo& info);
  void StopAudio();
  void CheckStartAudio();
  void Stop(bool verbose);
  void Deinit(bool verbose);

  void SetLoopBackOn(bool on);
  void SetAudioLog(bool captureOn, bool playbackOn, const std::wstring& folder, media::AudioCodecType codec);
  void SetInputChannelRages(const ChannelRanges& ranges);
  void SetOutputChannelRages(const ChannelRanges& ranges);
  void SetRtpInputEventHandler(const Network::IRtpIo::InputEventHandler& handler);
  void SetCaptureErrorStateHandler(const ErrorStateHandler& handler);
  void SetPlaybackErrorStateHandler(const ErrorStateHandler& handler);

  // The mute switch is a lone atomic, so it can be flipped from any thread without a lock, and the
  // stored gains are left as they were.
  void SetCaptureMuted(bool muted) { m_captureMuted.store(muted); }
  bool CaptureMuted() const { return m_captureMuted.load(); }
  void SetPlaybackMuted(bool muted) { m_playbackMuted.store(muted); }
  bool PlaybackMuted() const { return m_playbackMuted.load(); }
  // The linear flag says how the numbers are to be read. The getters carry no such flag, so a
  // caller that compares what it set with what it gets back must know which scale is stored.
  void SetCaptureGains(const std::vector<float>& gains, bool linear);
  void SetPlaybackGains(const std::vector<float>& gains, bool linear);
  std::vector<float> GetCaptureGains() const;
  std::vector<float> GetPlaybackGains() const;
  void SetCaptureLevelChangedCallback(const std::function<void(float)>& callback);
  void SetPlaybackLevelChangedCallback(const std::function<void(float)>& callback);

  // Takes the block as const, so the caller's samples stay as they are; RecvAudio takes a writable
  // block because the received audio is put into it.
  void SendAudio(const media::AudioBuffer& block);
  void RecvAudio(media::AudioBuffer& block);

  void CollectStatistics();
  std::vector<media::AudioFormat> GetTestedFormats(std::shared_ptr<const media::AudioFormat> rtpFormat,
                                                   std::shared_ptr<const media::AudioFormat> customFormat) const;

  // Capture path.
  ErrInfo InitCapture();
  ErrInfo CheckStartCapture();
  // The length is in bytes, not frames. For example, 10 ms of 48 kHz stereo 16-bit audio is 480
  // frames of 4 bytes, so 1920 bytes.
  void CaptureDeviceCallback(unsigned char* data, std::uint64_t bytes);
  void InitAudioProcessing();
  bool CreateCaptureAudioLogger();
  void CloseCaptureAudioLogger();

  // Playback path.
  ErrInfo InitPlayback();
  ErrInfo CheckStartPlayback();
  std::uint64_t PlayBackDeviceCallback(unsigned char* data, std::uint64_t bytes);
  bool CreatePlaybackAudioLogger();
  void ClosePlaybackAudioLogger();

  // For tests: what the client holds.
  bool HasCaptureDevice() const { return m_captureDevice != nullptr; }
  bool HasPlaybackDevice() const { return m_playbackDevice != nullptr; }
  // This and the three getters below lend a raw pointer that the client still owns. It is null
  // when nothing is held and dangles once the client replaces or drops the object, so don't store
  // it.
  const media::IAudioCaptureDevice* GetCaptureDevice() const { return m_captureDevice.get(); }
  const media::IAudioPlaybackDevice* GetPlaybackDevice() const { return m_playbackDevice.get(); }
  const media::AudioDeviceInitSettings* GetCaptureSettings() const { return m_captureSettings.get(); }
  const media::AudioDeviceInitSettings* GetPlaybackSettings() const { return m_playbackSettings.get(); }
  bool HasAudioProcessor() const { return m_audioprocessor != nullptr; }
  bool ProcessingEnabled() const { return m_processingEnabled.load(); }
  std::uint64_t FarEndCapacity() const;
  std::uint64_t FarEndCount() const;
  // Returns a reference to the live member, empty while no channel info is held. Copy it if the
  // value must survive a later reconfiguration.
  const std::optional<Network::RtpIoInfo>& GetRtpInfo() const { return m_info; }

 private:
  // A ring of samples described by a start and a count. With 960 places, readPos 900 and count
  // 100, the next free place is (900 + 100) mod 960 = 40. Keeping a count rather than a second
  // position tells empty (0) from full (960), where both positions would coincide.
  struct FarEndFifo {
    std::vector<float> storage;
    std::vector<float> scratch;
    std::uint64_t readPos = 0;
    std::uint64_t count = 0;
    // Mutable so that the const queries FarEndCapacity and FarEndCount can lock it.
    mutable std::mutex mutex;
  };

  // A recorder and the guard under which it is handed to and taken from the device callbacks.
  struct GuardedLogger {
    // Hold the mutex for the whole use of the recorder, not just while reading the pointer. A
    // unique_ptr gives no shared hold, so closing the slot in between would destroy the recorder
    // during a write.
    std::unique_ptr<media::IAudioLogger> logger;
    std::mutex mutex;
  };

  ErrInfo _ReconfigureRtp();
  bool _AudioReady() const;
  bool _ProcessingWanted() const;
  // Static, so that both directions can share it: each passes its own flag, text and handler. The
  // flag and text are passed by writable reference because they carry the last state from one call
  // to the next.
  static void _ReportState(const ErrInfo& result, bool& stateOk, std::wstring& text, const ErrorStateHandler& handler);
  void _CheckRun(DebouncedBool& flag, bool running, const wchar_t* runText, const wchar_t* stopText);
  void _CheckCaptureError(const ErrInfo& result);
  void _CheckPlaybackError(const ErrInfo& result);
  void _CheckCaptureRun(bool running);
  void _CheckPlaybackRun(bool running);
  void _BindCaptureCallbacks();
  void _BindPlaybackCallbacks();
  void _TimedCaptureCallback(const unsigned char* data, std::size_t bytes);
  std::size_t _TimedPlaybackCallback(unsigned char* data, std::size_t bytes);
  std::size_t _LoopbackCallback(unsigned char* data, std::size_t bytes);
  // Works on the block in place, so later steps see the processed samples and the raw ones are
  // gone unless copied before.
  void _ProcessCaptured(media::AudioBuffer& block);
  void _StoreFarEnd(const media::AudioBuffer& block);
  void _LogMinute(DurStatistic& doStat, DurStatistic& waitStat);
  ErrInfo _SizeDevice(media::AudioDeviceInitSettings& settings, unsigned queueMs, const char* direction) const;
  bool _CreateLogger(GuardedLogger& slot, bool on, const media::AudioDeviceInitSettings* settings,
                     const wchar_t* subFolder);
  static void _CloseLogger(GuardedLogger& slot);
  static void _Record(GuardedLogger& slot, const media::AudioBufferPtr& block);
  // The mutex and the gain list arrive separately, and the compiler can't check that they belong
  // together. Pair m_captureGainsMutex with m_captureGains and m_playbackGainsMutex with
  // m_playbackGains; a mixed pair would compile and leave the list unguarded.
  static void _ApplyGains(std::mutex& mutex, const std::vector<float>& gains, media::AudioBuffer& block);
  static void _SetGains(std::mutex& mutex, std::vector<float>& stored, const std::vector<float>& gains, bool linear);

  std::shared_ptr<IDebugLog> m_log;
  std::shared_ptr<Network::PacketPipeManager> m_pipeManager;
  std::unique_ptr<Network::INetManager> m_netManager;
  metrics::Registry& m_registry;
  std::shared_ptr<Network::IRtpIo> _rtpIo;
  std::optional<Network::RtpIoInfo> m_info;
  std::shared_ptr<media::AudioFormat> m_customCaptureFormat;
  std::shared_ptr<media::AudioFormat> m_customPlaybackFormat;
  std::uint32_t m_captureQueueMs = 0;
  std::uint32_t m_playbackQueueMs = 0;
  std::unique_ptr<media::AudioDeviceInitSettings> m_captureSettings;
  std::unique_ptr<media::AudioDeviceInitSettings> m_playbackSettings;
  media::AudioSystemPtr m_audioSystem;
  media::AudioDeviceRef m_captureRef;
  media::AudioDeviceRef m_playbackRef;
  // Members are destroyed in reverse order of declaration, so the devices go before the audio
  // system above, but after the processor, recorders and mutexes below. Device callbacks must
  // therefore have ended before member destruction starts, or they would use objects already gone.
  // Keep this in mind when moving fields.
  std::unique_ptr<media::IAudioCaptureDevice> m_captureDevice;
  std::unique_ptr<media::IAudioPlaybackDevice> m_playbackDevice;
  std::shared_ptr<media::AudioFormat> m_captureProcessingFormat;
  std::shared_ptr<media::AudioFormat> m_playbackProcessingFormat;
  std::wstring m_captureErrorText;
  std::wstring m_playbackErrorText;
  ErrorStateHandler m_captureErrorHandler;
  ErrorStateHandler m_playbackErrorHandler;
  media::AudioBufferPtr m_captureDeviceBlock;
  media::AudioBufferPtr m_playbackDeviceBlock;
  media::AudioBufferPtr m_loopbackBlock;
  bool m_captureInitOk = false;
  bool m_playbackInitOk = false;
  bool m_captureStateOk = false;
  bool m_playbackStateOk = false;
  AudioProcessing::AudioProcessorPoolConfig m_processorConfig;
  std::optional<AudioProcessing::AudioProcessorInfo> m_processorSettings;  // as last given
  std::atomic<bool> m_processingEnabled{false};
  // The configuration's switches ask for processing; read by the callbacks while the brain's
  // thread may change the configuration.
  std::atomic<bool> m_switchesAskProcessing{false};
  std::unique_ptr<AudioProcessing::IAudioProcessor> m_audioprocessor;
  FarEndFifo m_farEnd;
  media::AudioBufferPtr m_farEndBlock;
  std::atomic<bool> m_captureMuted{false};
  std::atomic<bool> m_playbackMuted{false};
  bool m_captureConversion = false;
  bool m_playbackConversion = false;
  media::AudioBufferPtr m_captureFloatBlock;
  media::AudioBufferPtr m_playbackFloatBlock;
  Network::IRtpIo::InputEventHandler m_inputEventHandler;
  std::shared_ptr<os::BackgroundWorker> m_worker;
  std::atomic<bool> m_loopBack{false};
  // Kept apart from m_loopBack, which is the current wish and can change at any time. When the two
  // differ, the open device was set up for the other mode.
  bool m_loopBackDevice = false;  // the playback device was opened for loop-back
  std::atomic<bool> m_captureLogOn{false};
  std::atomic<bool> m_playbackLogOn{false};
  std::wstring m_audioLogFolder;
  media::AudioCodecType m_audioLogCodec = media::AudioCodecType::MP3;
  GuardedLogger m_captureLogger;
  GuardedLogger m_playbackLogger;
  ChannelRanges m_inputChannelRanges;
  ChannelRanges m_outputChannelRanges;
  std::mutex m_runMutex;  // the run flags are fed from both device threads and the brain's
  DebouncedBool m_captureRun{false};
  DebouncedBool m_playbackRun{false};
  // Each direction has its own gain mutex, so changing playback gains never holds up capture. Both
  // are mutable because the const getters must lock too.
  mutable std::mutex m_captureGainsMutex;
  std::vector<float> m_captureGains;
  mutable std::mutex m_playbackGainsMutex;
  std::vector<float> m_playbackGains;
  DurStatistic m_playbackDo;
  DurStatistic m_playbackWait;
  MinuteDetector m_playbackMinute;
  DurStatistic m_captureDo;
  DurStatistic m_captureWait;
  MinuteDetector m_captureMinute;
  // The end of the previous callback is kept so that the gap before the next can be told from the
  // work inside it. If one ends at 1000 and the next runs from 1008 to 1010, the wait is 8 and the
  // work 2. Zero is the starting value, before there is a previous callback to measure from.
  std::uint64_t m_lastCaptureEnd = 0;
  std::uint64_t m_lastPlaybackEnd = 0;
  PeakAndSilenceAnalyzerExt m_captureLevel;
  PeakAndSilenceAnalyzerExt m_playbackLevel;
};

}  // namespace Media
