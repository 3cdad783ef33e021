/*
 * Builds the row of processors that turns one audio format into another: decoder, channel mixer,
 * resampler, encoder and sample converter, each present only when the formats call for it. The
 * variable current carries the sample type from stage to stage, as each stage is asked for a type
 * and answers with the one it will deliver. Stages are collected first and then linked, each
 * reading from the one before. Video is not converted: its source is handed back when the formats
 * agree.
 */
#include "media/ProcessingChain.h"

#include <vector>

#include "media/codecs/AudioStreamCodecs.h"

namespace media {

namespace {

// True when exactly one of the two tests holds, so a type that is neither PCM nor compressed is
// refused.
bool IsPcmOrCompressed(AudioCodecType type) { return IsPcmAudioType(type) != IsCompressedAudioType(type); }

}  // namespace

// An empty optional means the conversion cannot be done. When no stage is needed the result is the
// source itself, which is not tested for null.
std::optional<std::shared_ptr<IMediaSource>> CreateAudioProcessingChain(std::shared_ptr<AudioFormat const> from,
                                                                        std::shared_ptr<AudioFormat const> to,
                                                                        MediaStreamID id,
                                                                        std::shared_ptr<IMediaSource> source) {
  if (!from || !to) return std::nullopt;
  const AudioCodecType s = from->GetCodecType(), t = to->GetCodecType();
  if (!IsPcmOrCompressed(s) || !IsPcmOrCompressed(t)) return std::nullopt;
  const std::uint32_t rs = from->GetSampleFrequency(), rt = to->GetSampleFrequency();
  const std::uint32_t cs = from->GetNumberOfChannels(), ct = to->GetNumberOfChannels();
  const bool tCompressed = IsCompressedAudioType(t);
  // Made in chain order; connected only once every check has passed.
  std::vector<std::shared_ptr<IMediaProcessor>> chain;

  AudioCodecType current = s;
  if (IsCompressedAudioType(s)) {
    auto decoder = CreateAudioStreamDecoder(s);
    if (!decoder) return std::nullopt;
    decoder->SelectStreamToProcess(id, MediaType::Audio);
    // Doubles are asked for when resampling or encoding follows or the target is double.
    // Otherwise, with equal channel counts, the target type is asked for directly, which spares
    // the converter at the end if the decoder agrees; a pending mix gets 32-bit float.
    const AudioCodecType ask = t == AudioCodecType::PCM64Float || tCompressed || rs != rt ? AudioCodecType::PCM64Float
                               : cs == ct                                                 ? t
                                                                                          : AudioCodecType::PCM32Float;
    current = decoder->SuggestAudioFormat(ask, id);
    if (current == AudioCodecType::Undefined) return std::nullopt;
    chain.push_back(std::move(decoder));
  }
  const AudioCodecType afterDecoder = current;

  // Reducing channels comes before resampling and adding them comes after, so the resampler
  // handles the smaller count: 6 to 2 and 2 to 6 both resample 2 channels.
  if (cs > ct) {
    auto mixer = CreateAudioStreamChannelMixer(ChannelMixerType::Default);
    if (!mixer) return std::nullopt;
    mixer->SelectStreamToProcess(id, MediaType::Audio);
    const AudioCodecType ask = rs != rt                 ? AudioCodecType::PCM64Float
                               : IsPcmFloatAudioType(t) ? t
                                                        : SelectPcmFloatCodecType(current);
    current = mixer->SuggestAudioFormat(ask, id);
    mixer->SetupChannelMixing(cs, ct, rs);
    chain.push_back(std::move(mixer));
  }
  if (rs != rt) {
    auto resampler = CreateAudioStreamResampler();
    if (!resampler) return std::nullopt;
    resampler->SelectStreamToProcess(id, MediaType::Audio);
    current = resampler->SuggestAudioFormat(AudioCodecType::PCM64Float, id);
    // After a down-mix the stream already has ct channels; otherwise it still has cs.
    resampler->SetupResampling(cs > ct ? ct : cs, rs, rt);
    chain.push_back(std::move(resampler));
  }
  const AudioCodecType afterResampling = current;

  if (cs < ct) {
    auto mixer = CreateAudioStreamChannelMixer(ChannelMixerType::Default);
    if (!mixer) return std::nullopt;
    mixer->SelectStreamToProcess(id, MediaType::Audio);
    current = mixer->SuggestAudioFormat(SelectPcmFloatCodecType(current), id);
    // The rate is rt here, since any resampling is already done; the down-mix above runs at rs.
    mixer->SetupChannelMixing(cs, ct, rt);
    chain.push_back(std::move(mixer));
  }
  if (tCompressed) {
    // Not selected: the encoder follows the stream of its first buffer.
    auto encoder = CreateAudioStreamEncoder(t);
    // No converter sits in front of the encoder, so it must accept exactly the type that arrives;
    // its setup is tried only after that.
    if (!encoder || encoder->SuggestAudioFormat(current, id) != current || !encoder->SetupAudioEncoder(to))
      return std::nullopt;
    chain.push_back(std::move(encoder));
  }
  // Stage answers not tested on the spot are caught here, before the source is connected to
  // anything.
  if (!IsPcmAudioType(afterDecoder) || !IsPcmAudioType(afterResampling) || !IsPcmAudioType(current))
    return std::nullopt;

  std::shared_ptr<IMediaSource> last = std::move(source);
  for (auto& processor : chain) {
    processor->ConnectMediaSource(last);
    last = std::move(processor);
  }
  // A PCM32Float source with a PCM64Float target of equal rate and channels has an empty chain up
  // to here, and this converter is its only stage.
  if (!tCompressed && current != t) {
    auto convert = CreateCopyConvertMediaProcessor();
    if (!convert) return std::nullopt;
    convert->SelectStreamToProcess(id, MediaType::Audio);
    convert->SuggestAudioFormat(t, id);
    convert->ConnectMediaSource(last);
    last = std::move(convert);
  }
  return last;
}

std::optional<std::shared_ptr<IMediaSource>> CreateVideoProcessingChain(std::shared_ptr<VideoFormat const> from,
                                                                        std::shared_ptr<VideoFormat const> to,
                                                                        MediaStreamID id,
                                                                        std::shared_ptr<IMediaSource> source) {
  // Codec type and frame rate are the only properties compared; other differences between the
  // formats pass.
  if (!from || !to || id.IsCleared() || from->GetCodecType() != to->GetCodecType() ||
      !(from->GetFrameRate() == to->GetFrameRate()))
    return std::nullopt;
  return source;
}

}  // namespace media
