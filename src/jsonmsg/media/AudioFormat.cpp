/*
 * Gives codec parameter records their default behaviour, and implements copying, comparison and
 * the JSON form of an audio format. The format holds its record through a base pointer, so copying
 * goes through the virtual Clone and comparison through the virtual IsEqualTo. Reading JSON
 * settles the codec type first, because the type decides which record is created to take in the
 * parameters.
 */
#include "jsonmsg/media/AudioFormat.h"

#include <typeinfo>
#include <utility>

namespace media {

// On polymorphic objects typeid yields the dynamic type: two Opus records match, an Opus and an
// MP2 record do not. A record with fields has to override this, or different values compare equal.
bool CodecParameters::IsEqualTo(const CodecParameters& other) const { return typeid(*this) == typeid(other); }

bool CodecParameters::IsValid(const AudioFormat&) const { return true; }

void CodecParameters::GetToJson(JSON::Value&) const {}

bool CodecParameters::SetFromJson(const JSON::Value&) { return true; }

std::wstring CodecParameters::GetCodecParamsDecriptionString() const { return {}; }

AudioFormat::AudioFormat(AudioCodecType type, std::uint32_t sampleFreq, std::uint32_t channels,
                         CodecParametersPtr params)
    : m_codecType(type), m_sampleFreq(sampleFreq), m_channels(channels), m_params(std::move(params)) {}

AudioFormat::AudioFormat(const AudioFormat& other)
    : m_codecType(other.m_codecType),
      m_sampleFreq(other.m_sampleFreq),
      m_channels(other.m_channels),
      m_params(other.m_params ? other.m_params->Clone() : nullptr) {}

AudioFormat& AudioFormat::operator=(const AudioFormat& other) {
  // Without this test, self-assignment would swap the record for a clone, and pointers already
  // handed out would no longer refer to this format's record.
  if (this == &other) return *this;
  m_codecType = other.m_codecType;
  m_sampleFreq = other.m_sampleFreq;
  m_channels = other.m_channels;
  m_params = other.m_params ? other.m_params->Clone() : nullptr;
  return *this;
}

void AudioFormat::Setup(AudioCodecType type, std::uint32_t sampleFreq, std::uint32_t channels,
                        CodecParametersPtr params) {
  m_codecType = type;
  m_sampleFreq = sampleFreq;
  m_channels = channels;
  m_params = std::move(params);
}

CodecParametersPtr AudioFormat::CreateCodecParameters(AudioCodecType type) {
  switch (type) {
    case AudioCodecType::MP2:
      return std::make_shared<Mp2AudioCodecParameters>();
    case AudioCodecType::MP3:
      return std::make_shared<Mp3AudioCodecParameters>();
    case AudioCodecType::OPUS:
      return std::make_shared<OpusAudioCodecParameters>();
    case AudioCodecType::CompressedPCM:
      return std::make_shared<CompressedPcmAudioCodecParameters>();
    case AudioCodecType::G726:
      return std::make_shared<G726AudioCodecParameters>();
    default:
      return nullptr;
  }
}

bool AudioFormat::IsValidAudioFormat() const {
  return IsValidAudioType(m_codecType) && m_sampleFreq != 0 && m_channels != 0;
}

bool AudioFormat::operator==(const AudioFormat& other) const {
  if (m_codecType != other.m_codecType || m_sampleFreq != other.m_sampleFreq || m_channels != other.m_channels) {
    return false;
  }
  // Past this line both records exist, so the dereference below is valid; a format with a record
  // never equals one without.
  if (!m_params || !other.m_params) return !m_params && !other.m_params;
  return m_params->IsEqualTo(*other.m_params);
}

void AudioFormat::GetToJson(JSON::Value& out) const {
  out[L"CodecType"] = AudioCodecTypeToName(m_codecType);
  out[L"SampleFreq"] = m_sampleFreq;
  out[L"NumChans"] = m_channels;
  if (m_params) {
    JSON::Value& pars = out[L"CodecPars"];
    pars = JSON::Literal_Null;  // stays null when the record writes nothing
    m_params->GetToJson(pars);
  }
}

bool AudioFormat::SetFromJson(const JSON::Value& in) {
  // Anything but an object resets the format to Undefined, 0 and 0 and still returns true, so the
  // result does not say that the format is usable; IsValidAudioFormat does.
  const bool isObject = in.Type() == JSON::Type_Object;
  m_codecType = AudioCodecNameToType(isObject ? in.TryGet<std::wstring>(L"CodecType", L"Undefined") : L"Undefined");
  m_sampleFreq = isObject ? in.TryGet<std::uint32_t>(L"SampleFreq", 0u) : 0u;
  m_channels = isObject ? in.TryGet<std::uint32_t>(L"NumChans", 0u) : 0u;
  // Dropped before the early returns, so parameters of the previous codec cannot survive under the
  // new type.
  m_params.reset();
  const JSON::Value* pars = isObject ? in.Find(L"CodecPars") : nullptr;
  if (pars == nullptr) return true;
  m_params = CreateCodecParameters(m_codecType);
  if (!m_params) return true;
  // An exception from the record becomes false; the type, rate, channels and new record stay as
  // far as they were read.
  try {
    return m_params->SetFromJson(*pars);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace media
