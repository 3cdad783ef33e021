/*
 * Holds the one table that links buffer kinds and their texts, used in both directions, and the
 * unit conversions for statistics and parameters. Rates of 1000 Hz and above are counted in whole
 * kilohertz throughout.
 */
#include "audioproc/StretchBuffer.h"

#include "dsp/SampleAccess.h"

namespace Media {

namespace {

using Network::StretchBufferType;

const cmn::EnumConvert<StretchBufferType>& TypeTable() {
  // Built on first use, so a lookup made during another file's static initialisation still finds a
  // complete table.
  static const cmn::EnumConvert<StretchBufferType> table({{StretchBufferType::DD, L"DD"},
                                                          {StretchBufferType::Soxr, L"Soxr"},
                                                          {StretchBufferType::Bypass, L"Bypass"},
                                                          {StretchBufferType::Channels, L"Channels"}});
  return table;
}

}  // namespace

const cmn::EnumConvert<StretchBufferType>& STRETCH_BUFFER_TYPE_TO_STR_CONVERTER = TypeTable();

bool ISyncStretchBuffer::CollectStatistics(std::wostringstream&) { return false; }

const std::wstring& StretchBufferTypeToStr(StretchBufferType type) { return TypeTable().ToStr(type); }

StretchBufferType StrToStretchBufferType(const std::wstring& text) {
  return TypeTable().ToType(text, StretchBufferType::Channels);
}

double FramesToStatMs(double frames, std::uint32_t rate) {
  if (rate >= 1000) return frames / static_cast<double>(rate / 1000);
  return rate == 0 ? 0.0 : frames * 1000.0 / static_cast<double>(rate);
}

StretchBufParams::StretchBufParams(const StretchBufParamsMs& ms, std::uint32_t sampleRate) {
  // At 16000 Hz k is 16 and 5 ms become 80 samples. Below 1000 Hz k is 0, and so is every duration
  // converted here.
  const std::uint32_t k = sampleRate / 1000;
  const float kf = static_cast<float>(k);
  p1 = ms.p1 * k;
  p2 = ms.p2 * k;
  p4 = ms.p4 * k;
  p5 = ms.p5 * k;
  p6 = ms.p6 * k;
  p7 = ms.p7 * k;
  p8 = ms.p8 * k;
  // The fractional durations are cut, not rounded: 0.5 ms at k = 11 is 5.5 and becomes 5.
  p9 = static_cast<std::uint64_t>(ms.p9 * kf);
  p10 = static_cast<std::uint64_t>(ms.p10 * kf);
  p11 = dsp::DbToValue(ms.p11Db);
  p12 = dsp::DbToValue(ms.p12Db);
  p13 = ms.p13;
}

}  // namespace Media
