// The codec parameter objects: each property's set, equal set and reset, the defaults used when
// the server reported nothing, invalidation, and the pre-fade-listen selection.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "mediatypes/OpusAudioCodecParameters.h"
#include "ui/data/CodecParamObjects.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/ScreensaverObject.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

// One row of a property test. The actions are functions because the properties differ in type,
// while the expected signal counts are the same for all of them.
template <class Object>
struct PropertyCase {
  const char* name;
  const char* signal;
  std::function<void(Object&)> setOther;  // a value unlike both the edited and the stored one
  std::function<void(Object&)> setSame;   // the value the edited parameters hold
  std::function<void(Object&)> reset;
};

// Takes one property through an equal set, a different set and two resets. It expects edited to
// equal stored on entry and leaves it so, which lets rows run one after another on the same
// object.
template <class Object>
void CheckProperty(const PropertyCase<Object>& row, Object& object, const typename Object::Params& stored,
                   typename Object::Params& edited) {
  SCOPED_TRACE(row.name);
  QSignalSpy changed(&object, row.signal);
  // This signal asks the owner to compare the edited values with the report again. A setter that
  // changes something sends it; a reset does not.
  QSignalSpy check(&object, SIGNAL(shouldCheckModified()));
  // A copy, since edited is the very struct the object writes to and a reference would change
  // along with it.
  const auto before = edited;
  row.setSame(object);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(check.count(), 0);
  row.setOther(object);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(check.count(), 1);
  EXPECT_FALSE(edited == before);
  row.reset(object);  // back to what the server reported, without asking for a check
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(check.count(), 1);
  EXPECT_TRUE(edited == stored);
  // Already at the reported value, so a second reset stays silent.
  row.reset(object);
  EXPECT_EQ(changed.count(), 2);
}

TEST(CodecParamObjects, OpusPropertiesSetAndReset) {
  test::App();
  OpusAudioCodecParameters stored = OpusAudioParametersObject::DEFAULT_PARAMS;
  // Differs from the default of 5, so a reset that wrongly used the defaults would leave 5 instead
  // of 7 and fail the comparison with stored.
  stored.complexity = 7;
  OpusAudioCodecParameters edited = stored;
  // The object writes straight into edited and asks the function for the report when it needs it.
  // Both structs are declared before the object and so outlive it.
  OpusAudioParametersObject object([&] { return &stored; }, edited);
  using O = OpusAudioParametersObject;
  const PropertyCase<O> rows[] = {
      {"appType", SIGNAL(appTypeChanged()), [](O& o) { o.setAppType(OpusAppType::Audio); },
       [](O& o) { o.setAppType(o.appType()); }, [](O& o) { o.resetAppType(); }},
      {"bandwidth", SIGNAL(bandwidthChanged()), [](O& o) { o.setBandwidth(OpusBandwidth::NB); },
       [](O& o) { o.setBandwidth(o.bandwidth()); }, [](O& o) { o.resetBandwidth(); }},
      {"frameSize", SIGNAL(frameSizeChanged()), [](O& o) { o.setFrameSize(OpusFrameSize::MS_60); },
       [](O& o) { o.setFrameSize(o.frameSize()); }, [](O& o) { o.resetFrameSize(); }},
      {"packetsLossPercents", SIGNAL(packetsLossPercentsChanged()), [](O& o) { o.setPacketsLossPercents(12); },
       [](O& o) { o.setPacketsLossPercents(o.packetsLossPercents()); }, [](O& o) { o.resetPacketsLossPercents(); }},
      {"complexity", SIGNAL(complexityChanged()), [](O& o) { o.setComplexity(2); },
       [](O& o) { o.setComplexity(o.complexity()); }, [](O& o) { o.resetComplexity(); }},
      {"dtx", SIGNAL(dtxChanged()), [](O& o) { o.setDtx(!o.dtx()); }, [](O& o) { o.setDtx(o.dtx()); },
       [](O& o) { o.resetDtx(); }},
      {"maxEncodedLength", SIGNAL(maxEncodedLengthChanged()), [](O& o) { o.setMaxEncodedLength(100); },
       [](O& o) { o.setMaxEncodedLength(o.maxEncodedLength()); }, [](O& o) { o.resetMaxEncodedLength(); }},
  };
  // All rows share one object, which works because CheckProperty ends each row with edited equal
  // to stored.
  for (const auto& row : rows) CheckProperty(row, object, stored, edited);
}

