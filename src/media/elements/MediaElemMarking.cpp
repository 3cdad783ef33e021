/*
 * Keeps the cue points of one media element consistent. The fields hold lengths relative to
 * roll-in or roll-out, while the marks array holds positions counted from the source start or, for
 * the out-side marks, from its end. An edit goes through one path: _BuildMarks turns fields into
 * positions, SetMark moves one with those resting on it, _ClampMarks fits them to the source
 * duration, and _StoreMarks turns them back into lengths. Reads that ask for a check also rewrite
 * the fields this way. The plain setters store their value unclamped until such a pass runs.
 */
#include "media/elements/MediaElemMarking.h"

#include <algorithm>
#include <cmath>

#include "dsp/SampleAccess.h"

namespace media {

namespace {

// These entries are distances from the source end, so the from-start methods mirror them as
// duration minus entry.
bool EndAnchored(std::uint32_t id) {
  return id == MarkRollOut || id == MarkFadeOut || id == MarkOutro || id == MarkStartNext;
}

// Moves `entry` to `value` when it sat on `old`.
void Drag(double& entry, double old, double value) {
  // Exact comparison is enough: a mark of zero length is built as the very same double as the mark
  // it rests on.
  if (entry == old) entry = value;
}

// Also when the move from `old` to `value` crosses it.
void DragOrCross(double& entry, double old, double value) {
  // With old 2 and value 5 an entry at 3 is passed and goes to 5; with value 2.5 it stays at 3.
  if (entry == old || (old < entry && value > entry) || (old > entry && value < entry)) entry = value;
}

}  // namespace

// Members are listed by hand, so a new field must be added here too, or clones get its default
// instead of the copied value.
MediaElemMarking::MediaElemMarking(const MediaElemMarking& other)
    : IMediaElemMarking(other),
      impl::LibraryInitTerm(other),
      m_freq(other.m_freq),
      m_sourceDuration(other.m_sourceDuration),
      m_rollIn(other.m_rollIn),
      m_rollOut(other.m_rollOut),
      m_fadeIn(other.m_fadeIn),
      m_fadeOut(other.m_fadeOut),
      m_startThis(other.m_startThis),
      m_startNext(other.m_startNext),
      m_intro1(other.m_intro1),
      m_intro2(other.m_intro2),
      m_intro3(other.m_intro3),
      m_outro(other.m_outro),
      m_loudness(other.m_loudness),
      m_maxLevel(other.m_maxLevel),
      m_maxLevelOk(other.m_maxLevelOk),
      m_commonGain(other.m_commonGain),
      m_fadesLeastGain(other.m_fadesLeastGain),
      m_commonGainDb(other.m_commonGainDb),
      m_fadesLeastGainDb(other.m_fadesLeastGainDb),
      m_fadeInType(other.m_fadeInType),
      m_fadeOutType(other.m_fadeOutType),
      m_gainList(other.m_gainList ? std::shared_ptr<RubberGainList>(other.m_gainList->Clone()) : nullptr) {}

void MediaElemMarking::ResetMarking() {
  m_freq = 0;
  m_sourceDuration = m_rollIn = m_rollOut = m_fadeIn = m_fadeOut = m_startThis = m_startNext = 0;
  m_intro1 = m_intro2 = m_intro3 = m_outro = m_loudness = m_maxLevel = 0;
  m_maxLevelOk = false;
  m_commonGain = m_fadesLeastGain = 1.0;
  m_commonGainDb.reset();
  m_fadesLeastGainDb.reset();
  m_fadeInType = m_fadeOutType = FadeType::None;
  m_gainList.reset();
}

double MediaElemMarking::GetDuration() const {
  const double duration = m_sourceDuration - m_rollIn - m_rollOut;
  return duration > 0 ? duration : 0;
}

double MediaElemMarking::GetCommonGainDB() const {
  return m_commonGainDb ? *m_commonGainDb : dsp::ValueToDb(m_commonGain);
}
double MediaElemMarking::GetFadesLeastGainDB() const {
  return m_fadesLeastGainDb ? *m_fadesLeastGainDb : dsp::ValueToDb(m_fadesLeastGain);
}
void MediaElemMarking::SetCommonGain(double gain) {
  m_commonGain = gain;
  // GetCommonGainDB prefers the remembered decibels, so leaving them would hide the new gain.
  m_commonGainDb.reset();
}
void MediaElemMarking::SetCommonGainDB(double dB) {
  m_commonGain = dsp::DbToValue(dB);
  m_commonGainDb = dB;
}
void MediaElemMarking::SetFadesLeastGain(double gain) {
  m_fadesLeastGain = gain;
  m_fadesLeastGainDb.reset();
}
void MediaElemMarking::SetFadesLeastGainDB(double dB) {
  m_fadesLeastGain = dsp::DbToValue(dB);
  m_fadesLeastGainDb = dB;
}

// ---- the marks array ------------------------------------------------------------------------

void MediaElemMarking::_BuildMarks(MarksArray& a) const {
  // With roll-in 2 and fade-in 3 the fade-in entry is 5. The max calls keep a negative length from
  // placing a mark before the one it is measured from.
  a[MarkRollIn] = std::max(m_rollIn, 0.0);
  a[MarkRollOut] = std::max(m_rollOut, 0.0);
  a[MarkFadeIn] = std::max(m_rollIn + m_fadeIn, m_rollIn);
  a[MarkFadeOut] = std::max(m_rollOut + m_fadeOut, m_rollOut);
  a[MarkIntro1] = std::max(m_rollIn + m_intro1, m_rollIn);
  a[MarkIntro2] = std::max(m_rollIn + m_intro1 + m_intro2, m_rollIn + m_intro1);
  a[MarkIntro3] = std::max(m_rollIn + m_intro1 + m_intro2 + m_intro3, m_rollIn + m_intro1 + m_intro2);
  a[MarkOutro] = std::max(m_rollOut + m_outro, m_rollOut);
  // The two start marks keep their sign, so an element may start before its roll-in or after its
  // roll-out point.
  a[MarkStartThis] = m_rollIn + m_startThis;
  a[MarkStartNext] = m_rollOut + m_startNext;
}

void MediaElemMarking::_StoreMarks(const MarksArray& a) {
  // Roll-in is stored first because the lengths below subtract the new m_rollIn, not the old one;
  // m_rollOut plays the same part further down.
  m_rollIn = std::max(a[MarkRollIn], 0.0);
  m_fadeIn = std::max(a[MarkFadeIn] - m_rollIn, 0.0);
  m_intro1 = std::max(a[MarkIntro1] - m_rollIn, 0.0);
  m_startThis = a[MarkStartThis] - m_rollIn;
  // Each intro is a length after the previous one: roll-in 2 with intro entries 5 and 9 stores 3
  // and 4. An entry behind its predecessor stores 0 and is rebuilt at the predecessor's position.
  m_intro2 = std::max(a[MarkIntro2] - m_rollIn - m_intro1, 0.0);
  m_intro3 = std::max(a[MarkIntro3] - m_rollIn - m_intro1 - m_intro2, 0.0);
  m_rollOut = std::max(a[MarkRollOut], 0.0);
  m_fadeOut = std::max(a[MarkFadeOut] - m_rollOut, 0.0);
  m_startNext = a[MarkStartNext] - m_rollOut;
  m_outro = std::max(a[MarkOutro] - m_rollOut, 0.0);
}

void MediaElemMarking::_ClampMarks(MarksArray& a) const {
  const double d = m_sourceDuration;
  // A duration of 0 counts as unknown; clamping to it would collapse the marks to 0.
  if (d == 0) return;
  a[0] = std::max(std::min(a[0], d), 0.0);
  // Each limit uses entries already clamped, so the order matters. For a duration of 10, roll-in 8
  // and roll-out 5, roll-in stays and roll-out drops to 2; the fade-in end can then reach at most
  // 8, and the fade-out takes what is left, so the fades cannot overlap.
  a[1] = std::max(std::min(a[1], d - a[0]), 0.0);
  a[2] = std::max(std::min(a[2], d - a[1]), a[0]);
  a[3] = std::max(std::min(a[3], d - a[2]), a[1]);
  // The outro comes before the intros because they may not run past it. Entries 8 and 9, the start
  // marks, are not limited here.
  a[7] = std::max(std::min(a[7], d - a[0]), a[1]);
  for (int k : {4, 5, 6}) a[k] = std::max(std::min(a[k], d - a[7]), a[0]);
}

void MediaElemMarking::_Normalise() {
  MarksArray a;
  _BuildMarks(a);
  _ClampMarks(a);
  _StoreMarks(a);
}

void MediaElemMarking::CheckMarks(bool check) {
  if (check) _Normalise();
  MarksArray a;
  _BuildMarks(a);
  _ClampMarks(a);
  if (check) _ClampMarks(a);
  _StoreMarks(a);
}

void MediaElemMarking::SetMarksArr(MarksArray& marks, bool check) {
  // The caller's array itself is clamped. Without the check the limits are skipped, though
  // _StoreMarks still raises negative lengths to 0.
  if (check) _ClampMarks(marks);
  _StoreMarks(marks);
}

void MediaElemMarking::GetMarksArr(MarksArray& marks, bool check) {
  if (check) _Normalise();
  _BuildMarks(marks);
}

void MediaElemMarking::GetMarksDurationArr(MarksArray& d) {
  if (m_sourceDuration != 0) _Normalise();
  d[0] = std::max(m_rollIn, 0.0);
  d[1] = std::max(m_rollOut, 0.0);
  d[2] = std::max(m_fadeIn, 0.0);
  d[3] = std::max(m_fadeOut, 0.0);
  d[4] = std::max(m_intro1, 0.0);
  // The fields hold steps but the result counts from roll-in: intro steps 3 and 4 give 7 here. A
  // step of 0 reads as 0, not as the previous intro's value.
  d[5] = m_intro2 == 0 ? 0.0 : std::max(m_intro1 + m_intro2, 0.0);
  d[6] = m_intro3 == 0 ? 0.0 : std::max(m_intro1 + m_intro2 + m_intro3, 0.0);
  d[7] = std::max(m_outro, 0.0);
  d[8] = m_startThis;
  d[9] = m_startNext;
}

void MediaElemMarking::SetMark(std::uint32_t id, double value, bool check) {
  if (id >= kMarkCount) return;
  MarksArray a;
  GetMarksArr(a, check);
  const double old = a[id];
  switch (id) {
    case MarkRollIn:
      // Entries are positions, so a fade-in ending at 8 stays there when roll-in moves from 2 to
      // 5, and its length shrinks from 6 to 3. Only marks lying exactly on roll-in travel with it.
      for (int k : {2, 4, 5, 6}) Drag(a[k], old, value);
      // _ClampMarks does not touch the start marks, so one that is crossed has to be moved here.
      DragOrCross(a[MarkStartThis], old, value);
      break;
    case MarkIntro1:
      Drag(a[MarkIntro2], old, value);
      Drag(a[MarkIntro3], old, value);
      break;
    case MarkIntro2: Drag(a[MarkIntro3], old, value); break;
    case MarkRollOut:
      Drag(a[MarkFadeOut], old, value);
      Drag(a[MarkOutro], old, value);
      DragOrCross(a[MarkStartNext], old, value);
      break;
    default: break;
  }
  a[id] = value;
  // Runs whatever check says; that flag only decides whether the old fields are normalised before
  // they are read.
  _ClampMarks(a);
  _StoreMarks(a);
}

double MediaElemMarking::GetMark(std::uint32_t id, bool check) {
  if (id >= kMarkCount) return 0;
  MarksArray a;
  GetMarksArr(a, check);
  return a[id];
}

double MediaElemMarking::GetMarkFromStart(std::uint32_t id) {
  if (id >= kMarkCount) return 0;
  const double entry = GetMark(id, true);
  // With a source of 10 and a roll-out of 2 this gives 8.
  return EndAnchored(id) ? m_sourceDuration - entry : entry;
}

double MediaElemMarking::GetMarkFromRollIn(std::uint32_t id) {
  if (id >= kMarkCount) return 0;
  return GetMarkFromStart(id) - m_rollIn;
}

double MediaElemMarking::GetMarkDuration(std::uint32_t id) {
  if (id >= kMarkCount) return 0;
  MarksArray d;
  GetMarksDurationArr(d);
  return d[id];
}

void MediaElemMarking::SetMarkFromStart(std::uint32_t id, double position) {
  if (id >= kMarkCount) return;
  SetMark(id, EndAnchored(id) ? m_sourceDuration - position : position, true);
}

void MediaElemMarking::SetMarkFromRollIn(std::uint32_t id, double position) {
  if (id >= kMarkCount) return;
  SetMarkFromStart(id, position + m_rollIn);
}

void MediaElemMarking::SetMarkDuration(std::uint32_t id, double duration) {
  if (id >= kMarkCount) return;
  const double current = GetMarkDuration(id);
  MarksArray a;
  _BuildMarks(a);
  // The mark shifts by the change in duration: roll-in 2 and fade-in 3 put the entry at 5, and
  // asking for 4 moves it to 5 + 4 - 3 = 6.
  SetMark(id, a[id] + duration - current, true);
}

MediaElemMarkingPtr CreateMediaElemMarkingObject() { return std::make_shared<MediaElemMarking>(); }

MediaElemMarkingPtr CreateMediaElemMarkingObject(const JSON::Value& value) {
  auto marking = std::make_shared<MediaElemMarking>();
  // A failed read can leave some fields filled, so the object is dropped.
  if (!marking->SetFromJson(value)) return {};
  return marking;
}

}  // namespace media
