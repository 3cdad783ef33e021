/*
 * Moves one device record between its members and JSON, with the stretch buffer, queue, threshold
 * and codec settings in nested objects. Reading may go over a record already in use: most members
 * take what the JSON holds or become unset, while the codec and the resampler change only when
 * their keys give a text. The codec has to be read before its parameters, because it decides
 * whether a parameter object exists and of which kind. Writing skips unset optionals and empty
 * queue or threshold records.
 */
#include "rest/DeviceConfig.h"

#include "jsonmsg/rtp/RtpSyncScheme.h"
#include "rest/RecordRules.h"

namespace RestApi {

using Rules::Get;
using Rules::PutOpt;

bool DeviceConfig::FromJson(const JSON::Value& in) {
  // Id is not an optional, so it takes an empty default, where the calls without a default can
  // leave their member unset.
  Id = Get<std::wstring>(in, L"Id", {});
  Title = Get<std::wstring>(in, L"Title");
  Comment = Get<std::wstring>(in, L"Comment");
  Enabled = Get<bool>(in, L"Enabled");
  OrderNum = Get<std::uint32_t>(in, L"OrderNum");
  Type = Tolvane::Core::StrOptToDeviceTypeOpt(Get<std::wstring>(in, L"Type"));

  // When the nested object is missing or is no object, both stretch members are unset, so values
  // from an earlier read cannot linger.
  const JSON::Value* stretch = Rules::FindDirect(in, L"StretchBufferParams");
  if (stretch != nullptr && stretch->Type() == JSON::Type_Object) {
    StretchBufferType = Tolvane::Core::StrOptToStretchBufferTypeOpt(Get<std::wstring>(*stretch, L"StretchBufferType"));
    StretchBufferArgs = Get<std::wstring>(*stretch, L"StretchBufferArgs");
  } else {
    StretchBufferType.reset();
    StretchBufferArgs.reset();
  }

  ReadDeviceModelSpecific(in, ModelSpecific);

  // The resets cover a missing key. A key that is there sets its member even if nothing useful is
  // read from it, and ToJson then leaves such an empty record out.
  RtpQueueParams.reset();
  if (const JSON::Value* queue = Rules::FindDirect(in, L"RtpQueueParams")) RtpQueueParams.emplace().FromJson(*queue);
  VoxThresholds.reset();
  if (const JSON::Value* vox = Rules::FindDirect(in, L"VoxThresholds")) VoxThresholds.emplace().FromJson(*vox);

  RtpAudioDataLength = Get<std::uint32_t>(in, L"RtpAudioDataLength");
  RtpProtocolVersion = Get<std::uint32_t>(in, L"RtpProtocolVersion");
  RtpSyncProtocolVersion = Get<std::uint32_t>(in, L"RtpSyncProtocolVersion");
  SamplingRate = Get<std::uint32_t>(in, L"SamplingRate");

  // The check below looks at the member and not at the key, so a valid codec kept from an earlier
  // read also gets its parameters built anew.
  if (const auto codec = Get<std::wstring>(in, L"RtpAudioCodec")) RtpAudioCodec = media::AudioCodecNameToType(*codec);
  // The parameters follow the codec: none for PCM, a fresh record for a compressed codec.
  if (RtpAudioCodec && media::IsValidAudioType(*RtpAudioCodec)) {
    RtpAudioCodecParams.reset();
    if (media::IsCompressedAudioType(*RtpAudioCodec)) {
      // The optional can be set and still hold a null pointer, hence the test here and the double
      // one in ToJson. Building a new object also leaves copies of this record alone, as they
      // share the old one.
      media::CodecParametersPtr& params =
          RtpAudioCodecParams.emplace(media::AudioFormat::CreateCodecParameters(*RtpAudioCodec));
      if (params) {
        if (const JSON::Value* value = Rules::FindDirect(in, L"RtpAudioCodecParams")) params->SetFromJson(*value);
      }
    }
  }

  SyncEnabled = Get<bool>(in, L"SyncEnabled");
  SyncPtpEnabled = Get<bool>(in, L"SyncPtpEnabled");
  if (const auto resampler = Get<std::wstring>(in, L"SyncResamplerType")) {
    SyncResamplerType = Network::Str2AudioResamplerType(*resampler);
  }
  UseOwnRtpQueueParams = Get<bool>(in, L"UseOwnRtpQueueParams");
  StreamingProtocol = Tolvane::Core::StrOptToStreamingProtocolOpt(Get<std::wstring>(in, L"StreamingProtocol"));

  Rules::ReadTextMap(Rules::FindDirect(in, L"CustomAttributeValues"), CustomAttributeValues);

  InDiagnostics = Get<bool>(in, L"InDiagnostics");
  StartDiagnosticsSessionId = Get<std::wstring>(in, L"StartDiagnosticsSessionId");
  EnableDBLoggingGpio = Get<bool>(in, L"EnableDBLoggingGpio");
  return true;
}

void DeviceConfig::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  PutOpt(out, L"Title", Title);
  PutOpt(out, L"Comment", Comment);
  PutOpt(out, L"Enabled", Enabled);
  PutOpt(out, L"OrderNum", OrderNum);
  Rules::PutOptText(out, L"Type", Type, Tolvane::Core::DeviceTypeToStr);
  // Indexing out creates the nested object, so this happens only with a member to put in it;
  // otherwise an empty "StretchBufferParams" would be written.
  if (StretchBufferType || StretchBufferArgs) {
    JSON::Value& stretch = out[L"StretchBufferParams"];
    Rules::PutOptText(stretch, L"StretchBufferType", StretchBufferType, Tolvane::Core::StretchBufferTypeToStr);
    PutOpt(stretch, L"StretchBufferArgs", StretchBufferArgs);
  }
  WriteDeviceModelSpecific(out, ModelSpecific);
  if (RtpQueueParams && !RtpQueueParams->IsEmpty()) Rules::PutRecord(out, L"RtpQueueParams", *RtpQueueParams);
  PutOpt(out, L"RtpAudioDataLength", RtpAudioDataLength);
  PutOpt(out, L"RtpProtocolVersion", RtpProtocolVersion);
  PutOpt(out, L"RtpSyncProtocolVersion", RtpSyncProtocolVersion);
  Rules::PutOptText(out, L"RtpAudioCodec", RtpAudioCodec, media::AudioCodecTypeToName);
  PutOpt(out, L"SamplingRate", SamplingRate);
  if (RtpAudioCodecParams && *RtpAudioCodecParams) {
    Rules::PutRecord(out, L"RtpAudioCodecParams", **RtpAudioCodecParams, Rules::GetTo<media::CodecParameters>);
  }
  PutOpt(out, L"SyncEnabled", SyncEnabled);
  PutOpt(out, L"SyncPtpEnabled", SyncPtpEnabled);
  Rules::PutOptText(out, L"SyncResamplerType", SyncResamplerType, Network::AudioResamplerType2Str);
  if (VoxThresholds && !VoxThresholds->IsEmpty()) Rules::PutRecord(out, L"VoxThresholds", *VoxThresholds);
  PutOpt(out, L"UseOwnRtpQueueParams", UseOwnRtpQueueParams);
  Rules::PutOptText(out, L"StreamingProtocol", StreamingProtocol, Tolvane::Core::StreamingProtocolToStr);
  Rules::WriteTextMap(out, L"CustomAttributeValues", CustomAttributeValues);
  PutOpt(out, L"InDiagnostics", InDiagnostics);
  PutOpt(out, L"StartDiagnosticsSessionId", StartDiagnosticsSessionId);
  PutOpt(out, L"EnableDBLoggingGpio", EnableDBLoggingGpio);
}

// Log through this and not through ToJson, which writes the session id as it is.
std::wstring DeviceConfig::ToLogText() const { return Rules::RecordLogText(*this); }

}  // namespace RestApi
