#include "rest/Abonent.h"

#include "base/EnumConvert.h"
#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using Rules::Get;
using Rules::PutOpt;

const cmn::EnumConvert<SlotType>& SlotTypeConv() {
  static const cmn::EnumConvert<SlotType> table(
      {{SlotType::Slot, L"Slot"}, {SlotType::Temporary, L"Temporary"}, {SlotType::Permanent, L"Permanent"}});
  return table;
}

// A present member is read over `fresh`; a missing one leaves the optional unset.
template <class T, class Read>
void ReadNested(const JSON::Value& in, std::wstring_view key, std::optional<T>& member, T fresh, Read&& read) {
  member.reset();
  if (const JSON::Value* value = Rules::FindDirect(in, key)) read(member.emplace(std::move(fresh)), *value);
}

}  // namespace

void AbonentDiagnosticsState::GetToJson(JSON::Value& out) const {
  Rules::PutOptText(out, L"DiagnosticsTestMode", DiagnosticsTestMode, Tolvane::Core::TestModeToStr);
  PutOpt(out, L"SineFreq", SineFreq);
  PutOpt(out, L"SinedBFS", SinedBFS);
  PutOpt(out, L"InputRtpStreamTest", InputRtpStreamTest);
  PutOpt(out, L"EnableQualityMeter", EnableQualityMeter);
}

bool AbonentDiagnosticsState::SetFromJson(const JSON::Value& in) {
  DiagnosticsTestMode = Tolvane::Core::StrOptToTestModeOpt(Get<std::wstring>(in, L"DiagnosticsTestMode"));
  SineFreq = Get<std::uint32_t>(in, L"SineFreq");
  SinedBFS = Get<float>(in, L"SinedBFS");
  InputRtpStreamTest = Get<bool>(in, L"InputRtpStreamTest");
  EnableQualityMeter = Get<bool>(in, L"EnableQualityMeter");
  return true;
}

bool AbonentAudioIoConfig::FromJson(const JSON::Value& in) {
  AudioIoMode = TolvaneCommon::StrToAudioIoMode(Get<std::wstring>(in, L"AudioIoMode", {}));
  AudioIoNum = Get<std::uint32_t>(in, L"AudioIoNum", 0u);
  return true;
}

void AbonentAudioIoConfig::ToJson(JSON::Value& out) const {
  out[L"AudioIoMode"] = TolvaneCommon::AudioIoModeToStr(AudioIoMode);
  out[L"AudioIoNum"] = AudioIoNum;
}

