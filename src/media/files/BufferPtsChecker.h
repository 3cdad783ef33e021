// A diagnostic that successive media buffers never go back in time: each pair out of order
// writes one line to the debug log. It never changes or drops a buffer.
#pragma once

#include <memory>
#include <string>

#include "media/MediaBuffer.h"

class IDebugLog;

namespace media {

class BufferPtsChecker {
 public:
  // A null text is a usage error (std::logic_error).
  BufferPtsChecker(const char* ownerName, const char* objectName);
  BufferPtsChecker(const wchar_t* ownerName, const wchar_t* objectName);
  BufferPtsChecker(std::string ownerName, std::string objectName);
  BufferPtsChecker(const std::wstring& ownerName, const std::wstring& objectName);
  virtual ~BufferPtsChecker() = default;

  // True when the pair is in order. Pairs of one kind must strictly increase; audio against
  // video may be equal. A timestamp that is not a number is out of order.
  bool CheckThatPts1LessThanPts2(const AudioBuffer& first, const AudioBuffer& second);
  bool CheckThatPts1LessThanPts2(const VideoBuffer& first, const VideoBuffer& second);
  bool CheckThatPts1LessThanPts2(const VideoBuffer& first, const AudioBuffer& second);
  bool CheckThatPts1LessThanPts2(const AudioBuffer& first, const VideoBuffer& second);
  bool CheckThatPts1LessThanPts2(const MediaBuffer& first, const MediaBuffer& second);

 private:
  bool _Check(double first, double second, bool strict, const char* firstName, const char* secondName, bool sameBuffer);

  std::string m_ownerName;
  std::string m_objectName;
  std::shared_ptr<IDebugLog> m_log;
};

}  // namespace media
