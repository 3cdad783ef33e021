/*
 * Builds the device label, whose value is known only at run time.
 */
#include "core/metrics/MetricNames.h"

#include "base/utfconv.h"

namespace metrics {

LabelPair MakeLabelDeviceId(const std::wstring& deviceId) { return LabelPair(DeviceId, text::UTF16_UTF8(deviceId)); }

}  // namespace metrics
