// Fuzz target of the JSON message transport's receive paths: the input as a TCP byte stream
// cut by the frame reader (the first byte chooses the chunk size, so frames split anywhere),
// every JSON frame decoded into a message, written back and shown as a log text; and the whole
// input as one datagram.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonTcpFrameReader.h"
#include "net/Packet.h"

namespace {

void Exercise(const Network::JsonMsg& msg) {
  (void)msg.ToString();
  Network::Packet frame(1);
  msg.ToPacket(frame, true, 0).Silent();
}

class DecodingSink : public Network::JsonTcpFrameReader::ISink {
 public:
  void OnJsonFrame(const JSON::Value& value, std::vector<std::uint8_t>&& attachment) override {
    if (auto msg = Network::JsonMsg::Create(value, nullptr, nullptr)) {
      msg->attachment = std::move(attachment);
      Exercise(*msg);
    }
  }
  void OnBinaryPacket(std::unique_ptr<Network::Packet>) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);

  auto datagram = Network::AllocateUdpPacket(size);
  datagram->Append(bytes, size);
  if (auto msg = Network::JsonMsg::Create(*datagram, nullptr, nullptr)) {
    // A datagram's attachment size counts the bytes that arrived, never more than announced.
    FUZZ_CHECK(msg->attachmentSize == msg->attachment.size());
    FUZZ_CHECK(msg->attachmentSize <= msg->announcedAttachmentSize);
    Exercise(*msg);
  }

  const std::size_t chunk = data[0] < 128 ? std::size_t{1} + data[0] % 16 : std::size_t{1} << (data[0] % 17);
  Network::JsonTcpFrameReader reader;
  reader.Parser().SetMaxAttachmentSize(std::uint64_t{1} << 20);
  DecodingSink sink;
  for (std::size_t pos = 1; pos < size; pos += chunk) {
    const std::size_t n = size - pos < chunk ? size - pos : chunk;
    ErrInfo err = reader.Consume(bytes + pos, n, sink);
    if (!err.IsOk()) {
      err.Silent();
      break;
    }
  }
  return 0;
}
