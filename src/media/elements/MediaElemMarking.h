// The marking of a media element: the cue points of its source file (roll-in and roll-out, the
// fades at both ends, three intro marks, the outro, when this and the next element start) with
// the arithmetic that keeps them consistent when one moves, and its gains (a common gain, the
// least gain the fades reach, an optional rubber gain list) applied to decoded float audio. It
// lives in the element's JSON object and in the media database as sample counts at its rate.
// Times are seconds; the in-side marks count from the source start, the out-side ones from its
// end. Not synchronised.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "base/json/JsonValue.h"
#include "media/LibraryInitTerm.h"
#include "media/elements/RubberGainList.h"

namespace media {

class AudioBuffer;
class MediaBuffer;
class IDbMediaElemLoader;

enum MediaElemMarkingId : std::uint32_t {
  MarkRollIn = 0,
  MarkRollOut = 1,  // from the end
  MarkFadeIn = 2,
  MarkFadeOut = 3,  // from the end
  MarkIntro1 = 4,
  MarkIntro2 = 5,
  MarkIntro3 = 6,
  MarkOutro = 7,  // from the end
  MarkStartThis = 8,
  MarkStartNext = 9,  // from the end
};

inline constexpr std::uint32_t kMarkCount = 10;
using MarksArray = double[kMarkCount];

class IMediaElemMarking {
 public:
  virtual ~IMediaElemMarking() = default;

  virtual void ResetMarking() = 0;
  virtual std::uint32_t GetFreq() const = 0;
  virtual double GetSourceDuration() const = 0;
  // Source duration less roll-in and roll-out; 0 when that is negative or not a number.
  virtual double GetDuration() const = 0;
  virtual double GetRollIn() const = 0;
  virtual double GetRollOut() const = 0;
  virtual double GetFadeIn() const = 0;
  virtual double GetFadeOut() const = 0;
  virtual double GetStartThis() const = 0;
  virtual double GetStartNext() const = 0;
  virtual double GetOutro() const = 0;
  virtual FadeType GetFadeInType() const = 0;
  virtual FadeType GetFadeOutType() const = 0;
  virtual double GetCommonGain() const = 0;
  virtual double GetCommonGainDB() const = 0;
  virtual double GetFadesLeastGain() const = 0;
  virtual double GetFadesLeastGainDB() const = 0;
  virtual std::shared_ptr<RubberGainList> GetRubberGainList() const = 0;
  virtual void SetFreq(std::uint32_t freq) = 0;
  virtual void SetSourceDuration(double seconds) = 0;
  virtual void SetRollIn(double seconds) = 0;
  virtual void SetRollOut(double seconds) = 0;
  virtual void SetFadeIn(double seconds) = 0;
  virtual void SetFadeOut(double seconds) = 0;
  virtual void SetStartThis(double seconds) = 0;
  virtual void SetStartNext(double seconds) = 0;
  virtual void SetFadeInType(FadeType type) = 0;
  virtual void SetFadeOutType(FadeType type) = 0;
  virtual void SetCommonGain(double gain) = 0;
  virtual void SetCommonGainDB(double dB) = 0;
  virtual void SetFadesLeastGain(double gain) = 0;
  virtual void SetFadesLeastGainDB(double dB) = 0;
  // Shares the list.
  virtual void SetRubberGainList(std::shared_ptr<RubberGainList> list) = 0;
  // The common gain, both fades and the gain list on a float PCM buffer, in place; other buffers
  // are left alone.
  virtual void ApplyFadesRubberGain(const MediaBuffer& buffer) const = 0;
  virtual void ApplyFadesRubberGain(AudioBuffer& buffer) const = 0;
  // Adds "Freq", "SmplRealSize", "GAIN_LIST" and the marks in "FONO_INFO" to an element's object.
  virtual void GetToJson(JSON::Value& value) const = 0;
  // Resets and reads; false for a "FONO_INFO" that is not an object, no "Freq", or a gain list
  // that cannot be read. Never throws.
  virtual bool SetFromJson(const JSON::Value& value) = 0;
  virtual void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) = 0;
  // Ids outside 0-9 do nothing and read 0.
  virtual void SetMarkDuration(std::uint32_t id, double duration) = 0;
  virtual double GetMarkDuration(std::uint32_t id) = 0;
  virtual void SetMarkFromStart(std::uint32_t id, double position) = 0;
  virtual void SetMarkFromRollIn(std::uint32_t id, double position) = 0;
  virtual double GetMarkFromStart(std::uint32_t id) = 0;
  virtual double GetMarkFromRollIn(std::uint32_t id) = 0;
  virtual IMediaElemMarking* Clone() const = 0;
};

using MediaElemMarkingPtr = std::shared_ptr<IMediaElemMarking>;

class MediaElemMarking : public IMediaElemMarking, private impl::LibraryInitTerm {
 public:
  MediaElemMarking() = default;
  // The gain list is copied, not shared.
  MediaElemMarking(const MediaElemMarking& other);
  MediaElemMarking& operator=(const MediaElemMarking&) = delete;

