// What RTP channels, senders, receivers and renderers share for the periodic statistics text.
#pragma once

#include <sstream>

namespace Network {

class IRtpAudioStatsSource {
 public:
  virtual ~IRtpAudioStatsSource() = default;
  // Appends the statistics text; true when the text reports errors.
  virtual bool CollectStatistics(std::wostringstream& out) = 0;
};

}  // namespace Network