TEST(CodecParamObjects, CompressedPcmPropertiesSetAndReset) {
  test::App();
  CompressedPcmAudioCodecParameters stored = CompressedPcmAudioParametersObject::DEFAULT_PARAMS;
  // Unlike the default of -60, so a reset to the report can be told from a reset to the defaults.
  stored.thresholdDb = -50.0f;
  CompressedPcmAudioCodecParameters edited = stored;
  CompressedPcmAudioParametersObject object([&] { return &stored; }, edited);
  using O = CompressedPcmAudioParametersObject;
  // The NaN row covers a value that compares unequal even to itself: setting it must signal once,
  // and the reset must still bring back -50.
  const PropertyCase<O> rows[] = {
      {"pcmCodecType", SIGNAL(pcmCodecTypeChanged()), [](O& o) { o.setPcmCodecType(AudioCodecType::PCM24Fixed); },
       [](O& o) { o.setPcmCodecType(o.pcmCodecType()); }, [](O& o) { o.resetPcmCodecType(); }},
      {"frameLengthMs", SIGNAL(frameLengthMsChanged()), [](O& o) { o.setFrameLengthMs(4); },
       [](O& o) { o.setFrameLengthMs(o.frameLengthMs()); }, [](O& o) { o.resetFrameLengthMs(); }},
      {"maxEncodedLength", SIGNAL(maxEncodedLengthChanged()), [](O& o) { o.setMaxEncodedLength(10); },
       [](O& o) { o.setMaxEncodedLength(o.maxEncodedLength()); }, [](O& o) { o.resetMaxEncodedLength(); }},
      {"thresholdDb", SIGNAL(thresholdDbChanged()), [](O& o) { o.setThresholdDb(-10.5f); },
       [](O& o) { o.setThresholdDb(o.thresholdDb()); }, [](O& o) { o.resetThresholdDb(); }},
      {"thresholdDb NaN", SIGNAL(thresholdDbChanged()),
       [](O& o) { o.setThresholdDb(std::numeric_limits<float>::quiet_NaN()); },
       [](O& o) { o.setThresholdDb(o.thresholdDb()); }, [](O& o) { o.resetThresholdDb(); }},
      {"delayMs", SIGNAL(delayMsChanged()), [](O& o) { o.setDelayMs(150.0f); }, [](O& o) { o.setDelayMs(o.delayMs()); },
       [](O& o) { o.resetDelayMs(); }},
  };
  for (const auto& row : rows) CheckProperty(row, object, stored, edited);
}

