// The label vocabulary of the RTP and stretch-buffer metrics: three label keys and the fixed
// label pairs naming a component, a measured parameter, a network or an observation period.
#pragma once

#include "core/metrics/Labels.h"

#include <string>

namespace metrics {

// Keys; every pair below copies its key from these, so they come first.
inline const std::string ParamId = "param_id";
// Shared by all component pairs. A label map holds one value per name, so two component pairs put
// into the same Labels leave only one of them.
inline const std::string CompId = "comp_id";
// Has no fixed pair below; MakeLabelDeviceId joins it with the caller's identifier.
inline const std::string DeviceId = "device_id";

// Components.
inline const LabelPair LabelCompStretchBuffer{CompId, "stretch_buffer"};
// A LabelPair is the element type of Labels, so pairs can be listed directly:
// Labels{LabelCompMixer, LabelPeriod} is a map of two labels.
inline const LabelPair LabelCompBypassStretchBuffer{CompId, "bypass_stretch_buffer"};
inline const LabelPair LabelCompAsyncChannelsStretchBuffer{CompId, "async_channels_stretch_buffer"};
inline const LabelPair LabelCompSyncChannelsStretchBuffer{CompId, "sync_channels_stretch_buffer"};
inline const LabelPair LabelCompSoxrStretchBuffer{CompId, "soxr_stretch_buffer"};
// The push and pull variants differ from LabelCompSoxrStretchBuffer in value only, which is enough
// to make three separate label sets.
inline const LabelPair LabelSoxrStretchBufferOnPush{CompId, "soxr_stretch_buffer_on_push"};
inline const LabelPair LabelSoxrStretchBufferOnPull{CompId, "soxr_stretch_buffer_on_pull"};
// The values share no prefix: this one is plain "receiver", while the sender and mixer carry
// "rtp_". Match the exact text.
inline const LabelPair LabelCompReceiver{CompId, "receiver"};
inline const LabelPair LabelCompSender{CompId, "rtp_sender"};
// Labels compare as whole strings, so looking up "soxr" does not find "soxr_stretch_buffer".
inline const LabelPair LabelCompSoxr{CompId, "soxr"};
inline const LabelPair LabelCompMixer{CompId, "rtp_mixer"};

// Measured parameters.
inline const LabelPair LabelDescription{ParamId, "description"};
// The value text takes part in the label hash and comparison, so changing it makes a different
// metric for Family::Find and for whoever looks it up by the old text.
inline const LabelPair LabelPullErrors{ParamId, "pull_errors"};
inline const LabelPair LabelPushErrors{ParamId, "push_errors"};
inline const LabelPair LabelDropPackets{ParamId, "dropped_packets"};
inline const LabelPair LabelBufferSize{ParamId, "buffer_size"};
// Pairs with the key param_id tell metrics of one family apart: {param_id=buffer_push_time} and
// {param_id=buffer_pull_time} are two entries with their own values.
inline const LabelPair LabelPushTime{ParamId, "buffer_push_time"};
inline const LabelPair LabelPullTime{ParamId, "buffer_pull_time"};
inline const LabelPair LabelLastErrPullTime{ParamId, "last_pull_err_time"};
inline const LabelPair LabelLastErrPushTime{ParamId, "last_push_err_time"};
inline const LabelPair LabelLastErrDropPacketTime{ParamId, "last_drop_packet_time"};
inline const LabelPair LabelIoRatio{ParamId, "io_ratio"};
inline const LabelPair LabelResamplingTime{ParamId, "resampling_time"};
inline const LabelPair LabelConversionTime{ParamId, "conversion_time"};
inline const LabelPair LabelProcessingTotalTime{ParamId, "processing_total_time"};
inline const LabelPair LabelProcessingIdleTime{ParamId, "processing_idle_time"};
inline const LabelPair LabelPacketsProcessedCount{ParamId, "packets_count"};
inline const LabelPair LabelTotalDataAmountProcessed{ParamId, "total_data_processed"};
inline const LabelPair LabelProcessingDecoderTime{ParamId, "decoding_time"};
inline const LabelPair LabelTotalProcessedAudioLength{ParamId, "total_audio_processed_mks"};
inline const LabelPair LabelStreamErrorsCount{ParamId, "total_stream_errors"};
inline const LabelPair LabelTotalPacketDropsCount{"param", "total_packets_dropped"};
inline const LabelPair LabelEncoderProcessingTime{ParamId, "encoding_time_statistics"};
inline const LabelPair LabelSendPacketsProcessingTime{ParamId, "send_packets_time_statistics"};
// The two directions have values of their own, so both ratios fit in one family.
inline const LabelPair LabelStreamRateRatioTx{ParamId, "tx_stream_rate_ratio_ppm"};
inline const LabelPair LabelStreamRateRatioRx{ParamId, "rx_stream_rate_ratio_ppm"};

// A total kept over the whole life of its object.
inline const LabelPair LabelPeriod{"observation_period", "lifecycle"};
// The redundant networks, by index.
inline const LabelPair LabelNet[2] = {{"net", "0"}, {"net", "1"}};

// The mixer's parameters.
inline const LabelPair MixerCycleTotalTimeLabelId{ParamId, "mixer_cycle_total_time"};
inline const LabelPair MixerCycleIdleTimeLabelId{ParamId, "mixer_cycle_idle_time"};
inline const LabelPair MixerCycleRtpXchgTimeLabelId{ParamId, "mixer_cycle_rtp_exchange_time"};
inline const LabelPair MixerCycleMixingTimeLabelId{ParamId, "mixer_cycle_mixing_time"};
// This value and the next start with "cycle_", and the three counts after them with "number_of_",
// so selecting mixer parameters by the prefix "mixer_" would miss all five.
inline const LabelPair MixerCycleInBufsClearTimeLabelId{ParamId, "cycle_in_buf_clear_time"};
inline const LabelPair MixerCycleOutBufsClearTimeLabelId{ParamId, "cycle_out_buf_clear_time"};
inline const LabelPair MixerThreadsCountLabelId{ParamId, "number_of_mixer_threads"};
inline const LabelPair MixerChannelsCountLabelId{ParamId, "number_of_mixer_channels"};
inline const LabelPair MixerConnectionsCountLabelId{ParamId, "number_of_mixer_connections"};
inline const LabelPair MixerCycleBurstCountLabelId{ParamId, "mixer_cycle_burst_count"};
inline const LabelPair MixerNumBurstThreadsLabelId{ParamId, "mixer_num_burst_threads"};
inline const LabelPair MixerSyncErrorsLabelId{ParamId, "mixer_sync_errors"};
inline const LabelPair MixerInterEcErrorsLabelId{ParamId, "mixer_inter_ec_errors"};
inline const LabelPair MixerUpdateConnTimeLabelId{ParamId, "mixer_update_connections_time"};
// Holds the single label comp_id=rtp_mixer, copied from LabelCompMixer, which must therefore be
// defined above. When these are a family's constant labels, its metrics must not carry comp_id
// themselves, or AddMetric throws. Given to Registry::Collect, the map selects the families that
// have this pair among their constant labels.
inline const Labels MixerLabels{LabelCompMixer};

// The device label: "device_id" and the identifier in UTF-8, neither checked nor trimmed.
LabelPair MakeLabelDeviceId(const std::wstring& deviceId);

}  // namespace metrics
