// The sync family: a source that clocks targets once per tact, a target that is clocked, and the
// clock manager that is both (it can follow the pace of another source).
#pragma once

#include <cstdint>
#include <memory>

#include "base/ErrInfo.h"

namespace Network {

class ISyncSource;

class ISyncTarget {
 public:
  virtual ~ISyncTarget() = default;
  // Once per tact: the source's current position in its own units and its units per second.
  virtual void OnSync(ISyncSource* source, long position, int unitsPerSecond) = 0;
};

class ISyncSource {
 public:
  virtual ~ISyncSource() = default;
  // A target already registered is held once.
  virtual void AddTarget(ISyncTarget* target) = 0;
  virtual ErrInfo DelTarget(ISyncTarget* target) = 0;
};

// An external clock a manager may read its time from.
class ISyncClock {
 public:
  virtual ~ISyncClock() = default;
  virtual std::int64_t GetClock() = 0;       // current reading in ticks
  virtual std::uint32_t GetClockFreq() = 0;  // ticks per second
};

struct SyncManagerInfo {
  int unitsPerSecond = 0;
  int unitsPerTact = 0;
  int clockType = 0;  // 1: read `clock`; anything else: the high-resolution clock
  std::shared_ptr<ISyncClock> clock;
};

class ISyncManager : public ISyncSource, public ISyncTarget {
 public:
  enum SyncType : std::int32_t {
    Thread = 0,  // the manager runs its own sync thread
    Manual = 1,  // no thread: each ManualSyncTact runs one step
  };

  virtual ErrInfo Init(const SyncManagerInfo& info) = 0;
  // unitsPerSecond / unitsPerTact tacts a second.
  virtual ErrInfo SetSyncFreq(int unitsPerSecond, int unitsPerTact) = 0;
  virtual ErrInfo SetSyncType(SyncType type) = 0;
  virtual int GetSyncFreq() = 0;
  virtual ErrInfo SetSpeed(double speed) = 0;
  virtual double GetSpeed() = 0;
  virtual ErrInfo Start() = 0;
  virtual ErrInfo Stop() = 0;
  virtual bool IsStarted() = 0;
  virtual void ManualSyncTact() = 0;
};

}  // namespace Network
