/*
 * Keeps the last meter levels of the mixer's channels and lets them fall with time. A batch or the
 * timer leads into `CalculateVuIndicatorsInternal`, which merges the batch into `m_store`, lowers
 * what the batch did not name, and has `UpdateEntries` write the levels into the abonents. Both
 * ways share `m_lastMs`, so time a batch has accounted for is not charged again by the timer.
 * `m_index` maps device ids to positions in `m_store` and must be rebuilt whenever records are
 * erased.
 */
#include "ui/data/VuLevelStore.h"

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cmath>

#include "console/ConsoleSettings.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"

namespace TolVoder::Ui {

namespace {

using TolvaneCommon::RtpMixerChanVolumeInfo;
using TolvaneCommon::VolumeIndicator;
using TolvaneCommon::Ui::AudioIoMode;
constexpr float kFloor = TolvaneCommon::kVuNoLevel;
// The largest index there is, so passed as a hint it fails the bounds test and `Find` goes
// straight to the index.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A level that is not a number (or is infinite) would stick: NaN never compares greater and
// +inf never decays, so such a channel would stay held for ever. It reads as no level.
float Received(float level) { return std::isfinite(level) ? level : kFloor; }

VolumeIndicator Sanitized(const VolumeIndicator& channel) {
  return {Received(channel.Level1), Received(channel.Level2), channel.Index};
}

// Stops at exactly `kFloor`, which matters because `AtFloor` compares with ==.
float Decayed(float level, float step) {
  if (level < kFloor) return kFloor;
  const float next = level - step;
  return next > kFloor ? next : kFloor;
}

// The held level falls by one step but not below the received one. With -10 held and a step of
// 2.6, a received -5 gives -5, a received -30 gives -12.6 and a received -11 gives -11.
float Merged(float held, float received, float step) {
  if (received > held) return received;
  const float fallen = held - step;
  return fallen > received ? fallen : received;
}

bool AtFloor(const VolumeIndicator& channel) { return channel.Level1 == kFloor && channel.Level2 == kFloor; }

void DropFloorChannels(std::vector<VolumeIndicator>& channels) { std::erase_if(channels, AtFloor); }

void DecayAll(std::vector<VolumeIndicator>& channels, float step) {
  for (VolumeIndicator& channel : channels) {
    channel.Level1 = Decayed(channel.Level1, step);
    channel.Level2 = Decayed(channel.Level2, step);
  }
}

// Channel numbers on the wire fit a byte, so those go in a bit set; others are searched.
class ChannelNumbers {
 public:
  ChannelNumbers() = default;
  explicit ChannelNumbers(const std::vector<VolumeIndicator>& channels) {
    for (const VolumeIndicator& channel : channels) {
      if (channel.Index < m_small.size()) m_small.set(channel.Index);
      else m_large.push_back(channel.Index);
    }
    // `Has` finds the large numbers by binary search, so they must be sorted; `Add` keeps the
    // order by inserting at the upper bound.
    std::sort(m_large.begin(), m_large.end());
  }
  bool Has(std::uint64_t number) const {
    return number < m_small.size() ? m_small.test(number) : std::binary_search(m_large.begin(), m_large.end(), number);
  }
  // True when a number is added twice.
  bool Add(std::uint64_t number) {
    if (Has(number)) return true;
    if (number < m_small.size()) m_small.set(number);
    else m_large.insert(std::upper_bound(m_large.begin(), m_large.end(), number), number);
    return false;
  }

