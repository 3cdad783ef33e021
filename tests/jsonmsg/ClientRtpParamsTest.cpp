/*
 * Checks how a client's RTP settings are judged empty, read from JSON, and carried through
 * storage. Server addresses in the JSON land in the send transport, while the receive side and the
 * sync settings fall back to defaults. The storage case runs one filled record per sync scheme
 * through a write and a read, then compares the base parts. The last case covers a separate noise
 * gate record, whose reader changes just the fields that are present and fit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CoreTypesTestUtil.h"
#include "jsonmsg/ClientRtpParams.h"

namespace {

using namespace Tolvane::Core;
using coretypes_test::Json;
using coretypes_test::ThroughStorage;
using R = dsp::AudioResamplerType;

TEST(ClientRtpParams, EmptyUnlessTcpOrBothSidesValid) {
  ClientRtpParams p;
  EXPECT_TRUE(p.IsEmpty());
  p.Transport.UseTcp = true;
  EXPECT_FALSE(p.IsEmpty());
  p.Transport.UseTcp = false;
  p.SendTransport.IpAddress1.Set(L"10.0.0.1:5004");
  // A send address alone does not count; the receive side needs one too. The next step sets the
  // receive side's second address, so either slot will do there.
  EXPECT_TRUE(p.IsEmpty());
  p.RecvTransport.IpAddress2.Set(L"10.0.0.9:6000");
  EXPECT_FALSE(p.IsEmpty());
}

TEST(ClientRtpParams, ReadsServerAddressesAndDefaultsTheRest) {
  ClientRtpParams p;
  // These three old values are set first so that the checks below prove the read clears them
  // rather than merely leaving defaults in place.
  p.RecvTransport.IpAddress1.Set(L"10.9.9.9:1");
  p.Transport.UseTcp = true;
  p.SendTransport.PipeId = L"old";
  ASSERT_TRUE(
      p.SetFromJson(Json(LR"({"RtpFormat":{"CodecType":"PCM16Fixed","SampleFreq":48000,"NumChans":2},
      "ServerIpAddress1":"10.0.0.1:5004","ServerIpAddress2":"10.1.0.1:5006"})")));
  EXPECT_EQ(p.SendTransport.IpAddress1.ToString(), L"10.0.0.1:5004");
  EXPECT_EQ(p.SendTransport.IpAddress2.ToString(), L"10.1.0.1:5006");
  EXPECT_FALSE(p.RecvTransport.IpAddress1.IsSet());
  EXPECT_FALSE(p.RecvTransport.IpAddress2.IsSet());
  EXPECT_FALSE(p.Transport.UseTcp);
  EXPECT_EQ(p.SendTransport.PipeId, L"");
  EXPECT_EQ(p.RecvTransport.PipeId, L"");
  EXPECT_EQ(p.RecvTransport.RecvDelay, 5u);
  EXPECT_EQ(p.RecvTransport.RecvDelayMax, 9u);
  EXPECT_EQ(p.SyncScheme.Scheme, Network::RtpSyncScheme::NoSync);
  EXPECT_EQ(p.SyncScheme.ResamplerType, R::None);
  EXPECT_EQ(p.SyncProtocolVersion, Network::RtpSyncProtocolVersion::Legacy);
  EXPECT_EQ(p.Format, media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 2, nullptr));
  EXPECT_FALSE(p.RtpFrameLengthMs.has_value());

  // An address without a colon stays unset; a missing format is the undefined one.
  ASSERT_TRUE(p.SetFromJson(Json(LR"({"ServerIpAddress1":"10.0.0.1","RtpFormat":5,"RtpAudioDataLength":-3})")));
  // Each read starts from defaults again: the address accepted by the previous read is gone, not
  // kept. The negative data length likewise gives no frame length.
  EXPECT_FALSE(p.SendTransport.IpAddress1.IsSet());
  EXPECT_EQ(p.Format, media::AudioFormat());
  EXPECT_FALSE(p.RtpFrameLengthMs.has_value());
}

TEST(ClientRtpParams, StoredValueReadsBackEqual) {
  struct Case {
    Network::RtpSyncScheme scheme;
    R resampler;
  };
  // NoSync and Channels keep whatever resampler they had; so does a PTP scheme without one.
  const Case cases[] = {{Network::RtpSyncScheme::NoSync, R::None},
                        {Network::RtpSyncScheme::Channels, R::Lin},
                        {Network::RtpSyncScheme::PtpOn, R::None},
                        {Network::RtpSyncScheme::PtpOff_KP4XX, R::Soxr}};
  for (const Case& c : cases) {
    ClientRtpParamsValue v;
    v.SendTransport.IpAddress1.Set(L"10.0.0.1:5004");
    v.SendTransport.IpAddress2.Set(L"10.1.0.1:5004");
    v.RecvTransport.IpAddress1.Set(L"10.0.0.7:17777");
    v.SendTransport.PipeId = L"send";
    v.RecvTransport.PipeId = L"recv";
    v.Transport.UseTcp = true;
    v.RecvTransport.RecvDelay = 3;
    v.RecvTransport.RecvDelayMax = 20;
    v.Format.Setup(media::AudioCodecType::MP3, 48000, 1,
                   media::AudioFormat::CreateCodecParameters(media::AudioCodecType::MP3));
    v.RtpFrameLengthMs = 10;
    v.SyncScheme.Scheme = c.scheme;
    v.SyncScheme.ResamplerType = c.resampler;
    v.SyncProtocolVersion = Network::RtpSyncProtocolVersion::Ver1;
    EXPECT_EQ(v.GetTypeId(), L"ClientRtpParams");
    auto back = ThroughStorage(v);
    // Stop here if storage gave nothing back, because the checks below dereference the result.
    ASSERT_TRUE(back);
    // The casts compare the two as plain ClientRtpParams, leaving the value wrapper out of the
    // comparison.
    EXPECT_EQ(static_cast<const ClientRtpParams&>(*back), static_cast<const ClientRtpParams&>(v))
        << static_cast<int>(c.scheme);
    EXPECT_EQ(back->SyncScheme.ResamplerType, c.resampler);
    ASSERT_TRUE(back->Format.GetCodecSpecificParameters());
  }
}

TEST(ClientRtpParams, NoiseGateReadsOnlyWhatFits) {
  Media::NoiseGateParams g;
  g.Enabled = true;
  g.ThresholdDb = -40.5f;
  g.DelayMs = 20;
  Media::NoiseGateParams same = g;
  ASSERT_TRUE(same.FromJson(Json(L"{}")));
  EXPECT_EQ(same, g);
  // Fields are judged one by one: the text "x" leaves the threshold at -40.5, yet the flag and the
  // delay from the same object are still taken.
  ASSERT_TRUE(same.FromJson(Json(LR"({"Enabled":false,"ThresholdDb":"x","DelayMs":5})")));
  EXPECT_FALSE(same.Enabled);
  EXPECT_EQ(same.ThresholdDb, -40.5f);
  EXPECT_EQ(same.DelayMs, 5.0f);
  JSON::Value out;
  g.ToJson(out);
  Media::NoiseGateParams back;
  ASSERT_TRUE(back.FromJson(out));
  EXPECT_EQ(back, g);
  back.DelayMs = std::numeric_limits<float>::quiet_NaN();
  // Equality follows float rules, so a record holding NaN differs even from itself. Change
  // detection built on this operator would report a change each time.
  EXPECT_FALSE(back == back);
}

}  // namespace
