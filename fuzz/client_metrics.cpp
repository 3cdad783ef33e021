// Fuzz target of reading a device's metrics snapshot: the input is one JSON text, an array of
// metric families as a peer sends them; whatever reads is handed to the client metrics parser
// for device "dev", whose every getter must answer without fault. A length figure is its
// counter divided by 1000, so its size never exceeds the counter's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "base/json/JsonValue.h"
#include "core/metrics/ClientMetricsParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  if (value.Type() != JSON::Type_Array) return 0;
  std::vector<metrics::MetricFamily> families(value.ArraySize());
  for (std::size_t i = 0; i < families.size(); ++i) families[i].SetFromJson(value[i]);

  const metrics::ClientMetricsParser parser(L"dev", families);
  for (std::size_t net = 0; net < 3; ++net) {
    parser.GetRecvPacketsCount(net);
    parser.GetRecvProcessingTime(net);
    parser.GetRecvProcessingIdleTime(net);
    parser.GetRecvTotalDataAmountProcessed(net);
  }
  parser.GetSentPacketsCount();
  parser.GetRecvDroppedPacketsCount();
  parser.GetRecvStreamErrorsCount();
  parser.GetRecvBufferSizeLength();
  parser.GetRecvDecodingTimeAvg();
  parser.GetSentEncodingTime();
  parser.GetSentPacketsProcessingTimeAvg();
  parser.GetSentProcessingTime();
  parser.GetSentProcessingIdleTime();
  parser.GetSentTotalDataAmountProcessed();
  for (auto length : {parser.GetRecvTotalDataLengthProcessed(), parser.GetSentTotalDataLengthProcessed()})
    if (length) FUZZ_CHECK(*length >= -9223372036854775 && *length <= 9223372036854775);
  parser.GetLastPullErrorTime();
  parser.GetLastPushErrorTime();
  parser.GetLastDropPacketTime();
  return 0;
}
