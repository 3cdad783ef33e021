/*
 * Connects senders and handlers through pipes that exist by name as long as they have users. The
 * registry's lock is held over each join and leave, so the check for remaining users and the
 * removal of the name form one step against GetPipe. Inside a pipe, its own lock guards users and
 * registrations and is held during delivery, so DelUser waits for a running delivery, and no
 * handler of that user is called afterwards.
 */
#include "net/PacketPipe.h"

#include <algorithm>

namespace Network {

std::shared_ptr<PacketPipe> PacketPipeRegistry::GetPipe(
    const std::shared_ptr<PacketPipeRegistry>& self, const std::wstring& name, std::uint64_t user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // A missing name yields a null entry here, which the next lines fill in place.
  std::shared_ptr<PacketPipe>& pipe = m_pipes[name];
  if (!pipe) {
    pipe = std::make_shared<PacketPipe>(self, name, user);
  } else {
    pipe->AddUser(user);
  }
  return pipe;
}

void PacketPipeRegistry::ReleasePipe(PacketPipe& pipe, std::uint64_t user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  pipe.DelUser(user);
  if (pipe.InUse()) return;
  // Only this very pipe: a new one of the same name made since then stays registered.
  const auto it = m_pipes.find(pipe.GetId());
  if (it != m_pipes.end() && it->second.get() == &pipe) m_pipes.erase(it);
}

PacketPipe::PacketPipe(std::weak_ptr<PacketPipeRegistry> registry, std::wstring name,
                       std::uint64_t firstUser)
    : m_registry(std::move(registry)), m_name(std::move(name)) {
  m_users.insert(firstUser);
  m_receivers.reserve(10);
  m_subscribers.reserve(10);
}

void PacketPipe::Send(std::unique_ptr<Packet> packet) {
  std::lock_guard<std::mutex> lock(m_lock);
  for (const auto& registration : m_receivers) {
    // The receiver gets the pointer by reference; finding it empty afterwards is the sign that the
    // packet was taken.
    registration.second->OnDataReceived(packet);
    if (!packet) return;
  }
}

void PacketPipe::Broadcast(const std::shared_ptr<Packet>& packet) {
  std::lock_guard<std::mutex> lock(m_lock);
  for (const auto& registration : m_subscribers) registration.second->OnDataReceived(packet);
}

void PacketPipe::AddReceiver(std::uint64_t user, IPacketPipeReceiver* receiver) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_users.count(user) != 0) m_receivers.emplace_back(user, receiver);
}

void PacketPipe::AddSubscriber(std::uint64_t user, IPacketPipeSubscriber* subscriber) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_users.count(user) != 0) m_subscribers.emplace_back(user, subscriber);
}

void PacketPipe::AddUser(std::uint64_t user) {
  std::lock_guard<std::mutex> lock(m_lock);
  // Users form a set, not a count: joining twice under one id is undone by a single DelUser.
  m_users.insert(user);
}

void PacketPipe::DelUser(std::uint64_t user) {
  std::lock_guard<std::mutex> lock(m_lock);
  // Registering requires membership, so a user that is not in the set has no handlers to remove.
  if (m_users.erase(user) == 0) return;
  std::erase_if(m_receivers, [user](const auto& r) { return r.first == user; });
  std::erase_if(m_subscribers, [user](const auto& s) { return s.first == user; });
}

void PacketPipe::Release(std::uint64_t user) {
  if (const auto registry = m_registry.lock()) {
    // The registry may drop its reference to this pipe during the call, so the caller must hold
    // one of its own.
    registry->ReleasePipe(*this, user);
  } else {
    DelUser(user);  // the manager is gone; nobody can find this pipe any more
  }
}

bool PacketPipe::InUse() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return !m_users.empty();
}

}  // namespace Network