// The server's "Default" frame size reads as the first size but is shown as "Default" and goes
// back as it came; a size picked over it, the first one included, replaces it until a reset.
TEST(CodecParamObjects, TheServersDefaultFrameSizeIsShownAsSuchUntilASizeIsPicked) {
  test::App();
  media::OpusAudioCodecParameters reported;
  reported.frameSize = opus::FrameSize::Default;
  const OpusAudioCodecParameters stored(reported);
  OpusAudioCodecParameters edited = stored;
  OpusAudioParametersObject object([&] { return &stored; }, edited);
  // Converts the edited parameters to their wire form, the one place where Default can be told
  // from a real 2.5 ms.
  const auto sent = [&] {
    media::OpusAudioCodecParameters out;
    edited.CopyTo(out);
    return out.frameSize;
  };
  // The size alone reads as 2.5 ms here, so frameSizeDefault() is what tells a caller that none
  // was picked.
  ASSERT_EQ(object.frameSize(), OpusFrameSize::MS_2_5);
  EXPECT_TRUE(object.frameSizeDefault());
  EXPECT_EQ(sent(), opus::FrameSize::Default);

  // 2.5 ms is the hard case: frameSize() already returns it, so a setter comparing sizes alone
  // would see no change and keep sending Default. 20 ms is the ordinary case.
  for (const auto& [picked, wire] : {std::pair{OpusFrameSize::MS_2_5, opus::FrameSize::Ms2_5},
                                     std::pair{OpusFrameSize::MS_20, opus::FrameSize::Ms20}}) {
    SCOPED_TRACE(static_cast<int>(picked));
    QSignalSpy changed(&object, SIGNAL(frameSizeChanged()));
    QSignalSpy check(&object, SIGNAL(shouldCheckModified()));
    object.setFrameSize(picked);
    EXPECT_FALSE(object.frameSizeDefault());
    EXPECT_EQ(object.frameSize(), picked);
    EXPECT_EQ(sent(), wire);
    // Equality has to take the default state into account, because after picking 2.5 ms both sides
    // read the same size.
    EXPECT_FALSE(edited == stored);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(check.count(), 1);
    object.setFrameSize(picked);  // the same size again: nothing
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(check.count(), 1);
    // Brings back the default state as well as the size, and signals even where the size reads the
    // same before and after. The next pass depends on this, as it starts from Default again.
    object.resetFrameSize();
    EXPECT_TRUE(object.frameSizeDefault());
    EXPECT_EQ(sent(), opus::FrameSize::Default);
    EXPECT_TRUE(edited == stored);
    EXPECT_EQ(changed.count(), 2);
  }
}

TEST(CodecParamObjects, WithoutReportedParametersTheResetsUseTheDefaults) {
  test::App();
  OpusAudioCodecParameters opus;  // all zero, unlike the defaults
  opus.vbr = true;
  opus.bitrate = 64000;
  opus.channelMapping = {0, 1};
  // Here there is no lookup function at all; the PCM object further down has one that returns
  // null. Both count as nothing reported.
  OpusAudioParametersObject opusObject(nullptr, opus);
  // Overwrites the members that have a property, such as complexity going from 0 to 5, but not the
  // bitrate of 64000 set above.
  opusObject.resetChanges();
  EXPECT_EQ(opus.application, OpusAppType::Voip);
  EXPECT_EQ(opus.frameSize, OpusFrameSize::MS_10);
  EXPECT_EQ(opus.bandwidth, OpusBandwidth::FB);
  EXPECT_EQ(opus.maxEncodedLength, 1472u);
  EXPECT_EQ(opus.complexity, 5);
  // The members without a property keep what they hold.
  EXPECT_TRUE(opus.vbr);
  EXPECT_EQ(opus.bitrate, 64000);
  EXPECT_EQ(opus.channelMapping, (std::vector<std::uint8_t>{0, 1}));

  CompressedPcmAudioCodecParameters pcm;
  CompressedPcmAudioParametersObject pcmObject([] { return nullptr; }, pcm);
  // The same fallback where the function exists but finds nothing: the threshold becomes -60 and
  // the frame length 1.
  pcmObject.resetChanges();
  EXPECT_EQ(pcm.pcmCodecType, AudioCodecType::PCM16Fixed);
  EXPECT_EQ(pcm.frameLengthMs, 1u);
  EXPECT_EQ(pcm.maxEncodedLength, 1432u);
  EXPECT_EQ(pcm.thresholdDb, -60.0f);
  EXPECT_EQ(pcm.dialogIndicationDelayMs, 2000.0f);
}

