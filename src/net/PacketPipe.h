// Packet pipes: named in-process channels through which components hand packets to each other
// without a socket (RTP over the session link, level packets). A party joins a pipe under a
// user id of its own choosing (its object's address) and may then register handlers on it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/Packet.h"

namespace Network {

// Takes a packet by moving it out of the reference, or leaves it for the next receiver. The
// pipe never owns or deletes its handlers.
class IPacketPipeReceiver {
 public:
  virtual ~IPacketPipeReceiver() = default;
  virtual void OnDataReceived(std::unique_ptr<Packet>& packet) = 0;
};

// Sees every broadcast packet.
class IPacketPipeSubscriber {
 public:
  virtual ~IPacketPipeSubscriber() = default;
  virtual void OnDataReceived(const std::shared_ptr<Packet>& packet) = 0;
};

class PacketPipe;

// The registry behind a pipe manager. Pipes hold it weakly, so a pipe that outlives its
// manager can still be released.
class PacketPipeRegistry {
 public:
  std::shared_ptr<PacketPipe> GetPipe(const std::shared_ptr<PacketPipeRegistry>& self,
                                      const std::wstring& name, std::uint64_t user);
  void ReleasePipe(PacketPipe& pipe, std::uint64_t user);

 private:
  std::mutex m_mutex;  // taken before a pipe's lock, never after
  std::map<std::wstring, std::shared_ptr<PacketPipe>> m_pipes;
};

// Deliveries into one pipe never overlap: handlers run on the sending thread under the pipe's
// lock, so a handler must not call back into the same pipe.
class PacketPipe {
 public:
  // Made only by the registry.
  PacketPipe(std::weak_ptr<PacketPipeRegistry> registry, std::wstring name,
             std::uint64_t firstUser);
  PacketPipe(const PacketPipe&) = delete;
  PacketPipe& operator=(const PacketPipe&) = delete;
  virtual ~PacketPipe() = default;

  // Offers the packet to the receivers in registration order until one takes it; a packet
  // nobody takes is destroyed.
  void Send(std::unique_ptr<Packet> packet);
  // Hands the packet to every subscriber in registration order.
  void Broadcast(const std::shared_ptr<Packet>& packet);
  // Only users that joined may register; other registrations are dropped.
  void AddReceiver(std::uint64_t user, IPacketPipeReceiver* receiver);
  void AddSubscriber(std::uint64_t user, IPacketPipeSubscriber* subscriber);
  void AddUser(std::uint64_t user);
  // Removes the user with all its registrations.
  void DelUser(std::uint64_t user);
  // Leaves the pipe through its manager (which forgets a pipe without users).
  void Release(std::uint64_t user);
  bool InUse() const;
  const std::wstring& GetId() const { return m_name; }

 private:
  std::weak_ptr<PacketPipeRegistry> m_registry;
  mutable std::mutex m_lock;
  const std::wstring m_name;
  std::set<std::uint64_t> m_users;
  std::vector<std::pair<std::uint64_t, IPacketPipeReceiver*>> m_receivers;
  std::vector<std::pair<std::uint64_t, IPacketPipeSubscriber*>> m_subscribers;
};

// Finds pipes by name and makes them on first use. Any thread.
class PacketPipeManager {
 public:
  PacketPipeManager() : m_registry(std::make_shared<PacketPipeRegistry>()) {}
  PacketPipeManager(const PacketPipeManager&) = delete;
  PacketPipeManager& operator=(const PacketPipeManager&) = delete;
  virtual ~PacketPipeManager() = default;

  // The pipe of that name (made when missing), with `user` joined.
  std::shared_ptr<PacketPipe> GetPipe(const std::wstring& name, std::uint64_t user) {
    return m_registry->GetPipe(m_registry, name, user);
  }
  // The user leaves the pipe; a pipe left without users is forgotten by name.
  void ReleasePipe(PacketPipe& pipe, std::uint64_t user) { m_registry->ReleasePipe(pipe, user); }

 private:
  std::shared_ptr<PacketPipeRegistry> m_registry;
};

}  // namespace Network
