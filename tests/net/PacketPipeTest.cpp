// Packet pipes: one pipe per name, joined users and their registrations, delivery order of
// Send and Broadcast, and release (also after a newer pipe of the name exists, and after the
// manager is gone).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/PacketPipe.h"

namespace {

using Network::Packet;
using Network::PacketPipeManager;

struct Receiver : Network::IPacketPipeReceiver {
  Receiver(std::vector<std::string>& calls, std::string label, bool takes)
      : log(calls), name(std::move(label)), take(takes) {}
  void OnDataReceived(std::unique_ptr<Packet>& packet) override {
    log.push_back(name);
    if (take) taken = std::move(packet);
  }
  std::vector<std::string>& log;
  std::string name;
  bool take;
  std::unique_ptr<Packet> taken;
};

struct Subscriber : Network::IPacketPipeSubscriber {
  void OnDataReceived(const std::shared_ptr<Packet>& packet) override {
    seen.push_back(packet.get());
  }
  std::vector<const Packet*> seen;
};

TEST(PacketPipe, OnePipePerNameWithItsUsers) {
  PacketPipeManager manager;
  auto a = manager.GetPipe(L"rtp", 1);
  auto b = manager.GetPipe(L"rtp", 2);
  auto other = manager.GetPipe(L"vu", 1);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  EXPECT_EQ(a->GetId(), L"rtp");

  // Releasing one of two users keeps the pipe and the other user's handlers.
  std::vector<std::string> log;
  Receiver r1(log, "r1", false), r2(log, "r2", false);
  Subscriber s1, s2;
  a->AddReceiver(1, &r1);
  a->AddSubscriber(1, &s1);
  a->AddReceiver(2, &r2);
  a->AddSubscriber(2, &s2);
  a->AddReceiver(3, &r1);  // never joined
  a->Release(1);
  EXPECT_TRUE(a->InUse());
  EXPECT_EQ(manager.GetPipe(L"rtp", 4), a);
  a->Send(Network::AllocateUdpPacket(4));
  a->Broadcast(std::make_shared<Packet>(4));
  EXPECT_EQ(log, std::vector<std::string>{"r2"});
  EXPECT_TRUE(s1.seen.empty());
  EXPECT_EQ(s2.seen.size(), 1u);

  // The last user gone: the name is free for a new, empty pipe.
  a->Release(2);
  a->Release(4);
  EXPECT_FALSE(a->InUse());
  auto fresh = manager.GetPipe(L"rtp", 1);
  EXPECT_NE(fresh, a);
  // A holder of the old pipe releasing again does not drop the new one from the registry.
  a->Release(1);
  EXPECT_EQ(manager.GetPipe(L"rtp", 5), fresh);
}

TEST(PacketPipe, SendStopsAtTheFirstReceiverThatTakesThePacket) {
  PacketPipeManager manager;
  auto pipe = manager.GetPipe(L"p", 1);
  std::vector<std::string> log;
  Receiver leaves(log, "A", false), takes(log, "B", true), never(log, "C", true);
  pipe->AddReceiver(1, &leaves);
  pipe->AddReceiver(1, &leaves);  // registered twice: offered twice
  pipe->AddReceiver(1, &takes);
  pipe->AddReceiver(1, &never);
  auto packet = Network::AllocateUdpPacket(8);
  const Packet* sent = packet.get();
  pipe->Send(std::move(packet));
  EXPECT_EQ(log, (std::vector<std::string>{"A", "A", "B"}));
  EXPECT_EQ(takes.taken.get(), sent);
  EXPECT_EQ(never.taken, nullptr);

  Subscriber s1, s2;
  pipe->AddSubscriber(1, &s1);
  pipe->AddSubscriber(1, &s2);
  auto shared = std::make_shared<Packet>(2);
  pipe->Broadcast(shared);
  EXPECT_EQ(s1.seen, std::vector<const Packet*>{shared.get()});
  EXPECT_EQ(s2.seen, std::vector<const Packet*>{shared.get()});
}

TEST(PacketPipe, APipeThatOutlivesItsManagerCanStillBeReleased) {
  std::shared_ptr<Network::PacketPipe> pipe;
  {
    PacketPipeManager manager;
    pipe = manager.GetPipe(L"late", 7);
  }
  EXPECT_TRUE(pipe->InUse());
  pipe->Release(7);
  EXPECT_FALSE(pipe->InUse());
}

}  // namespace
