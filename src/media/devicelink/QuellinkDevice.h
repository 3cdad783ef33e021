// The device link's device classes. DeviceBase keeps the acknowledged-UDP control link to one
// unit (description, rate, where the unit sends its audio, time answers) and runs the unit's
// audio on an RTP audio manager whose clock calls OnSync once a cycle. Kp3 units carry audio
// only; a KP922 adds input selection, rate and bypass; a KP305 tuner frequencies, reception
// quality and RDS texts. Requests block their caller for the acknowledgement and the reply
// (the device-link waits); replies arrive on the control link's worker thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/IDebugLog.h"
#include "jsonmsg/JsonUdpConnect.h"
#include "media/devicelink/IRtpAudioManager.h"
#include "media/devicelink/Quellink.h"
#include "media/devicelink/QuellinkMessages.h"
#include "net/ISyncManager.h"

namespace Quellink {

class ImplDeviceInfo : public DeviceInfo {
 public:
  void SetFromJsonMsg(const Network::JsonMsgDevInfo& msg) { SetDeviceInfoFromJsonMsg(*this, msg); }
};

class DeviceBase : public Network::IJsonUdpReceiver, public IDevice, public Network::ISyncTarget {
 public:
  DeviceBase(Network::INetManager& jsonReactor, Network::INetManager& rtpReactor);
  DeviceBase(const DeviceBase&) = delete;
  DeviceBase& operator=(const DeviceBase&) = delete;
  ~DeviceBase() override;

  // Control link (its worker thread).
  void OnMsgDelivered(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg) override;
  void OnMsgReceived(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg,
                     const Network::SockAddr& from) override;
  void OnError(Network::IJsonUdpManager*, ErrInfo err) override { err.Silent(); }

  ErrInfo Init(const DeviceInitSettings& settings) override;
  void Deinit() override;
  ErrInfo Start(const DeviceStartSettings& settings) override;
  void Stop() override;
  const std::wstring& GetDeviceId() const override { return m_info.UnitId; }
  DeviceConnectState GetDeviceConnectState() const override { return m_state.load(); }
  const DeviceInfo& GetDeviceInfo() const override { return m_info; }
  std::uint32_t GetNumRecordChannels() const override { return m_info.Inputs; }
  std::uint32_t GetNumPlaybackChannels() const override { return m_info.Outputs; }
  std::uint32_t GetSampleFreq() const override { return m_sampleFreq.load(); }

  // The RTP audio manager's clock; a negative position: sync lost.
  void OnSync(Network::ISyncSource* source, long position, int count) override;

 protected:
  virtual void OnInit() = 0;
  virtual void OnDeinit() = 0;
  virtual ErrInfo SendGetDevInfo(bool waitAck);
  virtual void OnDevInfo(const Network::JsonMsgDevInfo& msg, const Network::SockAddr& from);
  virtual void OnState(const Network::JsonMsgState& msg, const Network::SockAddr& from);
  virtual void OnInputs(const Network::JsonMsgInputs& msg, const Network::SockAddr& from);
  virtual void OnGetTime(const Network::JsonMsgGetTime& msg, const Network::SockAddr& from);

  // Acknowledged send to the unit; with `waitAck`, returns once the unit acknowledged exactly
  // this message, or with a timeout error.
  ErrInfo SendMessageToDevice(const std::shared_ptr<Network::JsonMsg>& msg, bool waitAck);
  ErrInfo SendBroadcastMessage(const std::shared_ptr<Network::JsonMsg>& msg, const Network::SockAddr& to);
  ErrInfo SendGetState(bool waitAck);
  ErrInfo SendGetInputs(bool waitAck);
  // Waits under the state lock, at most the reply wait, for the condition (run with the lock
  // held); the condition's last value.
  bool WaitConditionWithTimeout(const std::function<bool()>& condition);
  // A request with a reply: sends with the acknowledgement wait, then (with `wait`) waits until
  // `lastId` (a member guarded by the state lock) differs from its value before the send;
  // "Device response timeout expired for expected \"<expected>\"" when it does not.
  ErrInfo RequestWithReply(const std::shared_ptr<Network::JsonMsg>& msg, const std::uint32_t& lastId, bool wait,
                           const wchar_t* expected);
  std::mutex& StateLock() { return m_stateLock; }
  void SetConnectState(DeviceConnectState state) { m_state = state; }
  // True for a message from the unit's address; anything else is logged and must be dropped.
  bool IsFromUnit(const Network::JsonMsg& msg, const Network::SockAddr& from) const;
  // Logs when there is a log; records without level.
  void Log(std::wstring&& text) const;

