/*
 * Watches audio channels for a steady tone and reports when it appears, breaks off or returns.
 * SinusListener turns the detector's verdict on each block into a state: Starting until the first
 * clean block, then Pure and Dirty in turn, and Inactive once stopped. MultiChannelSinusListener
 * keeps one optional listener per channel, built by Init, changed by UpdateChannels and fed by
 * Process, with m_lock guarding the list. Init must succeed before the other two accept a call.
 * State changes reach the owner through the callback, not through the returned ErrInfo.
 */
#include "audioproc/SinusListener.h"

#include "base/UnpackedValue.h"
#include "dsp/SinusDetector.h"

namespace media {

namespace {

using State = SinusListenerState::EState;

// Local wall-clock milliseconds since 1970; 0 when the clock reads earlier.
std::uint64_t NowTotalMs() {
  try {
    DateTime::UnpackedValue now;
    now.SetCurrentLocalTime();
    return now.GetTotalMillisecondsAsInteger();
  } catch (...) {
    return 0;
  }
}

bool SameSwitch(const std::optional<bool>& a, const std::optional<bool>& b) {
  // An empty switch differs from one set to false: the first means no listener for the channel,
  // the second a listener that is stopped.
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

// ---- settings -----------------------------------------------------------------------------

bool MultiChannelSinusListenerInfo::CompareInfo(const MultiChannelSinusListenerInfo& o) const {
  return StreamFormat == o.StreamFormat && ResonanceFreq == o.ResonanceFreq && WindowSize == o.WindowSize &&
         RmsThreshold == o.RmsThreshold;
}

bool MultiChannelSinusListenerInfo::operator==(const MultiChannelSinusListenerInfo& o) const {
  // The per-channel vectors count by length alone, so infos that differ only in switch values,
  // callbacks or start times compare equal.
  return CompareInfo(o) && Channels.size() == o.Channels.size() && ChannelSwitches.size() == o.ChannelSwitches.size();
}

// ---- one channel --------------------------------------------------------------------------

SinusListener::SinusListener() : m_detector(std::make_unique<dsp::SinusDetector>()) {}

SinusListener::~SinusListener() = default;

void SinusListener::SetSinusListenerStateChangedCallback(SinusListenerStateChangedCallback callback) {
  m_callback = std::move(callback);
}

ErrInfo SinusListener::SetStreamAudioFormat(const AudioFormat& format) {
  ErrInfo err = ERR_INFO();
  // The format can change only while stopped, because a running hold-off was computed from the old
  // rate.
  if (m_state.load() != State::Inactive) {
    return err.StrError(std::string_view("SinusListener -- already running"));
  }
  const PcmFormatInfo& pcm = GetPcmFormatInfo(format.GetCodecType());
  if (!m_detector->SetStreamAudioFormat(format.GetSampleFrequency(), 1, pcm.bitsPerSample, pcm.isFloat)) {
    return err.StrError(std::string_view("SinusListener -- can not set stream audio format"));
  }
  // Stored only after the detector has accepted the format, since ProcessAudioBuffer derives the
  // hold-off from it.
  m_streamRate = format.GetSampleFrequency();
  return err;
}

ErrInfo SinusListener::SetAnalyzerParameters(std::uint32_t resonanceFreq, std::uint64_t windowSize,
                                             double rmsThreshold) {
  ErrInfo err = ERR_INFO();
  if (!m_detector->SetAnalyzerParameters(resonanceFreq, static_cast<unsigned long>(windowSize), rmsThreshold,
                                         0xFFFFFFFFu)) {
    return err.StrError(std::string_view("SinusListener -- can not set analyzer parameters"));
  }
  return err;
}

ErrInfo SinusListener::Start() {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != State::Inactive) {
    return err.StrError(std::string_view("SinusListener -- already running"));
  }
  // Starts afresh from the current time with a dirty count of 0; the other overload lets a caller
  // carry on earlier values.
  return Start(NowTotalMs(), 0);
}

ErrInfo SinusListener::Start(std::uint64_t startTimeTotalMs, std::uint32_t dirtySinusCounter) {
  ErrInfo err = ERR_INFO();
  if (m_state.load() != State::Inactive) {
    return err.StrError(std::string_view("SinusListener -- already running"));
  }
  m_state = State::Starting;
  m_startTime = startTimeTotalMs;
  m_samples = 0;
  m_problemMark = 0;
  m_dirtyCounter = dirtySinusCounter;
  m_holdOff = 0;
  _Report(0);
  return err;
}

void SinusListener::Stop() {
  // Stopping twice is harmless: only the first call sends an Inactive report.
  if (m_state.load() == State::Inactive) return;
  m_state = State::Inactive;
  _Report(0);
}

void SinusListener::UpdateSinusListenerState(std::uint64_t lastProblemSamples) { _Report(lastProblemSamples); }

void SinusListener::_Report(std::uint64_t lastProblemSamples) {
  if (!m_callback) return;
  SinusListenerState report;
  report.StartTimeTotalMs = m_startTime;
  report.StateChangedTimeTotalMs = NowTotalMs();
  report.State = m_state.load();
  report.DirtySinusCounter = m_dirtyCounter;
  report.LastProblemSamples = lastProblemSamples;
  // The callback runs on the calling thread. Within MultiChannelSinusListener that thread holds
  // the non-recursive m_lock, so the callback must not call back into Init, DeInit, UpdateChannels
  // or the planar Process.
  m_callback(report);
}

bool SinusListener::ProcessAudioBuffer(const void* samples, std::uint64_t count) {
  // All decisions below use the state as it was on entry, so one block causes at most one
  // transition.
  const State state = m_state.load();
  if (state == State::Inactive || state == State::Terminating) return true;
  m_samples += count;
  const bool clean = m_detector->ProcessAudioBuffer(samples, static_cast<unsigned long>(count));

  if (clean) {
    // Clean blocks use up the hold-off as well, so it measures stream time and not a number of
    // failures.
    if (m_holdOff > count) {
      m_holdOff -= count;
      if (state != State::Starting) return true;
    } else {
      m_holdOff = 0;
      if (state == State::Pure) return true;
    }
    if (state == State::Starting) {
      // The tone found: failures in the next half second do not count.
      m_holdOff = std::uint64_t{m_streamRate} * 500 / 1000;
      m_state = State::Pure;
      // m_problemMark is still 0 here, so the report gives the samples from the start up to and
      // including this block.
      _Report(m_samples - m_problemMark);
      m_problemMark = 0;
      return true;
    }
    if (state == State::Dirty) {
      m_state = State::Pure;
      // Reports the distance from the end of the block that turned the state Dirty: a mark at
      // 96000 and a total of 98400 give 2400. The mark may be cleared only afterwards.
      _Report(m_samples - m_problemMark);
      m_problemMark = 0;
    }
    return true;
  }

  if (count < m_holdOff) {
    m_holdOff -= count;
    return true;
  }
  m_holdOff = 0;
  if (state == State::Pure) {
    m_state = State::Dirty;
    // The report leaves before the counter rises, so after a start at 0 the first Dirty report
    // carries 0 and the Pure report after it 1.
    _Report(0);
    ++m_dirtyCounter;
    m_problemMark = m_samples;
  }
  // Further failures while Dirty, or before the tone was first found, return false but change no
  // state and count nothing, so a run of bad blocks is one dropout.
  return false;
}

// ---- several channels ---------------------------------------------------------------------

std::unique_ptr<SinusListener> MultiChannelSinusListener::_MakeListener(std::size_t channel, bool start) {
  auto listener = std::make_unique<SinusListener>();
  // Refusals reach the debug log only; the listener is made all the same.
  listener->SetStreamAudioFormat(m_info.StreamFormat);
  listener->SetAnalyzerParameters(m_info.ResonanceFreq, m_info.WindowSize, m_info.RmsThreshold);
  // The callback has to be in place before Start, or the Starting report would be lost.
  listener->SetSinusListenerStateChangedCallback(m_info.Channels[channel].Callback);
  if (start) {
    listener->Start(m_info.Channels[channel].StartTimeTotalMs, m_info.Channels[channel].DirtySinusCounter);
  }
  return listener;
}

ErrInfo MultiChannelSinusListener::Init(const MultiChannelSinusListenerInfo& info) {
  ErrInfo err = ERR_INFO();
  const std::size_t channels = info.StreamFormat.GetNumberOfChannels();
  // Checked before anything is touched, so a refused Init leaves the present listeners running.
  if (info.Channels.size() != channels || info.ChannelSwitches.size() != channels) {
    return err.StrError(std::string_view("Init channels vector size is incorrect"));
  }
  m_info = info;
  // The old listeners hold their own callbacks, so their final Inactive reports still go to the
  // previous receivers.
  DeInit();
  {
    std::lock_guard<std::mutex> lock(m_lock);
    for (std::size_t c = 0; c < channels; ++c) {
      const std::optional<bool>& on = m_info.ChannelSwitches[c];
      // Channels without a listener keep a null entry, so that the index stays equal to the
      // channel number.
      m_listeners.push_back(on ? _MakeListener(c, *on) : nullptr);
    }
  }
  m_initialised = true;
  return err;
}

void MultiChannelSinusListener::DeInit() {
  m_initialised = false;
  std::lock_guard<std::mutex> lock(m_lock);
  for (auto& listener : m_listeners) {
    if (listener) listener->Stop();
  }
  m_listeners.clear();
}

ErrInfo MultiChannelSinusListener::UpdateChannels(const std::vector<std::optional<bool>>& switches) {
  ErrInfo err = ERR_INFO();
  if (!m_initialised) {
    return err.StrError(std::string_view("Multi channel sinus listener not initialised"));
  }
  if (switches.size() != m_info.StreamFormat.GetNumberOfChannels()) {
    return err.StrError(std::string_view("Update channels vector size is incorrect"));
  }
  bool same = switches.size() == m_info.ChannelSwitches.size();
  for (std::size_t c = 0; same && c < switches.size(); ++c) {
    same = SameSwitch(switches[c], m_info.ChannelSwitches[c]);
  }
  // Equal switches leave without locking, so a repeated call does not disturb a running pass.
  if (same) return err;

  m_info.ChannelSwitches = switches;
  std::lock_guard<std::mutex> lock(m_lock);
  m_listeners.resize(switches.size());
  for (std::size_t c = 0; c < switches.size(); ++c) {
    std::unique_ptr<SinusListener>& listener = m_listeners[c];
    // True starts the listener, false stops but keeps it, and an empty switch stops and removes
    // it.
    if (switches[c] && listener) {
      if (*switches[c]) {
        listener->Start();  // a running listener stays running; the refusal is only logged
      } else {
        listener->Stop();
      }
    } else if (switches[c]) {
      // A listener made here takes its start time and dirty count from m_info.Channels, while one
      // restarted above begins at the present time with 0.
      listener = _MakeListener(c, *switches[c]);
    } else if (listener) {
      // Stop comes first because destroying a listener sends no Inactive report.
      listener->Stop();
      listener.reset();
    }
  }
  return err;
}

ErrInfo MultiChannelSinusListener::Process(const AudioBuffer&) {
  ErrInfo err = ERR_INFO();
  if (!m_initialised) {
    return err.StrError(std::string_view("Multi channel sinus listener not initialised"));
  }
  return err;
}

ErrInfo MultiChannelSinusListener::Process(const float* const* channels, std::uint32_t numChannels,
                                           const SampleCounter& count) {
  ErrInfo err = ERR_INFO();
  if (!m_initialised) {
    return err.StrError(std::string_view("Multi channel sinus listener not initialised"));
  }
  std::lock_guard<std::mutex> lock(m_lock);
  if (numChannels != m_listeners.size()) {
    return err.StrError(std::string_view("Number of input data channels does't match expected configuration"));
  }
  // No data is not an error: the call succeeds and all states stay as they are.
  if (channels == nullptr || count.Get() <= 0) return err;
  for (std::size_t c = 0; c < m_listeners.size(); ++c) {
    // DeInit clears the flag before it waits for m_lock, so a pass under way can end at the next
    // channel.
    if (!m_initialised) break;
    if (m_listeners[c] && channels[c] != nullptr) {
      // The verdict is not passed on; a broken tone shows only in the callback's reports.
      m_listeners[c]->ProcessAudioBuffer(channels[c], static_cast<std::uint64_t>(count.Get()));
    }
  }
  return err;
}

std::unique_ptr<IMultiChannelSinusListener> CreateMultiChannelSinusListener() {
  // The new object refuses data until Init has succeeded.
  return std::make_unique<MultiChannelSinusListener>();
}

}  // namespace media
