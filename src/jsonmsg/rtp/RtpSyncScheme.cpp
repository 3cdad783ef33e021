/*
 * Chooses the stretch buffer for the client and server side from the sync scheme, and converts
 * schemes, resamplers and sync protocol versions to text and back. Each pair of conversions shares
 * one table, built on first use, so both directions agree on the names. Unknown text is not
 * reported: it becomes NoSync, Lin or Legacy, so a caller that must tell a bad name from a real
 * one has to check the text itself.
 */
#include "jsonmsg/rtp/RtpSyncScheme.h"

#include "base/EnumConvert.h"

namespace Network {

namespace {

const cmn::EnumConvert<RtpSyncScheme>& SchemeConv() {
  using S = RtpSyncScheme;
  // A scheme without an entry here has no text that reads back as itself; its name would turn into
  // NoSync.
  static const cmn::EnumConvert<RtpSyncScheme> t({{S::NoSync, L"NoSync"},
                                                  {S::Channels, L"Channels"},
                                                  {S::PtpOff, L"PtpOff"},
                                                  {S::PtpOn, L"PtpOn"},
                                                  {S::PtpOff_KP4XX, L"PtpOff_KP4XX"}});
  return t;
}

const cmn::EnumConvert<dsp::AudioResamplerType>& ResamplerConv() {
  using R = dsp::AudioResamplerType;
  static const cmn::EnumConvert<dsp::AudioResamplerType> t({{R::None, L"None"},
                                                            {R::Lin, L"Lin"},
                                                            {R::Bez2, L"Bez2"},
                                                            {R::Bez3, L"Bez3"},
                                                            {R::Chb44, L"Chb44"},
                                                            {R::Bez3f, L"Bez3f"},
                                                            {R::Bez6, L"Bez6"},
                                                            {R::Lg6, L"Lg6"},
                                                            {R::Soxr, L"Soxr"}});
  return t;
}

const cmn::EnumConvert<RtpSyncProtocolVersion>& VersionConv() {
  static const cmn::EnumConvert<RtpSyncProtocolVersion> t(
      {{RtpSyncProtocolVersion::Legacy, L"Legacy"}, {RtpSyncProtocolVersion::Ver1, L"Ver1"}});
  return t;
}

}  // namespace

// Differs from the server's choice for two schemes: Channels gets its own buffer type here but
// Bypass there, and PtpOff_KP4XX gets Bypass here but Soxr there. Use the method for the side
// being set up.
StretchBufferType RtpIoStreamSyncScheme::ResolveClientStretchBufferType(RtpSyncScheme scheme) {
  switch (scheme) {
    case RtpSyncScheme::PtpOff:
    case RtpSyncScheme::PtpOn:
      return StretchBufferType::Soxr;
    case RtpSyncScheme::Channels:
      return StretchBufferType::Channels;
    // NoSync and PtpOff_KP4XX end here, as does any number outside the enumeration.
    default:
      return StretchBufferType::Bypass;
  }
}

StretchBufferType RtpIoStreamSyncScheme::ResolveServerStretchBufferType(RtpSyncScheme scheme) {
  switch (scheme) {
    case RtpSyncScheme::PtpOff:
    case RtpSyncScheme::PtpOn:
    case RtpSyncScheme::PtpOff_KP4XX:
      return StretchBufferType::Soxr;
    // NoSync and Channels end here.
    default:
      return StretchBufferType::Bypass;
  }
}

std::wstring RtpIoStreamSyncScheme2Str(RtpSyncScheme scheme) { return SchemeConv().ToStr(scheme); }

RtpSyncScheme Str2RtpIoStreamSyncScheme(std::wstring_view text) {
  return SchemeConv().ToType(text, RtpSyncScheme::NoSync);
}

std::wstring AudioResamplerType2Str(dsp::AudioResamplerType type) { return ResamplerConv().ToStr(type); }

dsp::AudioResamplerType Str2AudioResamplerType(std::wstring_view text) {
  // The fallback is Lin, not None, so an unknown name still selects a resampler.
  return ResamplerConv().ToType(text, dsp::AudioResamplerType::Lin);
}

std::wstring RtpSyncProtocolVersion2Str(RtpSyncProtocolVersion version) { return VersionConv().ToStr(version); }

RtpSyncProtocolVersion Str2RtpSyncProtocolVersion(std::wstring_view text) {
  // Falls back to Legacy although a new RtpTransportContext starts with Ver1, so unreadable text
  // and an untouched default give different versions.
  return VersionConv().ToType(text, RtpSyncProtocolVersion::Legacy);
}

}  // namespace Network
