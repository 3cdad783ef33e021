/*
 * Checks how a device's RTP stream settings are chosen, checked, converted and stored. A sync
 * scheme and resampler come from the device type, PTP flags and service, and a support check
 * judges such a combination per device and protocol version. The scheme then decides the stretch
 * buffer on the client and server sides, with special rules for the legacy protocol. Conversions
 * to and from the transport's own types lose some detail, and the cases fix where. The last ones
 * cover the JSON forms and the limits on queue delays.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CoreTypesTestUtil.h"
#include "jsonmsg/CoreStreamParams.h"

namespace {

using namespace Tolvane::Core;
using coretypes_test::Json;
using Network::RtpSyncProtocolVersion;
using Network::RtpSyncScheme;
using R = dsp::AudioResamplerType;
using D = DeviceType;

// Short names for the two protocol versions that fill the tables below.
constexpr auto Legacy = RtpSyncProtocolVersion::Legacy;
constexpr auto Ver1 = RtpSyncProtocolVersion::Ver1;

TEST(CoreStreamParams, DefaultSchemePerDeviceType) {
  struct Case {
    int device;
    RtpSyncScheme scheme;
    R resampler;
  };
  // Device numbers are the ones tabled in the device type tests. KP403 (6) gets plain PtpOff,
  // while KP401 (4), KP403BP (7) and KP432 (21) get the KP4XX variant. SipProxy (22) uses
  // Channels; 40 names no device and ends at NoSync without a resampler, as PANDOR (27) does.
  const Case cases[] = {
      {6, RtpSyncScheme::PtpOff, R::Bez6},        {21, RtpSyncScheme::PtpOff_KP4XX, R::Bez6},
      {4, RtpSyncScheme::PtpOff_KP4XX, R::Bez6},  {7, RtpSyncScheme::PtpOff_KP4XX, R::Bez6},
      {1, RtpSyncScheme::PtpOff, R::Bez6},        {24, RtpSyncScheme::PtpOff, R::Bez6},
      {22, RtpSyncScheme::Channels, R::None},     {11, RtpSyncScheme::NoSync, R::None},
      {27, RtpSyncScheme::NoSync, R::None},       {40, RtpSyncScheme::NoSync, R::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    const RtpIoStreamSyncScheme s(static_cast<DeviceType>(c.device));
    EXPECT_EQ(s.Scheme, c.scheme);
    EXPECT_EQ(s.ResamplerType, c.resampler);
  }
}

TEST(CoreStreamParams, SchemeChosenFromFlags) {
  struct Case {
    D device;
    bool ptp, ptpOn;
    R wanted;
    ServiceType service;
    RtpSyncScheme scheme;
    R resampler;
  };
  // The device is looked at before the flags: SipProxy gets Channels although both flags are set,
  // and KP403 and KP420 get their PTP-off scheme with both flags clear. A PANDOR follows the flags
  // as RtpProxy but not as Logging. For Desktop, ptpOn has no effect unless ptp is set too. The
  // wanted resampler is honoured with PtpOn; the PTP-off rows use Bez6 whatever was asked for.
  const Case cases[] = {
      {D::SipProxy, true, true, R::Lin, ServiceType::Undefined, RtpSyncScheme::Channels, R::None},
      {D::PANDOR, true, true, R::Lin, ServiceType::Logging, RtpSyncScheme::NoSync, R::None},
      {D::PANDOR, true, true, R::Lin, ServiceType::RtpProxy, RtpSyncScheme::PtpOn, R::Lin},
      {D::KP403, false, false, R::Lin, ServiceType::Undefined, RtpSyncScheme::PtpOff, R::Bez6},
      {D::KP420, false, false, R::Lin, ServiceType::Undefined, RtpSyncScheme::PtpOff_KP4XX, R::Bez6},
      {D::Desktop, true, false, R::None, ServiceType::Undefined, RtpSyncScheme::PtpOff, R::Bez6},
      {D::Desktop, true, true, R::Soxr, ServiceType::Undefined, RtpSyncScheme::PtpOn, R::Soxr},
      {D::Desktop, false, true, R::Soxr, ServiceType::Undefined, RtpSyncScheme::NoSync, R::None},
  };
  for (const Case& c : cases) {
    RtpIoStreamSyncScheme s;
    s.Setup(c.device, c.ptp, c.ptpOn, c.wanted, c.service);
    EXPECT_EQ(s.Scheme, c.scheme) << static_cast<int>(c.device);
    EXPECT_EQ(s.ResamplerType, c.resampler) << static_cast<int>(c.device);
  }
  // Create treats PANDOR as a service device whatever the flags.
  EXPECT_EQ(RtpIoStreamSyncScheme::Create(D::PANDOR, true, true, R::Lin).Scheme, RtpSyncScheme::NoSync);
}

TEST(CoreStreamParams, SupportedSchemesPerDevice) {
  struct Case {
    D device;
    RtpSyncScheme scheme;
    R resampler;
    RtpSyncProtocolVersion version;
    bool supported;
  };
  // Rows come in near pairs that differ in one input. KP401 accepts its scheme with Legacy but not
  // with Ver1, and KP403 takes PtpOff where KP401 does not. PtpOn without a resampler is refused
  // for Desktop, and NoSync with one is refused there too, yet DECT accepts NoSync with Soxr.
  // SipProxy takes Channels, which Desktop may not use.
  const Case cases[] = {
      {D::KP401, RtpSyncScheme::PtpOff_KP4XX, R::Bez6, Legacy, true},
      {D::KP401, RtpSyncScheme::PtpOff_KP4XX, R::Bez6, Ver1, false},
      {D::KP401, RtpSyncScheme::PtpOff, R::Bez6, Legacy, false},
      {D::KP403, RtpSyncScheme::PtpOff, R::Bez6, Legacy, true},
      {D::Desktop, RtpSyncScheme::NoSync, R::Bez6, Ver1, false},
      {D::Desktop, RtpSyncScheme::NoSync, R::None, Ver1, true},
      {D::Desktop, RtpSyncScheme::PtpOff_KP4XX, R::Bez6, Ver1, false},
      {D::Desktop, RtpSyncScheme::PtpOn, R::None, Ver1, false},
      {D::Trunk, RtpSyncScheme::PtpOn, R::Lin, Ver1, true},
      {D::SipProxy, RtpSyncScheme::NoSync, R::None, Ver1, false},
      {D::SipProxy, RtpSyncScheme::Channels, R::None, Ver1, true},
      {D::Desktop, RtpSyncScheme::Channels, R::None, Ver1, false},
      {D::DECT, RtpSyncScheme::NoSync, R::Soxr, Ver1, true},
      {D::DECT, RtpSyncScheme::PtpOff, R::Soxr, Ver1, false},
      {D::KP406, RtpSyncScheme::PtpOn, R::Soxr, Ver1, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RtpIoStreamSyncScheme::IsSupportedByDevice(c.device, c.scheme, c.resampler, c.version), c.supported)
        << static_cast<int>(c.device) << " " << static_cast<int>(c.scheme) << " " << static_cast<int>(c.resampler);
  }
}

TEST(CoreStreamParams, SupportedResamplers) {
  using V = std::vector<R>;
  // Vector equality includes order, so these checks also fix the order of the list. KP410 starts
  // with None, but KP407 starts with Bez6.
  EXPECT_EQ(GetSupportedResamplers(D::Desktop, Legacy), (V{R::None, R::Bez6}));
  EXPECT_EQ(GetSupportedResamplers(D::Desktop, Ver1),
            (V{R::None, R::Lin, R::Bez6, R::Bez2, R::Bez3, R::Chb44, R::Bez3f, R::Lg6, R::Soxr}));
  // The newer protocol adds nothing for this device: it gets the same two entries that Desktop has
  // under Legacy.
  EXPECT_EQ(GetSupportedResamplers(D::KP410, Ver1), (V{R::None, R::Bez6}));
  EXPECT_EQ(GetSupportedResamplers(D::KP407, Ver1), (V{R::Bez6, R::Lin, R::None}));
  EXPECT_EQ(GetSupportedResamplers(D::SipProxy, Ver1), (V{R::None}));
}

TEST(CoreStreamParams, StretchBufferKindsBetweenPeersAndTransport) {
  using N = Network::StretchBufferType;
  // DD has no fixed counterpart. It becomes Channels for KP401 or when the device is unknown, and
  // Bypass for Trunk. Default and unnamed values such as 9 end as Soxr.
  EXPECT_EQ(StretchBufferTypeTolServerToDsp(StretchBufferType::DD, std::nullopt), N::Channels);
  EXPECT_EQ(StretchBufferTypeTolServerToDsp(StretchBufferType::DD, D::KP401), N::Channels);
  EXPECT_EQ(StretchBufferTypeTolServerToDsp(StretchBufferType::DD, D::Trunk), N::Bypass);
  EXPECT_EQ(StretchBufferTypeTolServerToDsp(static_cast<StretchBufferType>(9), D::Ingest), N::Soxr);
  EXPECT_EQ(StretchBufferTypeTolServerToDsp(StretchBufferType::Default, D::Trunk), N::Soxr);
  // The way back is not an inverse: the transport's DD turns into Soxr, and a DD sent out as
  // Channels returns as Channels.
  EXPECT_EQ(StretchBufferTypeDspToTolServer(N::DD), StretchBufferType::Soxr);
  EXPECT_EQ(StretchBufferTypeDspToTolServer(N::Channels), StretchBufferType::Channels);
  EXPECT_EQ(StretchBufferTypeToConcreteType(StretchBufferType::Default), StretchBufferType::Soxr);
  EXPECT_EQ(StretchBufferTypeToConcreteType(StretchBufferType::DD), StretchBufferType::DD);
  EXPECT_TRUE(StretchBufferType::Default == N::Soxr);
  // Comparing the two enums converts first, without a device, so DD equals the transport's
  // Channels and differs from the value that shares its name.
  EXPECT_TRUE(StretchBufferType::DD == N::Channels);
  EXPECT_TRUE(StretchBufferType::DD != N::DD);
  EXPECT_EQ(StrToStretchBufferType(L"soxr"), StretchBufferType::Default);
  EXPECT_EQ(StrOptToStretchBufferTypeOpt(L"Bypass"), StretchBufferType::Bypass);
  EXPECT_EQ(StrToStreamingProtocolOpt(L"RtpOverTcp"), StreamingProtocol::RtpOverTcp);
  // Unknown text silently falls back to UDP; the optional parser is the one that can tell a caller
  // about it.
  EXPECT_EQ(StrToStreamingProtocol(L"tcp"), StreamingProtocol::RtpOverUdp);
  EXPECT_EQ(StreamingProtocolToStr(static_cast<StreamingProtocol>(2)), L"");
}

TEST(CoreStreamParams, StretchBufferPerSide) {
  struct Case {
    RtpSyncScheme scheme;
    StretchBufferType client, server;
  };
  // The two sides differ for Channels, where just the client buffers by channels, and for
  // PtpOff_KP4XX, where the client bypasses and the server uses Soxr. The last row is a number
  // without a name, which bypasses on both sides.
  const Case cases[] = {
      {RtpSyncScheme::NoSync, StretchBufferType::Bypass, StretchBufferType::Bypass},
      {RtpSyncScheme::Channels, StretchBufferType::Channels, StretchBufferType::Bypass},
      {RtpSyncScheme::PtpOff, StretchBufferType::Soxr, StretchBufferType::Soxr},
      {RtpSyncScheme::PtpOn, StretchBufferType::Soxr, StretchBufferType::Soxr},
      {RtpSyncScheme::PtpOff_KP4XX, StretchBufferType::Bypass, StretchBufferType::Soxr},
      {static_cast<RtpSyncScheme>(3), StretchBufferType::Bypass, StretchBufferType::Bypass},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RtpIoStreamSyncScheme::ResolveClientStretchBufferType(c.scheme), c.client);
    EXPECT_EQ(RtpIoStreamSyncScheme::ResolveServerStretchBufferType(c.scheme), c.server);
    RtpIoStreamSyncScheme s;
    s.Scheme = c.scheme;
    // Under Ver1 the member function must agree with the static one; the resampler is left at its
    // default here.
    EXPECT_EQ(s.ResolveClientStretchBufferType(Ver1), c.client);
  }
  RtpIoStreamSyncScheme legacy;
  legacy.Scheme = RtpSyncScheme::PtpOff_KP4XX;
  legacy.ResamplerType = R::Lin;
  // Under Legacy the resampler matters as well: with PtpOff_KP4XX, Lin gives DD and Bez6 gives
  // Soxr, where Ver1 gave Bypass.
  EXPECT_EQ(legacy.ResolveClientStretchBufferType(Legacy), StretchBufferType::DD);
  legacy.ResamplerType = R::Bez6;
  EXPECT_EQ(legacy.ResolveClientStretchBufferType(Legacy), StretchBufferType::Soxr);
  legacy.Scheme = RtpSyncScheme::Channels;
  // Channels is bypassed on a legacy client, in contrast to Ver1.
  EXPECT_EQ(legacy.ResolveClientStretchBufferType(Legacy), StretchBufferType::Bypass);
}

TEST(CoreStreamParams, SchemeFromTransportKeepsOnlyAPtpResampler) {
  Network::RtpIoStreamSyncScheme t;
  t.Scheme = RtpSyncScheme::Channels;
  t.ResamplerType = R::Lin;
  // Channels is not a PTP scheme, so its Lin is dropped for Bez6. PtpOn keeps Lin, but a missing
  // resampler is again replaced by Bez6, so the result never has None in these cases.
  EXPECT_EQ(RtpIoStreamSyncScheme(t).ResamplerType, R::Bez6);
  t.Scheme = RtpSyncScheme::PtpOn;
  EXPECT_EQ(RtpIoStreamSyncScheme(t).ResamplerType, R::Lin);
  t.ResamplerType = R::None;
  EXPECT_EQ(RtpIoStreamSyncScheme(t).ResamplerType, R::Bez6);
}

TEST(CoreStreamParams, JsonForms) {
  RtpIoStreamSyncScheme s;
  s.Scheme = RtpSyncScheme::PtpOff_KP4XX;
  s.ResamplerType = R::Chb44;
  JSON::Value out;
  s.GetToJson(out);
  EXPECT_EQ(out.GetString(), LR"({"ResamplerType":"Chb44","Scheme":"PtpOff_KP4XX"})");
  RtpIoStreamSyncScheme back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, s);
  // Unknown text and a missing key differ for the resampler: "Fast" falls back to Lin, while an
  // absent key gives None. The scheme text is case-sensitive, so "ptpon" reads as NoSync.
  ASSERT_TRUE(back.SetFromJson(Json(LR"({"Scheme":"ptpon","ResamplerType":"Fast"})")));
  EXPECT_EQ(back.Scheme, RtpSyncScheme::NoSync);
  EXPECT_EQ(back.ResamplerType, R::Lin);
  ASSERT_TRUE(back.SetFromJson(Json(L"{}")));
  EXPECT_EQ(back.ResamplerType, R::None);

  RtpQueueData q;
  q.RecvDelay = 7;
  q.RecvDelayMax = 12;
  q.StretchBufferParams.Type = StretchBufferType::Channels;
  q.StretchBufferParams.Args = L"a=1";
  q.GetToJson(out);
  RtpQueueData qBack;
  ASSERT_TRUE(qBack.SetFromJson(out));
  EXPECT_EQ(qBack, q);
  // Delays that are missing or unfit stay; a missing stretch buffer resets.
  ASSERT_TRUE(qBack.SetFromJson(Json(LR"({"RecvDelay":-1})")));
  EXPECT_EQ(qBack.RecvDelay, 7u);
  EXPECT_EQ(qBack.RecvDelayMax, 12u);
  EXPECT_EQ(qBack.StretchBufferParams, StretchBufferParams{});
}

TEST(CoreStreamParams, QueueDelayBounds) {
  RtpQueueData q;  // 5 and 9
  // The arguments are the lowest allowed delay and the highest allowed maximum, both inclusive: 5
  // >= 5 and 9 <= 9 pass. Raising the first to 6 or lowering the second to 8 fails.
  EXPECT_TRUE(q.IsValid(5, 9));
  EXPECT_FALSE(q.IsValid(6, 9));
  EXPECT_FALSE(q.IsValid(5, 8));
  // Now the delay of 10 exceeds its own maximum of 9, which is invalid however wide the bounds
  // are.
  q.RecvDelay = 10;
  EXPECT_FALSE(q.IsValid(0, 100));
}

}  // namespace
