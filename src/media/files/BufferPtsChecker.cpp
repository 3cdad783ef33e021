/*
 * Compares the start times of two successive buffers and logs a pair that is out of order. The
 * public overloads read each buffer's position in seconds, choose how strict the test is and pass
 * both to _Check, which makes the decision and writes the record. The overload for MediaBuffer
 * first picks which parts of the two buffers can be compared. State is limited to the two names
 * and the log, so each call stands alone and the caller supplies the previous buffer.
 */
#include "media/files/BufferPtsChecker.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace media {

namespace {

constexpr double kEqualWithin = 1e-9;

// Building a std::string from a null pointer is undefined behaviour, so null is turned into an
// exception before the delegated constructor runs.
std::string Checked(const char* text) {
  if (text == nullptr) throw std::logic_error("BufferPtsChecker: null name");
  return text;
}

std::string Utf8(const wchar_t* text) {
  if (text == nullptr) throw std::logic_error("BufferPtsChecker: null name");
  return text::UTF16_UTF8(text);
}

}  // namespace

BufferPtsChecker::BufferPtsChecker(const char* ownerName, const char* objectName)
    : BufferPtsChecker(Checked(ownerName), Checked(objectName)) {}

BufferPtsChecker::BufferPtsChecker(const wchar_t* ownerName, const wchar_t* objectName)
    : BufferPtsChecker(Utf8(ownerName), Utf8(objectName)) {}

BufferPtsChecker::BufferPtsChecker(std::string ownerName, std::string objectName)
    : m_ownerName(std::move(ownerName)), m_objectName(std::move(objectName)), m_log(Environment()->DebugLog()) {}

BufferPtsChecker::BufferPtsChecker(const std::wstring& ownerName, const std::wstring& objectName)
    : BufferPtsChecker(text::UTF16_UTF8(ownerName), text::UTF16_UTF8(objectName)) {}

bool BufferPtsChecker::_Check(double first, double second, bool strict, const char* firstName, const char* secondName,
                              bool sameBuffer) {
  // Positions of different rates reach seconds through different roundings (3 frames of 1/10 s
  // against 300 samples at 1000 Hz), so a nanosecond either way counts as equal. Written so that
  // a NaN on either side fails the test.
  const double gap = second - first;
  // Two positions of 1.0 give a gap of 0, which fails the strict test and passes the other one. A
  // gap of -0.02 fails both.
  if (strict ? gap > kEqualWithin : gap >= -kEqualWithin) return true;
  const char* format = "PTS checker: %s: Non-monotonic successive PTS detected: %s.PTS1=%.6f, %s.PTS2=%.6f; %s%s";
  const char* same = sameBuffer ? "same buffer; " : "";
  // The first call only measures the text, the second writes it into a buffer with one more place
  // for the terminator, which the record leaves out. A negative length means a formatting error:
  // nothing is logged, but the pair is still reported as out of order.
  const int length = std::snprintf(nullptr, 0, format, m_ownerName.c_str(), firstName, first, secondName, second, same,
                                   m_objectName.c_str());
  if (length > 0 && m_log) {
    std::vector<char> line(static_cast<std::size_t>(length) + 1);
    std::snprintf(line.data(), line.size(), format, m_ownerName.c_str(), firstName, first, secondName, second, same,
                  m_objectName.c_str());
    m_log->LogRecord(std::string_view(line.data(), static_cast<std::size_t>(length)));
  }
  return false;
}

bool BufferPtsChecker::CheckThatPts1LessThanPts2(const AudioBuffer& first, const AudioBuffer& second) {
  return _Check(first.GetAudioPositionSeconds(), second.GetAudioPositionSeconds(), true, "audio", "audio",
                &first == &second);
}

bool BufferPtsChecker::CheckThatPts1LessThanPts2(const VideoBuffer& first, const VideoBuffer& second) {
  return _Check(first.GetVideoPositionSeconds(), second.GetVideoPositionSeconds(), true, "video", "video",
                &first == &second);
}

bool BufferPtsChecker::CheckThatPts1LessThanPts2(const VideoBuffer& first, const AudioBuffer& second) {
  return _Check(first.GetVideoPositionSeconds(), second.GetAudioPositionSeconds(), false, "video", "audio", false);
}

bool BufferPtsChecker::CheckThatPts1LessThanPts2(const AudioBuffer& first, const VideoBuffer& second) {
  return _Check(first.GetAudioPositionSeconds(), second.GetVideoPositionSeconds(), false, "audio", "video", false);
}

// Like is compared with like where possible: audio with audio first, then video with video, and
// mixed kinds only when nothing else is left. If the first buffer holds both kinds and the second
// only video, the two videos are compared strictly. A side with neither kind counts as in order.
bool BufferPtsChecker::CheckThatPts1LessThanPts2(const MediaBuffer& first, const MediaBuffer& second) {
  if (first.audio) {
    if (second.audio) return CheckThatPts1LessThanPts2(*first.audio, *second.audio);
    if (!first.video) return second.video ? CheckThatPts1LessThanPts2(*first.audio, *second.video) : true;
    return second.video ? CheckThatPts1LessThanPts2(*first.video, *second.video) : true;
  }
  if (!first.video) return true;
  if (second.video) return CheckThatPts1LessThanPts2(*first.video, *second.video);
  if (second.audio) return CheckThatPts1LessThanPts2(*first.video, *second.audio);
  return true;
}

}  // namespace media