 private:
  std::bitset<256> m_small;
  std::vector<std::uint64_t> m_large;
};

bool HasDuplicateNumbers(const std::vector<VolumeIndicator>& channels) {
  ChannelNumbers seen;
  for (const VolumeIndicator& channel : channels)
    if (seen.Add(channel.Index)) return true;
  return false;
}

// The last channel of that number; without duplicates the channel at the number's own position
// is tried first, as a mixer usually reports its channels in order from 0.
const VolumeIndicator* FindLast(const std::vector<VolumeIndicator>& channels, bool duplicates, std::int64_t number) {
  // Ends a negative number before the cast, which would turn -1 into a huge channel number.
  if (number < 0) return nullptr;
  const auto wanted = static_cast<std::uint64_t>(number);
  // With channels 0, 1, 2, 3 the number 3 is found at position 3 at once; with only 2 and 3 held,
  // position 3 does not exist and the search from the back finds it.
  if (!duplicates && wanted < channels.size() && channels[wanted].Index == wanted) return &channels[wanted];
  for (auto it = channels.rbegin(); it != channels.rend(); ++it)
    if (it->Index == wanted) return &*it;
  return nullptr;
}

// Writes a level that differs (NaN always does); true when it did.
bool Write(float& field, float value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

std::uint64_t VuLevelStore::SteadyMilliseconds() {
  using namespace std::chrono;
  // The epoch of steady_clock is arbitrary, so only differences between two of these values mean
  // anything.
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

VuLevelStore::VuLevelStore(IVuLevelSink& sink, Clock clock)
    : m_sink(sink), m_clock(std::move(clock)), m_fadePerSecond(VoderConfig().SignalLevelFadePerSecond) {
  // Must come before the first `UpdateVuIndicators`, which would otherwise take all the time since
  // the clock's epoch as elapsed.
  m_lastMs = m_clock();
  m_timer.setSingleShot(true);
  m_timer.setInterval(kCycleMs);
  // The timer is both sender and context and is a member of the store, so the captured `this`
  // cannot outlive the connection.
  QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { UpdateVuIndicators(); });
  UpdateVuIndicators();
}

void VuLevelStore::OnRtpMixerVolumeInfoChanged(const Levels& batch) {
  const std::uint64_t now = m_clock();
  // Only equality happens with a clock that never goes back; an earlier time is refused too
  // rather than read as an elapsed time of centuries.
  if (now <= m_lastMs) return;
  CalculateVuIndicatorsInternal(batch, now, now - m_lastMs);
}

void VuLevelStore::UpdateVuIndicators() {
  // The timer is single-shot, so it is armed before the early return below; otherwise one skipped
  // cycle would end the decay for good.
  m_timer.start();
  const std::uint64_t now = m_clock();
  // If a batch was computed 50 ms ago, this cycle is skipped. No decay is lost, since `m_lastMs`
  // stays and the next computation covers the whole time. The limit lies 10 ms under the period,
  // so a timer firing slightly early still counts.
  if (now < m_lastMs || now - m_lastMs < static_cast<std::uint64_t>(kMinElapsedMs)) return;
  CalculateVuIndicatorsInternal({}, now, now - m_lastMs);
}

std::size_t VuLevelStore::Find(const std::wstring& deviceId, std::size_t hint) const {
  // The name is compared too, so a wrong hint costs only the index look-up.
  if (hint < m_store.size() && m_store[hint].info.ChanName == deviceId) return hint;
  const auto it = m_index.find(deviceId);
  return it == m_index.end() ? kNone : it->second;
}

// Needed after an erase, which shifts the later records to lower positions.
void VuLevelStore::RebuildIndex() {
  m_index.clear();
  for (std::size_t i = 0; i < m_store.size(); ++i) m_index.emplace(m_store[i].info.ChanName, i);
}

void VuLevelStore::MergeChannels(Stored& stored, const std::vector<VolumeIndicator>& received, float step) {
  std::vector<VolumeIndicator>& held = stored.info.Indicators;
  std::size_t hint = 0;
  for (const VolumeIndicator& raw : received) {
    const VolumeIndicator channel = Sanitized(raw);
    // The first held channel of the number; without duplicates any match is the first.
    std::size_t found = kNone;
    // When the batch lists channels in the held order, each one is found at the hint and the merge
    // takes a single pass. With duplicates the hint could land on a later channel of the same
    // number, so the search starts from the front.
    if (!stored.duplicates && hint < held.size() && held[hint].Index == channel.Index) {
      found = hint;
    } else {
      for (std::size_t i = 0; i < held.size(); ++i) {
        if (held[i].Index == channel.Index) {
          found = i;
          break;
        }
      }
    }
    if (found == kNone) {
      held.push_back(channel);
      // One past the end, so the next channel fails the hint's bounds test and is searched for.
      hint = held.size();
      continue;
    }
    VolumeIndicator& level = held[found];
    level.Level1 = Merged(level.Level1, channel.Level1, step);
    level.Level2 = Merged(level.Level2, channel.Level2, step);
    hint = found + 1;
  }
  DropFloorChannels(held);
  // The numbers in the batch have already been through `Merged`; taking a step off them here as
  // well would make them fall too fast.
  const ChannelNumbers reported(received);
  for (VolumeIndicator& level : held) {
    if (reported.Has(level.Index)) continue;
    level.Level1 = Decayed(level.Level1, step);
    level.Level2 = Decayed(level.Level2, step);
  }
  // Only a set flag needs checking again: a channel is appended above only when its number is not
  // held, so merging adds no duplicates, while dropping channels may remove them.
  if (stored.duplicates) stored.duplicates = HasDuplicateNumbers(held);
}

void VuLevelStore::CalculateVuIndicatorsInternal(const Levels& batch, std::uint64_t now, std::uint64_t elapsed) {
  // The fade for the elapsed time: at 20 per second and 130 ms, 20 / (1000 / 130) is 2.6. A
  // negative rate counts as 0, so levels hold but louder ones are still taken.
  const float step =
      static_cast<float>(std::max(0, GetSignalLevelFadePerSecond())) / (1000.0f / static_cast<float>(elapsed));
  // Marks the records this batch names, which tells them from those that must decay below. The
  // timer passes an empty batch, so then every record decays.
  const std::uint64_t generation = ++m_generation;

  std::size_t hint = 0;
  for (const RtpMixerChanVolumeInfo& record : batch) {
    const std::size_t at = Find(record.ChanName, hint);
    if (at == kNone) {
      Stored& added = m_store.emplace_back();
      added.info.ChanName = record.ChanName;
      added.info.Indicators.reserve(record.Indicators.size());
      // First levels are taken as received, without a step, since nothing was held to fall from.
      for (const VolumeIndicator& channel : record.Indicators) added.info.Indicators.push_back(Sanitized(channel));
      added.duplicates = HasDuplicateNumbers(added.info.Indicators);
      added.seen = generation;
      // Indexed at once, so a second record of the same device in this batch finds this one
      // instead of adding another.
      m_index.emplace(record.ChanName, m_store.size() - 1);
      hint = m_store.size();
      continue;
    }
    Stored& stored = m_store[at];
    MergeChannels(stored, record.Indicators, step);
    stored.seen = generation;
    hint = at + 1;
  }

  // Waits until the batch is merged, because erasing earlier would shift the positions that `Find`
  // and the hint rely on.
  if (std::erase_if(m_store, [](const Stored& stored) { return stored.info.Indicators.empty(); }) > 0) RebuildIndex();

  for (Stored& stored : m_store) {
    if (stored.seen == generation) continue;
    // Dropping comes before decaying, so a channel that reaches the floor now is held until the
    // next computation. A record emptied here also stays until then, and `UpdateEntries` below
    // still writes the floor for it.
    DropFloorChannels(stored.info.Indicators);
    DecayAll(stored.info.Indicators, step);
  }

  for (const Stored& stored : m_store) UpdateEntries(stored);
  // Takes the time read at the start, so the time spent computing counts towards the next step.
  m_lastMs = now;
}

void VuLevelStore::UpdateEntries(const Stored& stored) {
  DeviceEntry* device = m_sink.FindVuDevice(stored.info.ChanName);
  // The levels of a device the console does not know are still held and keep falling; they reach
  // its abonents once the sink finds it.
  if (device == nullptr) return;
  const std::vector<VolumeIndicator>& channels = stored.info.Indicators;
  bool marked = false;
  for (AbonentEntry& entry : device->abonents) {
    Abonent& abonent = entry.abonent;
    const auto levelsOf = [&](std::int64_t number) {
      const VolumeIndicator* channel = FindLast(channels, stored.duplicates, number);
      // A channel no longer held reads as the floor, which brings the abonent's meter down after
      // its channel was dropped.
      return channel ? *channel : VolumeIndicator{kFloor, kFloor, 0};
    };
    const std::int64_t number = abonent.audioIoNum;
    bool changed = false;
    switch (abonent.audioIoMode) {
      case AudioIoMode::Default:
      case AudioIoMode::MonoIo: {
        const VolumeIndicator first = levelsOf(number);
        changed = Write(abonent.inLevel, first.Level1);
        // `Write` stands before `|| changed` so that it always runs; the other way round, a
        // changed input level would leave the output level unwritten.
        changed = Write(abonent.outLevel, first.Level2) || changed;
        break;
      }
      case AudioIoMode::MonoIn: changed = Write(abonent.inLevel, levelsOf(number).Level1); break;
      case AudioIoMode::MonoOut: changed = Write(abonent.outLevel, levelsOf(number).Level2); break;
      case AudioIoMode::StereoIo: {
        // A stereo abonent uses two neighbouring channels: number 4 reads channels 4 and 5. Level1
        // feeds the input levels and Level2 the output levels.
        const VolumeIndicator first = levelsOf(number), second = levelsOf(number + 1);
        changed = Write(abonent.inLevel, first.Level1);
        changed = Write(abonent.outLevel, first.Level2) || changed;
        changed = Write(abonent.inLevelStereoSecond, second.Level1) || changed;
        changed = Write(abonent.outLevelStereoSecond, second.Level2) || changed;
        break;
      }
      case AudioIoMode::StereoIn:
        changed = Write(abonent.inLevel, levelsOf(number).Level1);
        changed = Write(abonent.inLevelStereoSecond, levelsOf(number + 1).Level1) || changed;
        break;
      case AudioIoMode::StereoOut:
        changed = Write(abonent.outLevel, levelsOf(number).Level2);
        changed = Write(abonent.outLevelStereoSecond, levelsOf(number + 1).Level2) || changed;
        break;
      default: break;
    }
    // Without a changed level, neither the objects nor the sink are told.
    if (!changed) continue;
    if (device->isKp4xx) {
      if (DeviceObject* object = device->GetHeldObject()) emit object->vuTextChanged();
    }
    if (AbonentObject* object = entry.GetHeldObject()) {
      emit object->vuTextChanged();
      emit object->inVuChanged();
      emit object->outVuChanged();
      emit object->inVuStereoSecondChanged();
      emit object->outVuStereoSecondChanged();
    }
    if (entry.UpdateVuIndicatorState()) {
      m_sink.OnAbonentVuIndicatorChanged(entry);
      marked = true;
    }
  }
  // Asked once, after the loop, and only when an abonent's indicator state changed, so several
  // abonents changing together give at most one device notification.
  if (marked && device->UpdateVuIndicatorState()) m_sink.OnDeviceVuIndicatorChanged(*device);
}

std::vector<VolumeIndicator> VuLevelStore::GetVuIndicatorsByDeviceId(const std::wstring& deviceId) const {
  const std::size_t at = Find(deviceId, kNone);
  return at == kNone ? std::vector<VolumeIndicator>{} : m_store[at].info.Indicators;
}

}  // namespace TolVoder::Ui