TEST(CodecParamObjects, OpusResetChangesCopiesTheSilentMembersFromTheReport) {
  test::App();
  OpusAudioCodecParameters stored = OpusAudioParametersObject::DEFAULT_PARAMS;
  stored.channelMapping = {3, 2, 1};
  stored.streams = 2;
  // Starts from the defaults, so the differences from stored lie only in members without a
  // property of their own. The final equality therefore rests on resetChanges() copying those too.
  OpusAudioCodecParameters edited = OpusAudioParametersObject::DEFAULT_PARAMS;
  // Negating the stored flags guarantees a difference whatever the defaults are.
  edited.vbr = !stored.vbr;
  edited.fec = !stored.fec;
  OpusAudioParametersObject object([&] { return &stored; }, edited);
  QSignalSpy check(&object, SIGNAL(shouldCheckModified()));
  object.resetChanges();
  EXPECT_TRUE(edited == stored);
  // Like the single resets, the full reset leaves checking for modifications to the caller.
  EXPECT_EQ(check.count(), 0);
}

TEST(CodecParamObjects, ResetsReadTheReportAsItIsNow) {
  // The device's record may be replaced by a notification after the object was made.
  test::App();
  CompressedPcmAudioCodecParameters first = CompressedPcmAudioParametersObject::DEFAULT_PARAMS;
  CompressedPcmAudioCodecParameters second = first;
  second.frameLengthMs = 8;
  // The lookup captures this pointer by reference, so pointing it elsewhere swaps the report
  // underneath the object.
  const CompressedPcmAudioCodecParameters* current = &first;
  CompressedPcmAudioCodecParameters edited = first;
  CompressedPcmAudioParametersObject object([&] { return current; }, edited);
  // An object that had kept the first pointer would reset to the length in first; looking it up
  // again gives 8.
  current = &second;
  object.resetFrameLengthMs();
  EXPECT_EQ(edited.frameLengthMs, 8u);
}

TEST(CodecParamObjects, InvalidObjectsKeepTheirValuesAndResetToDefaults) {
  test::App();
  OpusAudioCodecParameters stored = OpusAudioParametersObject::DEFAULT_PARAMS;
  stored.complexity = 9;
  OpusAudioCodecParameters edited = stored;
  // Set to false so that setDtx(true) further down is a real change.
  edited.dtx = false;
  // Counts the reads of the report. It is still 0 at the end, so neither construction nor the
  // setter looks the report up.
  int lookups = 0;
  OpusAudioParametersObject object(
      [&] {
        ++lookups;
        return &stored;
      },
      edited);
  QSignalSpy validity(&object, SIGNAL(validChanged()));
  // Signals once and leaves the edited values as they were, so complexity still reads 9.
  object.setInvalid();
  EXPECT_FALSE(object.valid());
  EXPECT_EQ(validity.count(), 1);
  EXPECT_EQ(object.complexity(), 9);
  EXPECT_FALSE(object.dtx());
  object.setDtx(true);  // setters still work
  EXPECT_TRUE(edited.dtx);
  // Goes to the default of 5 although stored still holds 9, because an invalid object no longer
  // consults the report.
  object.resetComplexity();
  EXPECT_EQ(edited.complexity, 5);
  EXPECT_EQ(lookups, 0);  // the report is no longer read
}

TEST(PflParamsTest, ClearLeavesOffAndANullIdSilently) {
  test::App();
  PflParams params(QStringLiteral("abo-1"), PflType::Dialog);
  EXPECT_EQ(params.abonentId(), QStringLiteral("abo-1"));
  QSignalSpy id(&params, SIGNAL(abonentIdChanged()));
  QSignalSpy type(&params, SIGNAL(pflTypeChanged()));
  // Even a plain change of type sends no signal here, so code that shows these values has to be
  // told some other way.
  params.setPflType(PflType::Listen);
  EXPECT_EQ(params.pflType(), PflType::Listen);
  params.Clear();
  // Checks for null rather than empty, as QString tells the two apart.
  EXPECT_TRUE(params.abonentId().isNull());
  EXPECT_EQ(params.pflType(), PflType::Off);
  // Counts cannot be negative, so a sum of 0 means neither signal was sent.
  EXPECT_EQ(id.count() + type.count(), 0);
}

}  // namespace