  std::shared_ptr<IDebugLog> m_log;

 private:
  void _CloseControlLink();
  void _StopRtp();
  void _CreateBuffers();
  void _DeleteBuffers();
  ErrInfo _SetupRtpFromDeviceToHost(const Network::RtpManagerInfo& info);
  void _CleanupRtpFromDeviceToHost();
  void _ClearInfo();

  Network::INetManager& m_jsonReactor;
  Network::INetManager& m_rtpReactor;
  std::shared_ptr<Network::IJsonUdpConnect> m_connect;
  std::unique_ptr<Network::IRtpAudioManager> m_rtpManager;
  std::atomic<DeviceConnectState> m_state{DeviceConnectState::Disconnected};
  DeviceInitSettings m_initSettings;
  DeviceStartSettings m_startSettings;
  Network::SockAddr m_deviceAddr;  // the unit's control address; only its messages count

  std::mutex m_deliveryLock;
  std::condition_variable m_deliveryCv;
  std::uint32_t m_lastDeliveredId = 0;

  std::mutex m_stateLock;
  std::condition_variable m_stateCv;
  ImplDeviceInfo m_info;
  std::atomic<std::uint32_t> m_sampleFreq{0};
  std::vector<Network::SockAddr> m_unitInputs;

  std::vector<float*> m_recordBuffers;
  std::vector<float*> m_playbackBuffers;
  std::vector<std::vector<float>> m_ownedBuffers;
  bool m_processCallback = false;
  bool m_recordCallback = false;
  bool m_playbackSupplied = false;
};

class IDeviceKp3 {
 public:
  virtual ~IDeviceKp3() = default;
};

class DeviceKp3 : public DeviceBase, public IDeviceKp3 {
 public:
  using DeviceBase::DeviceBase;
  ~DeviceKp3() override { Deinit(); }
  DeviceType GetDeviceType() const override { return DeviceType::KP3; }
  std::uint32_t GetNumCycleSamples() const override { return 192; }
  operator IDeviceKp3*() override { return this; }

 protected:
  void OnInit() override {}
  void OnDeinit() override {}
};

class IDeviceKp922 {
 public:
  enum Input : std::uint32_t { Analog = 0, DigitalAes = 1 };
  enum Gain : std::uint32_t { Plus4dBu = 0, Minus10dBu = 1 };
  enum Bypass : std::uint32_t { BypassNone = 0, BypassNotReported = 1, BypassOff = 2, BypassOn = 3 };

  virtual ~IDeviceKp922() = default;
  virtual bool SetSampleFreq(std::uint32_t rate) = 0;
  virtual bool GetInputSelection(Input& input, Gain& gain, std::uint32_t& rate, bool refresh) = 0;
  virtual bool SetInputSelection(Input input, Gain gain) = 0;
  virtual bool GetBypass(Bypass& bypass, bool refresh) = 0;
  virtual bool SetBypass(bool on) = 0;
};

class DeviceKp922 : public DeviceBase, public IDeviceKp922 {
 public:
  using DeviceBase::DeviceBase;
  ~DeviceKp922() override { Deinit(); }
  DeviceType GetDeviceType() const override { return DeviceType::KP922; }
  std::uint32_t GetNumCycleSamples() const override { return 192; }
  operator IDeviceKp922*() override { return this; }