bool Abonent::FromJson(const JSON::Value& in) {
  Id = Get<std::wstring>(in, L"Id", {});
  DeviceId = Get<std::wstring>(in, L"DeviceId", {});
  AudioIoMode = TolvaneCommon::StrOptToAudioIoModeOpt(Get<std::wstring>(in, L"AudioIoMode"));
  AudioIoNum = Get<std::uint32_t>(in, L"AudioIoNum");
  InGain = Get<float>(in, L"InGain");
  OutGain = Get<float>(in, L"OutGain");
  Title = Get<std::wstring>(in, L"Title");
  Alias = Get<std::wstring>(in, L"Alias");
  Comment = Get<std::wstring>(in, L"Comment");
  GroupId = Get<std::wstring>(in, L"GroupId");
  TestMode = Tolvane::Core::StrOptToTestModeOpt(Get<std::wstring>(in, L"TestMode"));
  TestAudioFileName = Get<std::wstring>(in, L"TestAudioFileName");
  Available = Get<bool>(in, L"Available");
  OrderNum = Get<std::uint32_t>(in, L"OrderNum");
  ShowGroup = Get<bool>(in, L"ShowGroup");
  ShowAlias = Get<bool>(in, L"ShowAlias");
  EnableLogging = Get<bool>(in, L"EnableLogging");
  WriteAudioLogsToRootFolder = Get<bool>(in, L"WriteAudioLogsToRootFolder");
  EnableLogTapService = Get<bool>(in, L"EnableLogTapService");
  LogServiceTapMode = Rules::Map(Get<std::wstring>(in, L"LogServiceTapMode"),
                                 [](const std::wstring& text) { return TolvaneCommon::StrToIntercomTapMode(text); });
  EnableEchoCanceller = Get<bool>(in, L"EnableEchoCanceller");
  EnableNoiseSuppression = Get<bool>(in, L"EnableNoiseSuppression");
  NsLevel = Media::AudioProcessing::StrOpt2NoiseReductionLevelOpt(Get<std::wstring>(in, L"NsLevel"));
  EnableGainControl = Get<bool>(in, L"EnableGainControl");
  EnableTransientSuppression = Get<bool>(in, L"EnableTransientSuppression");
  AudioProcessorResetIntervalSeconds = Get<std::int32_t>(in, L"AudioProcessorResetIntervalSeconds");
  EnableQualityMeter = Get<bool>(in, L"EnableQualityMeter");
  ReadNested(in, L"QualityMeterInfo", QualityMeterInfo, media::AudioQualityMeterInfo{},
             Rules::SetFrom<media::AudioQualityMeterInfo>);
  MuteIn = Get<bool>(in, L"MuteIn");
  MuteOut = Get<bool>(in, L"MuteOut");
  GlobalAutoMuteEnabled = Get<bool>(in, L"GlobalAutoMuteEnabled");
  GlobalAutoMuteLevelDb = Get<std::int32_t>(in, L"GlobalAutoMuteLevelDb");
  ReadNested(in, L"NoiseGateParams", NoiseGateParams, Media::NoiseGateParams{false, -60.0f, 2000.0f},
             [](Media::NoiseGateParams& gate, const JSON::Value& value) { gate.FromJson(value); });
  Matrices.reset();
  if (Rules::FindDirect(in, L"Matrices") != nullptr) Matrices.emplace().FromJson(in);
  UseOwnVoxThresholds = Get<bool>(in, L"UseOwnVoxThresholds");
  ReadNested(in, L"VoxThresholds", VoxThresholds, PeakAndSilenceAnalyzerThresholds{},
             [](PeakAndSilenceAnalyzerThresholds& vox, const JSON::Value& value) { vox.FromJson(value); });
  ReadAbonentModelSpecific(in, ModelSpecific);
  Rules::ReadTextMap(Rules::FindDirect(in, L"CustomAttributeValues"), CustomAttributeValues);
  Enabled = Get<bool>(in, L"Enabled");
  ReadNested(in, L"DiagnosticsState", DiagnosticsState, AbonentDiagnosticsState{},
             Rules::SetFrom<AbonentDiagnosticsState>);
  ReadNested(in, L"SinDetectorConfig", SinDetectorConfig, SinusDetectorConfig{}, Rules::SetFrom<SinusDetectorConfig>);
  CanManageDynamicConnections = Get<bool>(in, L"CanManageDynamicConnections");
  const JSON::Value* partners = Rules::FindDirect(in, L"DynamicPartners");
  if (partners != nullptr && partners->Type() == JSON::Type_Array) {
    std::set<std::wstring>& set = DynamicPartners.emplace();
    for (std::size_t i = 0; i < partners->ArraySize(); ++i) {
      set.insert(static_cast<const std::wstring&>((*partners)[static_cast<unsigned long>(i)]));
    }
  }
  EnableDBLogging = Get<bool>(in, L"EnableDBLogging");
  return true;
}

