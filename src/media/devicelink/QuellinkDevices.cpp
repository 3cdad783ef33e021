#include <algorithm>

#include "media/devicelink/QuellinkDevice.h"

namespace Quellink {

// ---- KP922 ----

namespace {

std::uint32_t SelectOf(IDeviceKp922::Input input) {
  return input == IDeviceKp922::Analog ? 2u : input == IDeviceKp922::DigitalAes ? 1u : 0u;
}
std::uint32_t GainOf(IDeviceKp922::Gain gain) {
  return gain == IDeviceKp922::Plus4dBu ? 2u : gain == IDeviceKp922::Minus10dBu ? 1u : 0u;
}
const wchar_t* SelectName(std::uint32_t select) {
  return select == 2 ? L"Analog" : select == 1 ? L"Digital(AES)" : L"*undef*";
}
const wchar_t* GainName(std::uint32_t gain) { return gain == 1 ? L"-10dBu" : gain == 2 ? L"+4dBu" : L"*undef*"; }

}  // namespace

ErrInfo DeviceKp922::SendMsgGetBypass(bool wait) {
  return RequestWithReply(std::make_shared<Network::JsonMsgGetBypass>(), m_lastBypassId, wait, L"bypass");
}

ErrInfo DeviceKp922::SendMsgGetState(bool wait) {
  return RequestWithReply(std::make_shared<Network::JsonMsgGetState>(), m_lastStateId, wait, L"state");
}

bool DeviceKp922::_SetThenRefresh(const std::shared_ptr<Network::JsonMsg>& msg, bool bypass) {
  ErrInfo err = SendMessageToDevice(msg, true);  // a failure goes to the log when dropped
  if (!err.IsOk()) return false;
  err = bypass ? SendMsgGetBypass(true) : SendMsgGetState(true);
  return err.IsOk();
}

bool DeviceKp922::SetSampleFreq(std::uint32_t rate) {
  auto msg = std::make_shared<Network::JsonMsgSetState>();
  msg->deviceFreq = rate;
  return _SetThenRefresh(msg, false);
}

bool DeviceKp922::SetInputSelection(Input input, Gain gain) {
  auto msg = std::make_shared<Network::JsonMsgSetState>();
  msg->inputs.push_back(Network::InputState{SelectOf(input), GainOf(gain), 0});
  return _SetThenRefresh(msg, false);
}

bool DeviceKp922::GetInputSelection(Input& input, Gain& gain, std::uint32_t& rate, bool refresh) {
  if (refresh && !SendMsgGetState(true).IsOk()) return false;
  std::lock_guard lock(StateLock());
  input = m_input;
  gain = m_gain;
  rate = m_inputRate;
  return true;
}

bool DeviceKp922::GetBypass(Bypass& bypass, bool refresh) {
  if (refresh && !SendMsgGetBypass(true).IsOk()) return false;
  std::lock_guard lock(StateLock());
  bypass = m_bypass;
  return true;
}

bool DeviceKp922::SetBypass(bool on) {
  if (GetDeviceInfo().ControlProtocol <= 1) return false;
  auto msg = std::make_shared<Network::JsonMsgSetBypass>();
  msg->bypass = on;
  return _SetThenRefresh(msg, true);
}

void DeviceKp922::AddSetStateDeviceSpecificFields(Network::JsonMsgSetState& msg) {
  if (msg.inputs.empty()) msg.inputs.emplace_back();
  msg.inputs.resize(1);
  std::lock_guard lock(StateLock());
  msg.inputs[0].select = SelectOf(m_input);
  msg.inputs[0].gain = GainOf(m_gain);
}

void DeviceKp922::OnMsgReceived(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg,
                                const Network::SockAddr& from) {
  if (!msg || !IsFromUnit(*msg, from)) return;
  if (const auto* bypass = dynamic_cast<const Network::JsonMsgBypass*>(msg.get())) {
    Log(L"\"bypass\" status from " + from.ToString() + L"; bypass is " + (bypass->bypass ? L"ON" : L"OFF"));
    std::lock_guard lock(StateLock());
    m_bypass = bypass->bypass ? BypassOn : BypassOff;
    m_lastBypassId = msg->msgId;
  }
  DeviceBase::OnMsgReceived(endpoint, msg, from);
}

void DeviceKp922::OnState(const Network::JsonMsgState& msg, const Network::SockAddr& from) {
  DeviceBase::OnState(msg, from);
  if (msg.inputs.empty()) {
    Log(L"\"state\" from " + from.ToString() + L" DeviceFreq=" + std::to_wstring(msg.deviceFreq) +
        L" contains empty inputs vector");
    return;
  }
  const Network::InputState& first = msg.inputs.front();
  {
    std::lock_guard lock(StateLock());
    if (first.freq != 0) m_inputRate = first.freq;
    if (first.select == 2) m_input = Analog;
    if (first.select == 1) m_input = DigitalAes;
    if (first.gain == 1) m_gain = Minus10dBu;
    if (first.gain == 2) m_gain = Plus4dBu;
    m_lastStateId = msg.msgId;
  }
  Log(L"\"state\" from " + from.ToString() + L" Device.Freq=" + std::to_wstring(msg.deviceFreq) + L" Input.Freq=" +
      std::to_wstring(first.freq) + L" Input.Select=" + SelectName(first.select) + L" Analog.Gain=" +
      GainName(first.gain));
}

void DeviceKp922::OnInit() {
  const bool reportsBypass = GetDeviceInfo().ControlProtocol >= 2;
  {
    std::lock_guard lock(StateLock());
    m_lastBypassId = 0;
    m_bypass = reportsBypass ? BypassNotReported : BypassNone;
  }
  if (reportsBypass) {
    ErrInfo asked = SendMsgGetBypass(true);  // a failure goes to the log when dropped
  }
}

void DeviceKp922::OnDeinit() {
  std::lock_guard lock(StateLock());
  m_input = Analog;
  m_inputRate = 48000;
  m_gain = Plus4dBu;
  m_bypass = BypassNone;
  m_lastBypassId = 0;
  m_lastStateId = 0;
}

// ---- KP305 ----

ErrInfo DeviceKp305::SendMsgGetFmFreq(bool wait) {
  return RequestWithReply(std::make_shared<Network::JsonMsgGetFmFreq>(), m_lastFreqId, wait, L"fm_freq");
}

ErrInfo DeviceKp305::SendMsgGetFmQuality(bool wait) {
  return RequestWithReply(std::make_shared<Network::JsonMsgGetFmQuality>(), m_lastQualityId, wait, L"fm_quality");
}

ErrInfo DeviceKp305::SendMsgGetRdsData(bool wait) {
  return RequestWithReply(std::make_shared<Network::JsonMsgGetRdsData>(), m_lastRdsId, wait, L"rds_data");
}

template <class T, class Cache>
bool DeviceKp305::_Get(T* out, bool refresh, ErrInfo (DeviceKp305::*request)(bool), const Cache& cache) {
  if (refresh && !(this->*request)(true).IsOk()) return false;
  std::lock_guard lock(StateLock());
  std::copy(cache.begin(), cache.end(), out);
  return true;
}

bool DeviceKp305::GetUnitRadioFreqs(std::uint32_t* freqs, bool refresh) {
  return _Get(freqs, refresh, &DeviceKp305::SendMsgGetFmFreq, m_freqs);
}

bool DeviceKp305::GetUnitRadioQuality(Kp305TunerQualityValues* quality, bool refresh) {
  return _Get(quality, refresh, &DeviceKp305::SendMsgGetFmQuality, m_quality);
}

bool DeviceKp305::GetUnitRdsData(Kp305TunerRdsData* rds, bool refresh) {
  return _Get(rds, refresh, &DeviceKp305::SendMsgGetRdsData, m_rds);
}

bool DeviceKp305::SetUnitRadioFreqs(const std::uint32_t* freqs) {
  auto msg = std::make_shared<Network::JsonMsgSetFmFreq>();
  for (std::uint32_t i = 0; i < GetNumRecordChannels(); ++i) msg->freq.push_back(static_cast<std::int32_t>(freqs[i]));
  if (!SendMessageToDevice(msg, true).IsOk()) return false;
  return SendMsgGetFmFreq(true).IsOk();
}

void DeviceKp305::Cleanup() {
  std::lock_guard lock(StateLock());
  m_freqs.clear();
  m_quality.clear();
  m_rds.clear();
  m_lastFreqId = 0;
  m_lastQualityId = 0;
  m_lastRdsId = 0;
}

void DeviceKp305::OnInit() {
  Cleanup();
  const std::uint32_t n = GetNumRecordChannels();
  {
    std::lock_guard lock(StateLock());
    m_freqs.assign(n, 100500);
    m_quality.assign(n, Kp305TunerQualityValues{});
    m_rds.assign(n, Kp305TunerRdsData{});
  }
  // Failures go to the log when dropped; the caches keep their first values until a report.
  ErrInfo freq = SendMsgGetFmFreq(true);
  ErrInfo quality = SendMsgGetFmQuality(true);
  ErrInfo rds = SendMsgGetRdsData(true);
}

void DeviceKp305::OnMsgReceived(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg,
                                const Network::SockAddr& from) {
  if (!msg || !IsFromUnit(*msg, from)) return;
  const std::size_t n = GetNumRecordChannels();
  if (const auto* freq = dynamic_cast<const Network::JsonMsgFmFreq*>(msg.get())) {
    if (freq->freq.size() != n) {
      Log(L"Freq list size is not correct");
    } else {
      std::lock_guard lock(StateLock());
      m_freqs.assign(n, 0);
      for (std::size_t i = 0; i < n; ++i) m_freqs[i] = static_cast<std::uint32_t>(freq->freq[i]);
      m_lastFreqId = msg->msgId;
    }
  } else if (const auto* q = dynamic_cast<const Network::JsonMsgFmQuality*>(msg.get())) {
    if (q->rssi.size() != n || q->snr.size() != n || q->multipath.size() != n || q->pilot.size() != n ||
        q->valid.size() != n) {
      Log(L"Fm quality list size is not correct");
    } else {
      std::lock_guard lock(StateLock());
      m_quality.resize(n);
      for (std::size_t i = 0; i < n; ++i)
        m_quality[i] = Kp305TunerQualityValues{q->rssi[i], q->snr[i], q->multipath[i], q->pilot[i], q->valid[i]};
      m_lastQualityId = msg->msgId;
    }
  } else if (const auto* rds = dynamic_cast<const Network::JsonMsgRdsData*>(msg.get())) {
    if (rds->psrv.size() != n || rds->text.size() != n || rds->time.size() != n) {
      Log(L"Fm RDS data list size is not correct");
    } else {
      std::lock_guard lock(StateLock());
      m_rds.resize(n);
      for (std::size_t i = 0; i < n; ++i) m_rds[i] = Kp305TunerRdsData{rds->psrv[i], rds->text[i], rds->time[i]};
      m_lastRdsId = msg->msgId;
    }
  }
  DeviceBase::OnMsgReceived(endpoint, msg, from);
}

}  // namespace Quellink
