/*
 * Rejects a zero sample rate first, then a zero packet length, so one call reports one error.
 */
#include "media/devicelink/RtpManagerInfo.h"

namespace Network {

ErrInfo RtpManagerInfo::IsValid() const {
  ErrInfo err = ERR_INFO();
  if (SampleFreq == 0) return err.StrError("SampleFreq con not be 0");
  if (PacketSmplSize == 0) return err.StrError("PacketSmplSize rate con not be 0");
  return err;
}

}  // namespace Network