void Abonent::ToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"DeviceId"] = DeviceId;
  Rules::PutOptText(out, L"AudioIoMode", AudioIoMode, TolvaneCommon::AudioIoModeToStr);
  PutOpt(out, L"AudioIoNum", AudioIoNum);
  PutOpt(out, L"InGain", InGain);
  PutOpt(out, L"OutGain", OutGain);
  PutOpt(out, L"Title", Title);
  PutOpt(out, L"Alias", Alias);
  PutOpt(out, L"Comment", Comment);
  PutOpt(out, L"GroupId", GroupId);
  Rules::PutOptText(out, L"TestMode", TestMode, Tolvane::Core::TestModeToStr);
  PutOpt(out, L"TestAudioFileName", TestAudioFileName);
  PutOpt(out, L"Available", Available);
  PutOpt(out, L"OrderNum", OrderNum);
  PutOpt(out, L"ShowGroup", ShowGroup);
  PutOpt(out, L"ShowAlias", ShowAlias);
  PutOpt(out, L"EnableLogging", EnableLogging);
  PutOpt(out, L"WriteAudioLogsToRootFolder", WriteAudioLogsToRootFolder);
  PutOpt(out, L"EnableLogTapService", EnableLogTapService);
  Rules::PutOptText(out, L"LogServiceTapMode", LogServiceTapMode, TolvaneCommon::IntercomTapModeToStr);
  PutOpt(out, L"EnableEchoCanceller", EnableEchoCanceller);
  PutOpt(out, L"EnableNoiseSuppression", EnableNoiseSuppression);
  Rules::PutOptText(out, L"NsLevel", NsLevel, Media::AudioProcessing::NoiseReductionLevel2Str);
  PutOpt(out, L"EnableGainControl", EnableGainControl);
  PutOpt(out, L"EnableTransientSuppression", EnableTransientSuppression);
  PutOpt(out, L"AudioProcessorResetIntervalSeconds", AudioProcessorResetIntervalSeconds);
  PutOpt(out, L"EnableQualityMeter", EnableQualityMeter);
  if (QualityMeterInfo) {
    Rules::PutRecord(out, L"QualityMeterInfo", *QualityMeterInfo, Rules::GetTo<media::AudioQualityMeterInfo>);
  }
  PutOpt(out, L"MuteIn", MuteIn);
  PutOpt(out, L"MuteOut", MuteOut);
  PutOpt(out, L"GlobalAutoMuteEnabled", GlobalAutoMuteEnabled);
  PutOpt(out, L"GlobalAutoMuteLevelDb", GlobalAutoMuteLevelDb);
  Rules::WriteTextMap(out, L"CustomAttributeValues", CustomAttributeValues);
  PutOpt(out, L"Enabled", Enabled);
  if (NoiseGateParams) Rules::PutRecord(out, L"NoiseGateParams", *NoiseGateParams);
  if (Matrices) Matrices->ToJson(out);
  PutOpt(out, L"UseOwnVoxThresholds", UseOwnVoxThresholds);
  if (VoxThresholds && !VoxThresholds->IsEmpty()) Rules::PutRecord(out, L"VoxThresholds", *VoxThresholds);
  WriteAbonentModelSpecific(out, ModelSpecific);
  if (DiagnosticsState) {
    Rules::PutRecord(out, L"DiagnosticsState", *DiagnosticsState, Rules::GetTo<AbonentDiagnosticsState>);
  }
  if (SinDetectorConfig) {
    Rules::PutRecord(out, L"SinDetectorConfig", *SinDetectorConfig, Rules::GetTo<SinusDetectorConfig>);
  }
  PutOpt(out, L"CanManageDynamicConnections", CanManageDynamicConnections);
  if (DynamicPartners) {
    JSON::Value& array = out[L"DynamicPartners"];
    array = JSON::Value();
    array.SetArraySize(DynamicPartners->size(), JSON::Type_Undefined);
    unsigned long i = 0;
    for (const std::wstring& partner : *DynamicPartners) array[i++] = partner;
  }
  PutOpt(out, L"EnableDBLogging", EnableDBLogging);
}

std::wstring Abonent::ToLogText() const { return Rules::RecordLogText(*this); }

const std::wstring& SlotTypeToStr(SlotType type) { return SlotTypeConv().ToStr(type); }

std::optional<SlotType> SlotTypeFromStr(const std::wstring& text) { return SlotTypeConv().Find(text); }

SlotType ToSlotType(TolvaneCommon::EFreeChannelSlotType type) {
  return type == TolvaneCommon::EFreeChannelSlotType::Temporary ? SlotType::Temporary : SlotType::Permanent;
}

SlotType GetSlotType(TolvaneCommon::IntercomSlot slot) {
  if (!slot.Slots().empty()) return SlotType::Slot;
  return ToSlotType(slot.FreeChannelSlotType().value_or(TolvaneCommon::EFreeChannelSlotType::Permanent));
}

}  // namespace RestApi
