// Binary packets on a JSON link: frames between the packet pipes and the socket, the size
// limit, the two switches, and the queue drain.
#include <gtest/gtest.h>

#include "JsonTestSupport.h"
#include "jsonmsg/JsonTcpConnect.h"
#include "net/NetManager.h"
#include "net/PacketPipe.h"

namespace {

using test::RawPeer;
using test::WaitUntil;
using test::Z;

std::unique_ptr<Network::Packet> Filled(std::size_t size, char fill = 'b') {
  auto packet = Network::AllocateUdpPacket(size);
  packet->Append(std::string(size, fill).data(), size);
  return packet;
}

// The error's own text, without the notes the link's error state adds.
std::wstring Reason(const ErrInfo& err) {
  const std::wstring& text = err.GetErrorStr();
  return text.substr(0, text.find(L"\r\n"));
}

TEST(JsonTcpBinary, PacketsTravelBetweenThePipesAndTheLink) {
  Network::NetManager reactor{L"JsonServer", true, false};
  test::XchangeRecorder recorder;
  auto xchange = Network::CreateJsonMessageXchange(L"Bin", 0);
  ASSERT_TRUE(xchange->Init(reactor, recorder.Info()).IsOk());
  const test::HeldPort held;
  const std::uint16_t port = held.Port();
  ASSERT_TRUE(xchange->StartJsonServer(L"127.0.0.1", port, false).IsOk());
  RawPeer peer(port);
  ASSERT_TRUE(WaitUntil([&] { return recorder.Begun() == 1; }));
  const auto link = recorder.Connection(0);

  Network::PacketPipeManager pipes;
  link->SetBinPipes(pipes, L"out", L"in");
  auto out = pipes.GetPipe(L"out", 99);
  auto in = pipes.GetPipe(L"in", 5);
  test::PipeCatcher catcher;
  in->AddReceiver(5, &catcher);

  // The largest packet goes; one byte more is refused and stays with its owner.
  out->Send(Filled(65535));
  const std::string header = peer.Read(4);
  EXPECT_EQ(header, std::string("\xFF\x00\xFF\xFF", 4));
  EXPECT_EQ(peer.Read(65535), std::string(65535, 'b'));
  auto big = Filled(65536);
  ErrInfo err = link->Post(big);
  EXPECT_EQ(Reason(err), L"Binary packet is too big");
  err.Silent();
  EXPECT_NE(big, nullptr);
  out->Send(std::move(big));  // refused through the pipe too
  ASSERT_TRUE(link->Post(std::make_shared<Network::Packet>(0)).IsOk());
  EXPECT_EQ(peer.Read(4), std::string("\xFF\x00\x00\x00", 4));

  // Send switch off: the pipe's receiver path leaves the packet; its subscriber path sends.
  link->SetBinPipesEnabled(false, true);
  auto kept = Filled(3);
  EXPECT_TRUE(link->Post(kept).IsOk());
  EXPECT_NE(kept, nullptr);
  auto shared = std::make_shared<Network::Packet>(3);
  shared->Append("sub", 3);
  out->Broadcast(shared);
  EXPECT_EQ(peer.Read(7), test::Bin("sub"));

  // Received frames go into the receive pipe; an empty one carries nothing.
  peer.Write(test::Bin("") + test::Bin("in1"));
  ASSERT_TRUE(WaitUntil([&] { return catcher.Packets().size() == 1; }));
  EXPECT_EQ(catcher.Packets(), std::vector<std::string>{"in1"});
  link->SetBinPipesEnabled(true, false);
  peer.Write(test::Bin("dropped") + Z("{\"msg\":\"ok\",\"msg_id\":1}"));
  ASSERT_TRUE(WaitUntil([&] { return recorder.Messages() == 1; }));
  EXPECT_EQ(catcher.Packets().size(), 1u);

  // An empty name only releases the pipe bound before.
  link->SetSendBinPipe(pipes, L"");
  link->SetBinPipesEnabled(true, true);
  out->Send(Filled(2, 'x'));
  link->Disconnect();
  err = link->Post(shared);
  EXPECT_EQ(Reason(err), L"Not connected");
  err.Silent();
  EXPECT_EQ(peer.Read(1), "");  // nothing but the close came after the refused packets
  link->ClearBinPipes();
  in->Release(5);
  out->Release(99);
  xchange.reset();
  reactor.Stop();
}

TEST(JsonTcpBinary, AFullSendQueueIsDrainedBeforeBinarySendsResume) {
  test::ManualTcpConnection socket;
  ASSERT_TRUE(socket.opened);
  auto link = Network::JsonTcpConnect::Create({}, socket.sock, nullptr, true);
  const auto packet = std::make_shared<Network::Packet>(8);
  packet->Append("12345678", 8);
  // Each binary send queues a header and the payload.
  for (int i = 0; i <= 500; ++i) ASSERT_TRUE(link->Post(packet).IsOk()) << i;
  EXPECT_EQ(socket.sock->GetQueueSize(), 1002u);
  ErrInfo err = link->Post(packet);
  EXPECT_EQ(Reason(err), L"Can not send: queue size is too big, starting to drain");
  err.Silent();
  err = link->Post(packet);
  EXPECT_EQ(Reason(err), L"Can not send: queue draining in progress");
  err.Silent();

  socket.tcp->HandleSocketEvents(Network::FD_WRITE);
  EXPECT_EQ(test::ReadExactly(socket.peer, 501 * 12).size(), 501u * 12);
  EXPECT_EQ(socket.sock->GetQueueSize(), 0u);
  EXPECT_TRUE(link->Post(packet).IsOk());
  EXPECT_TRUE(link->Post(packet).IsOk());
  link.reset();
}

}  // namespace