  void ResetMarking() override;
  std::uint32_t GetFreq() const override { return m_freq; }
  double GetSourceDuration() const override { return m_sourceDuration; }
  double GetDuration() const override;
  double GetRollIn() const override { return m_rollIn; }
  double GetRollOut() const override { return m_rollOut; }
  double GetFadeIn() const override { return m_fadeIn; }
  double GetFadeOut() const override { return m_fadeOut; }
  double GetStartThis() const override { return m_startThis; }
  double GetStartNext() const override { return m_startNext; }
  double GetOutro() const override { return m_outro; }
  FadeType GetFadeInType() const override { return m_fadeInType; }
  FadeType GetFadeOutType() const override { return m_fadeOutType; }
  double GetCommonGain() const override { return m_commonGain; }
  double GetCommonGainDB() const override;
  double GetFadesLeastGain() const override { return m_fadesLeastGain; }
  double GetFadesLeastGainDB() const override;
  std::shared_ptr<RubberGainList> GetRubberGainList() const override { return m_gainList; }
  void SetFreq(std::uint32_t freq) override { m_freq = freq; }
  void SetSourceDuration(double seconds) override { m_sourceDuration = seconds; }
  void SetRollIn(double seconds) override { m_rollIn = seconds; }
  void SetRollOut(double seconds) override { m_rollOut = seconds; }
  void SetFadeIn(double seconds) override { m_fadeIn = seconds; }
  void SetFadeOut(double seconds) override { m_fadeOut = seconds; }
  void SetStartThis(double seconds) override { m_startThis = seconds; }
  void SetStartNext(double seconds) override { m_startNext = seconds; }
  void SetFadeInType(FadeType type) override { m_fadeInType = type; }
  void SetFadeOutType(FadeType type) override { m_fadeOutType = type; }
  void SetCommonGain(double gain) override;
  void SetCommonGainDB(double dB) override;
  void SetFadesLeastGain(double gain) override;
  void SetFadesLeastGainDB(double dB) override;
  void SetRubberGainList(std::shared_ptr<RubberGainList> list) override { m_gainList = std::move(list); }
  void ApplyFadesRubberGain(const MediaBuffer& buffer) const override;
  void ApplyFadesRubberGain(AudioBuffer& buffer) const override;
  void GetToJson(JSON::Value& value) const override;
  bool SetFromJson(const JSON::Value& value) override;
  void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) override;
  void SetMarkDuration(std::uint32_t id, double duration) override;
  double GetMarkDuration(std::uint32_t id) override;
  void SetMarkFromStart(std::uint32_t id, double position) override;
  void SetMarkFromRollIn(std::uint32_t id, double position) override;
  double GetMarkFromStart(std::uint32_t id) override;
  double GetMarkFromRollIn(std::uint32_t id) override;
  IMediaElemMarking* Clone() const override { return new MediaElemMarking(*this); }

  // Clamps an array to the source duration (nothing while it is 0).
  void CheckMarks(MarksArray& marks) { _ClampMarks(marks); }
  // Normalises the fields: array, clamp (twice with check), store.
  void CheckMarks(bool check);
  void SetMarksArr(MarksArray& marks, bool check);
  void GetMarksArr(MarksArray& marks, bool check);
  void GetMarksDurationArr(MarksArray& durations);
  // Moves one mark and the marks that sit on it, then clamps and stores.
  void SetMark(std::uint32_t id, double value, bool check);
  double GetMark(std::uint32_t id, bool check);

  double GetIntro(int which) const { return which == 1 ? m_intro1 : which == 2 ? m_intro2 : m_intro3; }
  double GetLoudness() const { return m_loudness; }
  double GetMaxLevel() const { return m_maxLevel; }
  bool GetMaxLevelOk() const { return m_maxLevelOk; }

 private:
  void _ClampMarks(MarksArray& marks) const;
  void _BuildMarks(MarksArray& marks) const;
  void _StoreMarks(const MarksArray& marks);
  void _Normalise();

  std::uint32_t m_freq = 0;
  double m_sourceDuration = 0;
  double m_rollIn = 0;
  double m_rollOut = 0;
  double m_fadeIn = 0;
  double m_fadeOut = 0;
  double m_startThis = 0;
  double m_startNext = 0;
  double m_intro1 = 0;
  double m_intro2 = 0;
  double m_intro3 = 0;
  double m_outro = 0;
  double m_loudness = 0;
  double m_maxLevel = 0;
  bool m_maxLevelOk = false;
  double m_commonGain = 1.0;
  double m_fadesLeastGain = 1.0;
  // The decibels a gain was last set from, so that a marking read writes the same text back.
  std::optional<double> m_commonGainDb;
  std::optional<double> m_fadesLeastGainDb;
  FadeType m_fadeInType = FadeType::None;
  FadeType m_fadeOutType = FadeType::None;
  std::shared_ptr<RubberGainList> m_gainList;
};

MediaElemMarkingPtr CreateMediaElemMarkingObject();
// Empty when the read fails.
MediaElemMarkingPtr CreateMediaElemMarkingObject(const JSON::Value& value);

}  // namespace media
