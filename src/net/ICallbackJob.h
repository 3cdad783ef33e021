// One delivery to a socket's user, run later on a reactor's post-processing thread.
#pragma once

#include <cstdint>

namespace Network {

class ICallbackJob {
 public:
  enum Kind : std::int32_t { KindUdp = 1, KindTcp = 3 };

  explicit ICallbackJob(std::int32_t kind) : m_kind(kind) {}
  virtual ~ICallbackJob() = default;
  virtual void Run() = 0;

  // A full ring drops UDP jobs; other jobs wait for room.
  std::int32_t GetKind() const { return m_kind; }

 private:
  std::int32_t m_kind;
};

}  // namespace Network