  bool SetSampleFreq(std::uint32_t rate) override;
  bool GetInputSelection(Input& input, Gain& gain, std::uint32_t& rate, bool refresh) override;
  bool SetInputSelection(Input input, Gain gain) override;
  bool GetBypass(Bypass& bypass, bool refresh) override;
  bool SetBypass(bool on) override;

  // One input whose select and gain are the current ones; its rate is left as it is.
  void AddSetStateDeviceSpecificFields(Network::JsonMsgSetState& msg);

  void OnMsgReceived(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg,
                     const Network::SockAddr& from) override;

 protected:
  void OnInit() override;
  void OnDeinit() override;
  void OnState(const Network::JsonMsgState& msg, const Network::SockAddr& from) override;

 private:
  ErrInfo SendMsgGetBypass(bool wait);
  ErrInfo SendMsgGetState(bool wait);
  bool _SetThenRefresh(const std::shared_ptr<Network::JsonMsg>& msg, bool bypass);

  Input m_input = Analog;
  std::uint32_t m_inputRate = 48000;
  Gain m_gain = Plus4dBu;
  Bypass m_bypass = BypassNone;
  std::uint32_t m_lastBypassId = 0;
  std::uint32_t m_lastStateId = 0;
};

struct Kp305TunerQualityValues {
  std::int32_t rssi = 0;
  std::int32_t snr = 0;
  std::int32_t multipath = 0;
  std::int32_t pilot = 0;
  std::int32_t valid = 0;
};

struct Kp305TunerRdsData {
  std::wstring psrv;
  std::wstring text;
  std::wstring time;
};

// The caller's arrays hold one entry per tuner unit (the device's inputs).
class IDeviceKp305 {
 public:
  virtual ~IDeviceKp305() = default;
  virtual bool GetUnitRadioFreqs(std::uint32_t* freqs, bool refresh) = 0;
  virtual bool SetUnitRadioFreqs(const std::uint32_t* freqs) = 0;
  virtual bool GetUnitRadioQuality(Kp305TunerQualityValues* quality, bool refresh) = 0;
  virtual bool GetUnitRdsData(Kp305TunerRdsData* rds, bool refresh) = 0;
};

class DeviceKp305 : public DeviceBase, public IDeviceKp305 {
 public:
  using DeviceBase::DeviceBase;
  ~DeviceKp305() override { Deinit(); }
  DeviceType GetDeviceType() const override { return DeviceType::KP305; }
  std::uint32_t GetNumCycleSamples() const override { return 192; }
  operator IDeviceKp305*() override { return this; }

  bool GetUnitRadioFreqs(std::uint32_t* freqs, bool refresh) override;
  bool SetUnitRadioFreqs(const std::uint32_t* freqs) override;
  bool GetUnitRadioQuality(Kp305TunerQualityValues* quality, bool refresh) override;
  bool GetUnitRdsData(Kp305TunerRdsData* rds, bool refresh) override;
  void Cleanup();

  void OnMsgReceived(Network::IJsonUdpManager* endpoint, const Network::JsonMsgPtr& msg,
                     const Network::SockAddr& from) override;

 protected:
  void OnInit() override;
  void OnDeinit() override { Cleanup(); }

 private:
  ErrInfo SendMsgGetFmFreq(bool wait);
  ErrInfo SendMsgGetFmQuality(bool wait);
  ErrInfo SendMsgGetRdsData(bool wait);
  // Copies at most the cache into the caller's array, after a refresh when asked.
  template <class T, class Cache>
  bool _Get(T* out, bool refresh, ErrInfo (DeviceKp305::*request)(bool), const Cache& cache);

  std::vector<std::uint32_t> m_freqs;
  std::vector<Kp305TunerQualityValues> m_quality;
  std::vector<Kp305TunerRdsData> m_rds;
  std::uint32_t m_lastFreqId = 0;
  std::uint32_t m_lastQualityId = 0;
  std::uint32_t m_lastRdsId = 0;
};

}  // namespace Quellink