namespace {

// Runs the same sequence as CheckProperty and adds the owner's writes, which signal the change and
// return whether the value moved, but do not ask for a check.
TEST(ScreensaverObjectTest, SettingsSetAndResetFromTheReport) {
  test::App();
  TolVoder::Ui::DeviceScreensaverConfig stored;
  TolVoder::Ui::DeviceScreensaverConfig edited = stored;
  TolVoder::Ui::DeviceScreensaverConfigObject object([&] { return &stored; }, edited);
  using O = TolVoder::Ui::DeviceScreensaverConfigObject;
  struct Row {
    const char* name;
    const char* signal;
    std::function<void(O&)> setOther;
    std::function<void(O&)> setSame;
    std::function<void(O&)> reset;
    std::function<bool(O&)> doSetOther;  // the owner's write: no modified check
  };
  // In the text row the owner's write also has to keep its line break, which the public setter
  // does not. On the repeat doSet returns false, so the text is not compared again.
  const Row rows[] = {
      {"use", SIGNAL(useScreensaverChanged()), [](O& o) { o.setUseScreensaver(!o.useScreensaver()); },
       [](O& o) { o.setUseScreensaver(o.useScreensaver()); }, [](O& o) { o.resetUseScreensaver(); },
       [](O& o) { return o.doSetUseScreensaver(false); }},
      {"time", SIGNAL(screensaverOnTimeSChanged()), [](O& o) { o.setScreensaverOnTimeS(30); },
       [](O& o) { o.setScreensaverOnTimeS(o.screensaverOnTimeS()); }, [](O& o) { o.resetScreensaverOnTimeS(); },
       [](O& o) { return o.doSetScreensaverOnTimeS(45); }},
      {"text", SIGNAL(screensaverTextChanged()), [](O& o) { o.setScreensaverText("Studio\nA"); },
       [](O& o) { o.setScreensaverText(o.screensaverText()); }, [](O& o) { o.resetScreensaverText(); },
       [](O& o) { return o.doSetScreensaverText("Studio\nB") && o.screensaverText() == "Studio\nB"; }},
      {"forced", SIGNAL(forcedScreensaverChanged()), [](O& o) { o.setForcedScreensaver(!o.forcedScreensaver()); },
       [](O& o) { o.setForcedScreensaver(o.forcedScreensaver()); }, [](O& o) { o.resetForcedScreensaver(); },
       [](O& o) { return o.doSetForcedScreensaver(true); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QSignalSpy changed(&object, row.signal);
    QSignalSpy check(&object, SIGNAL(shouldCheckModified()));
    row.setSame(object);
    EXPECT_EQ(changed.count() + check.count(), 0);
    row.setOther(object);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(check.count(), 1);
    row.reset(object);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(check.count(), 1);
    EXPECT_TRUE(edited == stored);
    EXPECT_TRUE(row.doSetOther(object));
    // Writing the same value again returns false and sends nothing, so the two calls raise the
    // count by one, from 2 to 3.
    EXPECT_FALSE(row.doSetOther(object));
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(check.count(), 1);
    // Puts the stored value back, since the next row compares the whole edited struct with stored.
    row.reset(object);
  }
  // The public setter turns the line break into a space, giving "Studio A".
  object.setScreensaverText("Studio\nA");
  EXPECT_EQ(object.screensaverText(), QStringLiteral("Studio A"));
  object.setInvalid();
  // Unlike the codec objects, which fall back to defaults, this one keeps its edited values once
  // it is invalid.
  object.resetChanges();  // nothing reported to go back to
  EXPECT_EQ(object.screensaverText(), QStringLiteral("Studio A"));
}

}  // namespace
