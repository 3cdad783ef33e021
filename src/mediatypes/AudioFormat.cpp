/*
 * Builds, copies, compares and describes audio formats and moves them to and from JSON.
 * Constructing or setting up a format shares the codec record passed in, while copying clones it,
 * so a change to a copy's record never reaches the source. The codec type decides which record
 * class is created when reading JSON, so it has to be read before the record. Writing and
 * describing hand the codec-specific part to the record itself.
 */
#include "mediatypes/AudioFormat.h"

#include "base/json/JsonValue.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/G726AudioCodecParameters.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace media {

namespace {

// A format without a record copies to one without a record.
CodecParametersPtr CloneOf(const CodecParametersPtr& parameters) { return parameters ? parameters->Clone() : nullptr; }

}  // namespace

AudioFormat::AudioFormat(AudioCodecType type, std::uint32_t sampleFrequency, std::uint32_t numChannels,
                         CodecParametersPtr parameters)
    : MediaFormat(MediaType::Audio),
      m_codecType(type),
      m_sampleFrequency(sampleFrequency),
      m_numChannels(numChannels),
      m_codecParameters(std::move(parameters)) {}

AudioFormat::AudioFormat(const AudioFormat& other)
    : MediaFormat(other),
      m_codecType(other.m_codecType),
      m_sampleFrequency(other.m_sampleFrequency),
      m_numChannels(other.m_numChannels),
      m_codecParameters(CloneOf(other.m_codecParameters)) {}

AudioFormat& AudioFormat::operator=(const AudioFormat& other) {
  // Without this test, self-assignment would swap the record for a clone and part this format from
  // others that share it.
  if (this == &other) return *this;
  MediaFormat::operator=(other);
  m_codecType = other.m_codecType;
  m_sampleFrequency = other.m_sampleFrequency;
  m_numChannels = other.m_numChannels;
  // Only this format's hold on its old record is dropped; others that share that record keep it
  // unchanged.
  m_codecParameters = CloneOf(other.m_codecParameters);
  return *this;
}

void AudioFormat::Setup(AudioCodecType type, std::uint32_t sampleFrequency, std::uint32_t numChannels,
                        CodecParametersPtr parameters) {
  m_codecType = type;
  m_sampleFrequency = sampleFrequency;
  m_numChannels = numChannels;
  m_codecParameters = std::move(parameters);
}

CodecParametersPtr AudioFormat::CreateCodecParameters(AudioCodecType type) {
  switch (type) {
    case AudioCodecType::MP2: return std::make_shared<Mp2AudioCodecParameters>();
    case AudioCodecType::MP3: return std::make_shared<Mp3AudioCodecParameters>();
    case AudioCodecType::OPUS: return std::make_shared<OpusAudioCodecParameters>();
    case AudioCodecType::CompressedPCM: return std::make_shared<CompressedPcmAudioCodecParameters>();
    case AudioCodecType::G726: return std::make_shared<G726AudioCodecParameters>();
    // SetFromJson takes null to mean that the type has no record, not that something failed.
    default: return nullptr;
  }
}

bool AudioFormat::operator==(const AudioFormat& other) const {
  if (!MediaFormat::operator==(other) || m_codecType != other.m_codecType) return false;
  if (m_sampleFrequency != other.m_sampleFrequency || m_numChannels != other.m_numChannels) return false;
  // With one record missing the formats differ; with both missing they are equal. Past this line
  // both pointers can be dereferenced.
  if (!m_codecParameters || !other.m_codecParameters) return !m_codecParameters && !other.m_codecParameters;
  return m_codecParameters->IsEqualTo(*other.m_codecParameters);
}

std::wstring AudioFormat::GetCodecDecriptionString() const {
  if (!IsValidAudioType(m_codecType)) return {};
  std::wstring text;
  if (IsPcmAudioType(m_codecType)) {
    const PcmFormatInfo& info = GetPcmFormatInfo(m_codecType);
    text = L"PCM " + std::to_wstring(info.bitsPerSample) + L"bit " + (info.isFloat ? L"float" : L"fixed") + L" " +
           (info.isMsbFirst ? L"MSB-first" : L"LSB-first") + L" " + (info.isPlanar ? L"planar" : L"interleaved");
  } else {
    text = AudioCodecTypeToName(m_codecType);
  }
  text += L" " + std::to_wstring(m_sampleFrequency) + L"Hz ";
  if (m_numChannels == 1) {
    text += L"mono";
  } else if (m_numChannels == 2) {
    text += L"stereo";
  } else {
    // 0 channels land here too and read "0 chans"; 6 read "6 chans".
    text += std::to_wstring(m_numChannels) + L" chans";
  }
  if (m_codecParameters) {
    const std::wstring parameters = m_codecParameters->GetCodecParamsDecriptionString();
    // A record that describes itself with no text adds no trailing colon.
    if (!parameters.empty()) text += L": " + parameters;
  }
  return text;
}

void AudioFormat::GetToJson(JSON::Value& value) const {
  value[L"CodecType"] = AudioCodecTypeToName(m_codecType);
  value[L"SampleFreq"] = m_sampleFrequency;
  value[L"NumChans"] = m_numChannels;
  // Without a record, a "CodecPars" member already in the value is left as it was.
  if (m_codecParameters) WriteCodecParameters(*m_codecParameters, value[L"CodecPars"]);
}

bool AudioFormat::SetFromJson(const JSON::Value& value) {
  m_codecType = AudioCodecNameToType(value.TryGet<std::wstring>(L"CodecType", L"Undefined"));
  // A missing rate reads 0, which IsValidAudioFormat rejects, even though this method can still
  // return true.
  m_sampleFrequency = value.TryGet<unsigned int>(L"SampleFreq", 0u);
  m_numChannels = value.TryGet<unsigned int>(L"NumChans", 0u);
  // Dropped before the early returns, so that a record of the former codec type never stays beside
  // the new type.
  m_codecParameters.reset();
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* parameters = value.Find(L"CodecPars");
  // Success even for a type that has a record class: the format then simply carries none.
  if (parameters == nullptr) return true;
  m_codecParameters = CreateCodecParameters(m_codecType);
  // For a type without a record class, "CodecPars" is ignored rather than refused.
  if (!m_codecParameters) return true;
  try {
    // When the record answers false it stays attached, with whatever it has read.
    return m_codecParameters->SetFromJson(*parameters);
  } catch (const JSON::Exception&) {
    // What the record read before the failure stays; the format is not whole.
    return false;
  }
}

}  // namespace media
