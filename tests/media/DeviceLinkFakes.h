// A scripted device-link unit and scripted discovery, installed through the device maker seam.
// The test drives the unit's cycles of 192 samples with 2 x inputs and 2 x outputs float blocks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "media/devicelink/Quellink.h"

namespace mediatest {

// The device under test sees an ordinary IDevice, while the test reads the recorded settings and
// counters directly. Init, Start, Stop and Deinit move the public state between Disconnected,
// Connected and RtpActive, and Cycle() plays the part of the audio clock, so no thread or socket
// is involved. A callback runs on the thread that calls Cycle(). Fields are plain and unlocked, so
// a test that runs its device on another thread must order its own reads.
class FakeUnit : public Quellink::IDevice {
 public:
  FakeUnit(Quellink::DeviceType type, const Quellink::DeviceInfoEx& info, bool failInit,
           std::shared_ptr<int> deinitCounter)
      : deinitsTotal(std::move(deinitCounter)), m_type(type), m_info(info), m_failInit(failInit) {}

  // The settings and the count are recorded before the scripted failure, so a refused Init still
  // shows in inits while state stays as it was.
  ErrInfo Init(const Quellink::DeviceInitSettings& settings) override {
    initSettings = settings;
    ++inits;
    if (m_failInit) return ERR_INFO().StrError("Quellink device Init() : Timeout on response to 'get_dev_info'");
    state = Quellink::DeviceConnectState::Connected;
    return ERR_INFO();
  }
  // There is no state check: a second call counts again in both counters. The shared counter keeps
  // the total across units after they are deleted.
  void Deinit() override {
    ++deinits;
    ++*deinitsTotal;
    state = Quellink::DeviceConnectState::Disconnected;
  }
  ErrInfo Start(const Quellink::DeviceStartSettings& settings) override {
    if (state != Quellink::DeviceConnectState::Connected)
      return ERR_INFO().StrError("Cannot start: device not connected");
    startSettings = settings;
    ++starts;
    state = Quellink::DeviceConnectState::RtpActive;
    return ERR_INFO();
  }
  // Outside RtpActive the call leaves stops alone, so the counter shows real transitions and not
  // calls.
  void Stop() override {
    if (state != Quellink::DeviceConnectState::RtpActive) return;
    ++stops;
    state = Quellink::DeviceConnectState::Connected;
  }
  Quellink::DeviceType GetDeviceType() const override { return m_type; }
  Quellink::DeviceConnectState GetDeviceConnectState() const override { return state; }
  const std::wstring& GetDeviceId() const override { return m_info.UnitId; }
  const Quellink::DeviceInfo& GetDeviceInfo() const override { return m_info; }
  // A scripted rate of 0 reads as 48000 here, whereas GetDeviceInfo() still returns the 0.
  std::uint32_t GetSampleFreq() const override { return m_info.SampleFreq != 0 ? m_info.SampleFreq : 48000; }
  std::uint32_t GetNumCycleSamples() const override { return 192; }
  std::uint32_t GetNumRecordChannels() const override { return m_info.Inputs; }
  std::uint32_t GetNumPlaybackChannels() const override { return m_info.Outputs; }

  // One cycle while audio runs: input channel c holds c * 1000 + n / 1000 at sample n. Outputs
  // are what the callee set (null: silence); the unit owns no output blocks.
  std::vector<float*> Cycle() {
    // One input is a stereo pair, so 2 inputs give 4 blocks. The blocks are rebuilt on each call,
    // which ends the life of pointers kept from the previous cycle.
    m_in.assign(2 * m_info.Inputs, std::vector<float>(192));
    std::vector<float*> inputs;
    for (std::size_t c = 0; c < m_in.size(); ++c) {
      for (std::size_t n = 0; n < 192; ++n)
        m_in[c][n] = static_cast<float>(c) * 0.25f + static_cast<float>(n) / 1024.0f;
      inputs.push_back(m_in[c].data());
    }
    std::vector<float*> outputs(2 * m_info.Outputs, nullptr);
    // Without a running state or a callback the outputs come back as null pointers, which a test
    // can read as silence.
    if (state == Quellink::DeviceConnectState::RtpActive && startSettings.Callback)
      startSettings.Callback(inputs, outputs, 192);
    return outputs;
  }

  Quellink::DeviceConnectState state = Quellink::DeviceConnectState::Disconnected;
  Quellink::DeviceInitSettings initSettings;
  Quellink::DeviceStartSettings startSettings;
  int inits = 0;
  int deinits = 0;
  int starts = 0;
  int stops = 0;
  std::shared_ptr<int> deinitsTotal;  // outlives the unit, which its owner deletes

 private:
  Quellink::DeviceType m_type;
  Quellink::DeviceInfoEx m_info;
  bool m_failInit;
  std::vector<std::vector<float>> m_in;
};

// Installs the scripted discovery and device maker for one test.
class FakeDeviceLink {
 public:
  FakeDeviceLink() {
    // Both functions capture this, so the object must stay in place until its destructor has
    // replaced them.
    Quellink::SetDeviceLinkMakerForTest({[this](Quellink::DeviceType type, Network::INetManager&,
                                                Network::INetManager&) -> std::unique_ptr<Quellink::IDevice> {
                                           std::lock_guard guard(m_lock);
                                           const Quellink::DeviceInfoEx* info = Find(lastInit);
                                           // A null device stands for a failed creation; it
                                           // happens on request or when the discovery list is
                                           // empty.
                                           if (info == nullptr || refuseCreate) return nullptr;
                                           auto unit = std::make_unique<FakeUnit>(type, *info, failInit, deinits);
                                           // Only a raw pointer is kept because ownership goes to
                                           // the caller; entries are not removed when a unit is
                                           // deleted.
                                           units.push_back(unit.get());
                                           return unit;
                                         },
                                         [this](std::vector<Quellink::DeviceInfoEx>& out) {
                                           std::lock_guard guard(m_lock);
                                           ++discoveries;
                                           out = found;
                                           return ERR_INFO();
                                         }});
  }
  ~FakeDeviceLink() { Quellink::SetDeviceLinkMakerForTest({}); }

  static Quellink::DeviceInfoEx Unit(const std::wstring& id, std::uint32_t inputs, std::uint32_t outputs,
                                     Quellink::DeviceType type = Quellink::DeviceType::KP305) {
    Quellink::DeviceInfoEx info;
    info.Type = type;
    info.UnitId = id;
    info.Inputs = inputs;
    info.Outputs = outputs;
    info.SampleFreq = 48000;
    info.LocalAddr.Set(L"127.0.0.1", 0);
    info.DeviceAddr.Set(L"127.0.0.2", 5000);
    return info;
  }

  std::mutex m_lock;
  std::vector<Quellink::DeviceInfoEx> found;
  std::wstring lastInit;  // the unit the next device object is made for
  bool failInit = false;
  bool refuseCreate = false;
  int discoveries = 0;
  std::shared_ptr<int> deinits = std::make_shared<int>(0);
  std::vector<FakeUnit*> units;  // valid while their device objects live

 private:
  // An unknown id falls back to the first unit found, so a test with a single unit need not set
  // lastInit.
  const Quellink::DeviceInfoEx* Find(const std::wstring& id) const {
    for (const auto& info : found) {
      if (info.UnitId == id) return &info;
    }
    return found.empty() ? nullptr : &found.front();
  }
};

}  // namespace mediatest
