#include <gtest/gtest.h>

#include "jsonmsg/rtp/RtpIoInfo.h"

namespace {

TEST(RtpTransportInfo, ValidityAndEquality) {
  Network::RtpTransportInfo t;
  t.PipeId = L"keep";
  t.Init(L"10.0.0.1", L"", 5004);
  EXPECT_EQ(t.IpAddress1.ToString(), L"10.0.0.1:5004");
  EXPECT_FALSE(t.IpAddress2.IsSet());
  EXPECT_EQ(t.PipeId, L"keep");
  EXPECT_TRUE(t.IsValid());
  t.Init(nullptr, L"pipe");
  EXPECT_TRUE(t.UseTcp);
  EXPECT_FALSE(t.IsValid());

  Network::RtpTransportInfo a, b;
  b.SendQueueSize = 3;
  EXPECT_EQ(a, b);
  b.RecvDelay = 6;
  EXPECT_NE(a, b);

  Network::RtpIoInfo x, y;
  y.ChannelIndex = 4;
  EXPECT_EQ(x, y);
  y.HasSender = false;
  EXPECT_NE(x, y);
}

}  // namespace
