/*
 * Picks the sync scheme, resampler and stretch-buffer kind of a stream from its device type, PTP
 * flags and protocol version, and converts these values to and from text, JSON and the transport's
 * numbering. Setup handles the SIP proxy and the service devices itself and leaves the rest to
 * ChooseByFlags. IsSupportedByDevice judges a finished scheme by rules of its own, so a change to
 * either side has to be checked against the other. The JSON readers check neither delay limits nor
 * device support; IsValid and IsSupportedByDevice are separate calls. The shared state is two
 * constant text tables.
 */
#include "jsonmsg/CoreStreamParams.h"

#include "base/EnumConvert.h"

namespace Tolvane::Core {

namespace {

using Network::RtpSyncScheme;
using Network::RtpSyncProtocolVersion;
using R = dsp::AudioResamplerType;
using D = DeviceType;

// A function-local static is built on the first call, which C++ makes thread-safe, so the table is
// ready even for callers that run during static initialisation.
const cmn::EnumConvert<StreamingProtocol>& ProtocolConv() {
  static const cmn::EnumConvert<StreamingProtocol> t(
      {{StreamingProtocol::RtpOverUdp, L"RtpOverUdp"}, {StreamingProtocol::RtpOverTcp, L"RtpOverTcp"}});
  return t;
}

const cmn::EnumConvert<StretchBufferType>& StretchConv() {
  using S = StretchBufferType;
  static const cmn::EnumConvert<StretchBufferType> t(
      {{S::Default, L"Default"}, {S::DD, L"DD"}, {S::Soxr, L"Soxr"}, {S::Bypass, L"Bypass"}, {S::Channels, L"Channels"}});
  return t;
}

// Schemes above Channels are the PTP ones.
bool IsPtp(RtpSyncScheme scheme) {
  // This compares enum numbers, so a new scheme numbered above Channels counts as PTP wherever
  // this test is used.
  return static_cast<std::int32_t>(scheme) > static_cast<std::int32_t>(RtpSyncScheme::Channels);
}

bool IsLegacy(RtpSyncProtocolVersion version) { return static_cast<std::int32_t>(version) <= 0; }

// Both callers test IsDeviceTypeKp4xx first, so the panel rules win over this list.
bool IsPlainStreamDevice(DeviceType d) {
  return d == D::KP404 || d == D::KP407 || d == D::Desktop || d == D::Trunk || d == D::Ingest;
}

RtpIoStreamSyncScheme Make(RtpSyncScheme scheme, R resampler) {
  RtpIoStreamSyncScheme s;
  s.Scheme = scheme;
  s.ResamplerType = resampler;
  return s;
}

// IsSupportedByDevice repeats this choice of scheme and resampler for panels; change both
// together.
RtpIoStreamSyncScheme PanelScheme(DeviceType device) {
  return Make(device == D::KP403 ? RtpSyncScheme::PtpOff : RtpSyncScheme::PtpOff_KP4XX, R::Bez6);
}

// Steps 3 to 5 of choosing a scheme, after the SIP proxy and the service devices.
RtpIoStreamSyncScheme ChooseByFlags(DeviceType device, bool ptp, bool ptpOn, R resampler) {
  // Panels leave here before the flags are read, so neither PTP flag nor the wanted resampler
  // affects them.
  if (IsDeviceTypeKp4xx(device)) return PanelScheme(device);
  // IsSupportedByDevice refuses a PTP scheme without a resampler, so None is replaced: ptp with
  // ptpOn false and None gives PtpOff with Bez6, while Lin stays Lin.
  if (ptp) return Make(ptpOn ? RtpSyncScheme::PtpOn : RtpSyncScheme::PtpOff, resampler == R::None ? R::Bez6 : resampler);
  return Make(RtpSyncScheme::NoSync, R::None);
}

}  // namespace

const std::wstring& StreamingProtocolToStr(StreamingProtocol value) { return ProtocolConv().ToStr(value); }

StreamingProtocol StrToStreamingProtocol(std::wstring_view text) {
  return ProtocolConv().ToType(text, StreamingProtocol::RtpOverUdp);
}

// No fallback is applied here, so a caller can tell unknown text from a real RtpOverUdp.
std::optional<StreamingProtocol> StrToStreamingProtocolOpt(std::wstring_view text) { return ProtocolConv().Find(text); }

std::optional<StreamingProtocol> StrOptToStreamingProtocolOpt(const std::optional<std::wstring>& text) {
  return text ? StrToStreamingProtocolOpt(*text) : std::nullopt;
}

std::wstring StretchBufferTypeToStr(StretchBufferType value) { return StretchConv().ToStr(value); }

StretchBufferType StrToStretchBufferType(std::wstring_view text) {
  return StretchConv().ToType(text, StretchBufferType::Default);
}

std::optional<StretchBufferType> StrOptToStretchBufferTypeOpt(const std::optional<std::wstring>& text) {
  return text ? StretchConv().Find(*text) : std::nullopt;
}

// The way back loses detail: Default goes to the transport as Soxr and returns as Soxr, and no
// transport kind returns as DD.
StretchBufferType StretchBufferTypeDspToTolServer(Network::StretchBufferType type) {
  switch (type) {
    case Network::StretchBufferType::Bypass:
      return StretchBufferType::Bypass;
    case Network::StretchBufferType::Channels:
      return StretchBufferType::Channels;
    default:
      return StretchBufferType::Soxr;
  }
}

Network::StretchBufferType StretchBufferTypeTolServerToDsp(StretchBufferType type, std::optional<DeviceType> device) {
  switch (type) {
    case StretchBufferType::Default:
    case StretchBufferType::Soxr:
      return Network::StretchBufferType::Soxr;
    case StretchBufferType::Bypass:
      return Network::StretchBufferType::Bypass;
    case StretchBufferType::Channels:
      return Network::StretchBufferType::Channels;
    default:
      // An empty optional equals no device type, so a call without a device falls through both
      // tests to Channels.
      if (device == D::Trunk) return Network::StretchBufferType::Bypass;
      if (device == D::Ingest) return Network::StretchBufferType::Soxr;
      return Network::StretchBufferType::Channels;
  }
}

// DD stays DD here, unlike in the conversion to the transport's kinds.
StretchBufferType StretchBufferTypeToConcreteType(StretchBufferType type) {
  return type == StretchBufferType::Default ? StretchBufferType::Soxr : type;
}

// With no device given, DD equals the transport's Channels, and both Default and Soxr equal its
// Soxr. Two different peer kinds can therefore match the same transport kind.
bool operator==(StretchBufferType peer, Network::StretchBufferType transport) {
  return StretchBufferTypeTolServerToDsp(peer, std::nullopt) == transport;
}

bool operator!=(StretchBufferType peer, Network::StretchBufferType transport) { return !(peer == transport); }

// A non-PTP scheme gets Bez6 even if the transport says None. NoSync built here thus differs under
// operator== from the NoSync with None that InitToDefault and Setup produce.
RtpIoStreamSyncScheme::RtpIoStreamSyncScheme(const Network::RtpIoStreamSyncScheme& transport)
    : Scheme(transport.Scheme),
      ResamplerType(IsPtp(transport.Scheme) && transport.ResamplerType != R::None ? transport.ResamplerType
                                                                                   : R::Bez6) {}

void RtpIoStreamSyncScheme::InitToDefault(DeviceType device) {
  if (IsDeviceTypeKp4xx(device)) {
    *this = PanelScheme(device);
  } else if (IsPlainStreamDevice(device)) {
    *this = Make(RtpSyncScheme::PtpOff, R::Bez6);
  } else if (device == D::SipProxy) {
    *this = Make(RtpSyncScheme::Channels, R::None);
  } else {
    *this = Make(RtpSyncScheme::NoSync, R::None);
  }
}

RtpIoStreamSyncScheme RtpIoStreamSyncScheme::Create(DeviceType device, bool ptp, bool ptpOn, R resampler) {
  // Setup returns a reference to the temporary, which is copied into the result before the
  // temporary dies; Create must keep returning by value.
  return RtpIoStreamSyncScheme().Setup(device, ptp, ptpOn, resampler, ServiceType::Undefined);
}

// The order is the rule: a SIP proxy gets Channels and a service device NoSync even when ptp is
// true. Both fields are replaced, so nothing of the earlier scheme survives.
RtpIoStreamSyncScheme& RtpIoStreamSyncScheme::Setup(DeviceType device, bool ptp, bool ptpOn, R resampler,
                                                    ServiceType service) {
  if (device == D::SipProxy) {
    *this = Make(RtpSyncScheme::Channels, R::None);
  } else if (IsServiceDevice(device, service)) {
    *this = Make(RtpSyncScheme::NoSync, R::None);
  } else {
    *this = ChooseByFlags(device, ptp, ptpOn, resampler);
  }
  return *this;
}

bool RtpIoStreamSyncScheme::IsSupportedByDevice(DeviceType device, RtpSyncScheme scheme, R resampler,
                                                RtpSyncProtocolVersion version) {
  // This comes before the device tests, so it holds for every device, and the later PTP branches
  // need not look for None again.
  if (IsPtp(scheme) && resampler == R::None) return false;
  if (device == D::SipProxy) return scheme == RtpSyncScheme::Channels;
  if (scheme == RtpSyncScheme::Channels) return false;
  if (IsDeviceTypeKp4xx(device)) {
    const RtpSyncScheme own = device == D::KP403 ? RtpSyncScheme::PtpOff : RtpSyncScheme::PtpOff_KP4XX;
    return resampler == R::Bez6 && IsLegacy(version) && scheme == own;
  }
  if ((device == D::Virtual || device == D::DECT) && IsPtp(scheme)) return false;
  if (IsPlainStreamDevice(device) || device == D::PANDOR) {
    // Refused by name, because IsPtp looks only at the number and not at which devices a scheme is
    // meant for.
    if (scheme == RtpSyncScheme::PtpOff_KP4XX) return false;
    if (scheme == RtpSyncScheme::NoSync) return resampler == R::None;
    return IsPtp(scheme);
  }
  // Reached by the remaining device types, for example Virtual with NoSync, whatever the
  // resampler.
  return true;
}

// Legacy versions depend on the resampler too: PtpOn with Lin gives DD, with Bez6 Soxr. Newer
// versions go by the scheme alone, through the transport's own rule, and never give DD.
StretchBufferType RtpIoStreamSyncScheme::ResolveClientStretchBufferType(RtpSyncProtocolVersion version) const {
  if (!IsLegacy(version)) return ResolveClientStretchBufferType(Scheme);
  if (Scheme == RtpSyncScheme::NoSync || Scheme == RtpSyncScheme::Channels) return StretchBufferType::Bypass;
  return ResamplerType == R::Lin ? StretchBufferType::DD : StretchBufferType::Soxr;
}

StretchBufferType RtpIoStreamSyncScheme::ResolveClientStretchBufferType(RtpSyncScheme scheme) {
  return StretchBufferTypeDspToTolServer(Network::RtpIoStreamSyncScheme::ResolveClientStretchBufferType(scheme));
}

StretchBufferType RtpIoStreamSyncScheme::ResolveServerStretchBufferType(RtpSyncScheme scheme) {
  return StretchBufferTypeDspToTolServer(Network::RtpIoStreamSyncScheme::ResolveServerStretchBufferType(scheme));
}

void RtpIoStreamSyncScheme::GetToJson(JSON::Value& out) const {
  out[L"Scheme"] = Network::RtpIoStreamSyncScheme2Str(Scheme);
  out[L"ResamplerType"] = Network::AudioResamplerType2Str(ResamplerType);
}

// Missing keys overwrite the current values, so an empty object turns the initial Bez6 into None.
bool RtpIoStreamSyncScheme::SetFromJson(const JSON::Value& in) {
  Scheme = Network::Str2RtpIoStreamSyncScheme(in.TryGet<std::wstring>(L"Scheme", L"NoSync"));
  ResamplerType = Network::Str2AudioResamplerType(in.TryGet<std::wstring>(L"ResamplerType", L"None"));
  return true;
}

// The version is tested before the device, so a legacy KP404 is offered None and Bez6, without
// Lin.
std::vector<R> GetSupportedResamplers(DeviceType device, RtpSyncProtocolVersion version) {
  if (IsLegacy(version) || IsDeviceTypeKp4xx(device)) return {R::None, R::Bez6};
  if (device == D::KP404 || device == D::KP407) return {R::Bez6, R::Lin, R::None};
  if (device == D::Desktop || device == D::Trunk || device == D::Ingest || device == D::PANDOR) {
    return {R::None, R::Lin, R::Bez6, R::Bez2, R::Bez3, R::Chb44, R::Bez3f, R::Lg6, R::Soxr};
  }
  return {R::None};
}

void StretchBufferParams::GetToJson(JSON::Value& out) const {
  out[L"Type"] = StretchBufferTypeToStr(Type);
  out[L"Args"] = Args;
}

bool StretchBufferParams::SetFromJson(const JSON::Value& in) {
  Type = StrToStretchBufferType(in.TryGet<std::wstring>(L"Type", L"Default"));
  Args = in.TryGet<std::wstring>(L"Args", {});
  return true;
}

void RtpQueueData::GetToJson(JSON::Value& out) const {
  out[L"RecvDelayMax"] = RecvDelayMax;
  out[L"RecvDelay"] = RecvDelay;
  // Inside this struct the name means the member, which hides the type of the same name.
  StretchBufferParams.GetToJson(out[L"StretchBufferParams"]);
}

// Updates in place without checking the limits: a fresh object that reads only RecvDelay 12 keeps
// RecvDelayMax 9, which IsValid then rejects for any limits.
bool RtpQueueData::SetFromJson(const JSON::Value& in) {
  RecvDelayMax = in.TryGet<std::uint32_t>(L"RecvDelayMax", RecvDelayMax);
  RecvDelay = in.TryGet<std::uint32_t>(L"RecvDelay", RecvDelay);
  if (const JSON::Value* params = in.FindEx(L"StretchBufferParams").second) {
    return StretchBufferParams.SetFromJson(*params);
  }
  return StretchBufferParams.SetFromJson(JSON::Object());
}

// Both bounds are inclusive. The initial 5 and 9 pass for limits 5 and 9 but fail for a maximum of
// 8; a minimum above the maximum rejects everything.
bool RtpQueueData::IsValid(std::uint32_t minimum, std::uint32_t maximum) const {
  return RecvDelay >= minimum && RecvDelayMax >= RecvDelay && RecvDelayMax <= maximum;
}

}  // namespace Tolvane::Core
