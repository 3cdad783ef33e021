// The device object: each property group's set, equal set, reset and the single field its apply
// writes; the queue-delay rules; refused applies; the invalid object's answers; the codec
// parameter objects it owns; and the operations it sends at once.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "rest/DeviceRequests.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ChangeBodies.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

// Builds the entry first and then its abonent entries in place, because each abonent entry is
// given a reference to its device. The device sits on the heap, so returning the pointer leaves
// that reference good. Indexes follow the order of the REST record, from 0.
std::unique_ptr<DeviceEntry> MakeDevice(const RestApi::Device& rest) {
  auto device = std::make_unique<DeviceEntry>(rest, 0);
  std::uint64_t index = 0;
  for (const auto& abonent : rest.Abonents) device->abonents.emplace_back(*device, abonent, index++);
  return device;
}

// The top-level keys of a JSON text that a blank change record does not hold.
std::set<std::string> ChangedKeys(const std::string& json) {
  // Collects the names of the outermost object only. A nested object counts as one key, so a
  // change of RecvDelay and one of RecvDelayMax both show up as RtpQueueParams.
  auto keys = [](const std::string& text) {
    std::set<std::string> out;
    const JSON::Value value = test::Json(text::UTF8_UTF16(text));
    for (const auto& [key, member] : value.GetMap()) out.insert(text::UTF16_UTF8(key));
    return out;
  };
  JSON::Value blank;
  RestApi::DeviceChangeRequest().ToJson(blank);
  // A plain set difference on names: a key that a blank request writes too is dropped even when
  // its value differs here. The function therefore proves which optional fields were added, not
  // what they hold.
  std::set<std::string> out = keys(json);
  for (const auto& key : keys(blank.GetUtf8String())) out.erase(key);
  return out;
}

// One device from the fixture set with a fake editor that records what is sent. The raw object
// pointer is not owned here: the entry hands it out, and it dangles once the entry is gone and the
// event loop has run.
struct Fixture {
  // The adjustment works on the REST record before the entry is made, so its values count as the
  // stored state and not as an edit. Without an adjustment the default empty function tests false
  // and the record stays as it is.
  explicit Fixture(const wchar_t* id, const std::function<void(RestApi::Device&)>& adjust = {}) {
    test::App();
    auto devices = test::FixtureDevices();
    RestApi::Device rest = test::FixtureDevice(devices, id);
    if (adjust) adjust(rest);
    entry = MakeDevice(rest);
    entry->customAttributeValues = {QStringLiteral("R12")};  // as the data manager fills them
    object = entry->GetObject(editor);
  }
  ~Fixture() {
    entry.reset();  // the object turns invalid and is deleted later
    // The condition never holds, so the call serves only to let pending events run, the object's
    // deferred deletion among them. It happens in the destructor's body because the members, the
    // editor included, are still alive there.
    test::ProcessUntil([] { return false; });
  }
  // Declared before the entry, so it is destroyed after it; the object was made with a reference
  // to this editor.
  test::FakeUiDataEditor editor;
  std::unique_ptr<DeviceEntry> entry;
  DeviceObject* object = nullptr;
};

// One property of the device object as five parts: the signal in the string form of SIGNAL(), a
// setter call with a new value, one with the current value, the reset, and the top-level JSON key
// its apply must add.
struct PropertyCase {
  const char* name;
  const char* signal;
  std::function<void(DeviceObject&)> setOther;
  std::function<void(DeviceObject&)> setSame;
  std::function<void(DeviceObject&)> reset;
  const char* key;  // what the apply writes
};

// Takes every property through the same life: equal set, real set, apply, reset, second reset.
// Each row gets a fresh fixture, so the signal counts start at zero and no edit of one row can
// reach the body of the next.
TEST(DeviceObjectTest, PropertyGroupsSetResetAndApplyTheirOwnField) {
  using O = DeviceObject;
  // The literal values have to differ from what KP408-7 stores, or the set would emit nothing and
  // the count of 1 would fail. Booleans are flipped for the same reason. Rows that share a key,
  // such as the three VoxThresholds ones, edit different members of one nested object.
  const PropertyCase rows[] = {
      {"title", SIGNAL(titleChanged()), [](O& o) { o.setTitle("Studio B"); }, [](O& o) { o.setTitle(o.title()); },
       [](O& o) { o.resetTitle(); }, "Title"},
      {"comment", SIGNAL(commentChanged()), [](O& o) { o.setComment("rack 3"); },
       [](O& o) { o.setComment(o.comment()); }, [](O& o) { o.resetComment(); }, "Comment"},
      {"enabled", SIGNAL(enabledChanged()), [](O& o) { o.setEnabled(!o.enabled()); },
       [](O& o) { o.setEnabled(o.enabled()); }, [](O& o) { o.resetEnabled(); }, "Enabled"},
      {"recvDelayMax", SIGNAL(recvDelayMaxChanged()), [](O& o) { o.setRecvDelayMax(20); },
       [](O& o) { o.setRecvDelayMax(o.recvDelayMax()); }, [](O& o) { o.resetRecvDelayMax(); }, "RtpQueueParams"},
      {"recvDelay", SIGNAL(recvDelayChanged()), [](O& o) { o.setRecvDelay(7); },
       [](O& o) { o.setRecvDelay(o.recvDelay()); }, [](O& o) { o.resetRecvDelay(); }, "RtpQueueParams"},
      {"rtpAudioDataLength", SIGNAL(rtpAudioDataLengthChanged()), [](O& o) { o.setRtpAudioDataLength(480); },
       [](O& o) { o.setRtpAudioDataLength(o.copy().rtpAudioDataLength); }, [](O& o) { o.resetRtpAudioDataLength(); },
       "RtpAudioDataLength"},
      {"signalDeactivationCount", SIGNAL(signalDeactivationCountChanged()),
       [](O& o) { o.setSignalDeactivationCount(10); },
       [](O& o) { o.setSignalDeactivationCount(o.signalDeactivationCount()); },
       [](O& o) { o.resetSignalDeactivationCount(); }, "VoxThresholds"},
      {"signalActivationLevel", SIGNAL(signalActivationLevelChanged()), [](O& o) { o.setSignalActivationLevel(-30); },
       [](O& o) { o.setSignalActivationLevel(o.signalActivationLevel()); },
       [](O& o) { o.resetSignalActivationLevel(); }, "VoxThresholds"},
      {"signalDeactivationLevel", SIGNAL(signalDeactivationLevelChanged()),
       [](O& o) { o.setSignalDeactivationLevel(-70); },
       [](O& o) { o.setSignalDeactivationLevel(o.signalDeactivationLevel()); },
       [](O& o) { o.resetSignalDeactivationLevel(); }, "VoxThresholds"},
      {"useOwnRtpQueueParams", SIGNAL(useOwnRtpQueueParamsChanged()),
       [](O& o) { o.setUseOwnRtpQueueParams(!o.useOwnRtpQueueParams()); },
       [](O& o) { o.setUseOwnRtpQueueParams(o.useOwnRtpQueueParams()); }, [](O& o) { o.resetUseOwnRtpQueueParams(); },
       "UseOwnRtpQueueParams"},
      {"streamingProtocol", SIGNAL(streamingProtocolChanged()),
       [](O& o) { o.setStreamingProtocol(StreamingProtocol::RtpOverTcp); },
       [](O& o) { o.setStreamingProtocol(o.streamingProtocol()); }, [](O& o) { o.resetStreamingProtocol(); },
       "StreamingProtocol"},
      {"stretchBufferType", SIGNAL(stretchBufferTypeChanged()),
       [](O& o) { o.setStretchBufferType(StretchBufferType::Bypass); },
       [](O& o) { o.setStretchBufferType(o.stretchBufferType()); }, [](O& o) { o.resetStretchBufferType(); },
       "StretchBufferParams"},
      {"audioCodecType", SIGNAL(audioCodecTypeChanged()), [](O& o) { o.setAudioCodecType(AudioCodecType::PCM24Fixed); },
       [](O& o) { o.setAudioCodecType(o.audioCodecType()); }, [](O& o) { o.resetAudioCodecType(); }, "RtpAudioCodec"},
      {"syncEnabled", SIGNAL(syncEnabledChanged()), [](O& o) { o.setSyncEnabled(!o.syncEnabled()); },
       [](O& o) { o.setSyncEnabled(o.syncEnabled()); }, [](O& o) { o.resetSyncEnabled(); }, "SyncEnabled"},
      {"syncPtpEnabled", SIGNAL(syncPtpEnabledChanged()), [](O& o) { o.setSyncPtpEnabled(!o.syncPtpEnabled()); },
       [](O& o) { o.setSyncPtpEnabled(o.syncPtpEnabled()); }, [](O& o) { o.resetSyncPtpEnabled(); }, "SyncPtpEnabled"},
      {"syncResamplerType", SIGNAL(syncResamplerTypeChanged()),
       [](O& o) { o.setSyncResamplerType(AudioResamplerType::ByPass); },
       [](O& o) { o.setSyncResamplerType(o.syncResamplerType()); }, [](O& o) { o.resetSyncResamplerType(); },
       "SyncResamplerType"},
      {"enableDBLoggingGpio", SIGNAL(enableDBLoggingGpioChanged()),
       [](O& o) { o.setEnableDBLoggingGpio(!o.enableDBLoggingGpio()); },
       [](O& o) { o.setEnableDBLoggingGpio(o.enableDBLoggingGpio()); }, [](O& o) { o.resetEnableDBLoggingGpio(); },
       "EnableDBLoggingGpio"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f(L"KP408-7");
    DeviceObject& o = *f.object;
    // The rows for the two receive delays depend on this: with shared queue parameters their
    // setters change nothing.
    ASSERT_TRUE(o.useOwnRtpQueueParams());
    EXPECT_EQ(f.editor.ChangeDevice(*f.entry, false), -1);  // nothing to send yet
    QSignalSpy changed(&o, row.signal);
    QSignalSpy modified(&o, SIGNAL(modifiedChanged()));
    // Writing the value already held must be silent, which keeps a QML binding that writes back
    // what it read from marking the device as edited.
    row.setSame(o);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(o.modified());
    row.setOther(o);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(o.modified());
    EXPECT_EQ(modified.count(), 1);

    // The argument false means a refused request would not drop the edits. The result is the
    // request's id, or -1 when there was nothing to send.
    const int id = o.applyChanges(false);
    ASSERT_NE(id, -1);
    const auto* change = f.editor.Last("ChangeDevice");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->entry, f.entry.get());
    // Compares the whole set, so a field that slips into the body beside the edited one fails the
    // row just as a missing one does.
    EXPECT_EQ(ChangedKeys(change->json), std::set<std::string>{row.key}) << change->json;
    EXPECT_TRUE(o.modified());  // until the server's notification brings the value

    row.reset(o);
    // The second emission is the reset's own: the working copy went from the new value back to the
    // stored one.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(o.modified());  // the resets leave the check to the caller
    o.checkModified();
    EXPECT_FALSE(o.modified());
    // The copy already equals the entry, so this reset has nothing to change and the count stays
    // at 2.
    row.reset(o);
    EXPECT_EQ(changed.count(), 2);
  }
}

// The body a device object's edits give, or "-1" when nothing is sent.
std::string Applied(Fixture& f) {
  // Returns the text "-1" in place of a body, so a table can state "nothing sent" in the same
  // column as the expected JSON. Edits survive the call, since they are only dropped by a reset or
  // when the entry catches up.
  if (f.object->applyChanges(false) == -1) return "-1";
  JSON::Value blank;
  RestApi::DeviceChangeRequest().ToJson(blank);
  return test::ChangedBody(f.editor.Last("ChangeDevice")->json, blank.GetUtf8String());
}

// For devices with a KP408 part only: std::get throws std::bad_variant_access when the record
// holds another kind.
void Emulated(RestApi::Device& d) {
  std::get<RestApi::DeviceKp408Specific>(d.ModelSpecific).DeviceClass = TolvaneCommon::Kp4xxDeviceClass::Emulator;
}
// An emulated panel on a payload version that carries compressed audio: the rules give it codec
// defaults (and it sends its panel part along).
void EmulatedCompressed(RestApi::Device& d) {
  Emulated(d);
  d.RtpProtocolVersion = 4;
}

// Exact bodies of the rules inside the field families: the queue and threshold members that
// differ, the protocol version that goes along but alone is no change, the emulator's panel
// part, the codec defaults filled on apply and the data length raised to the minimum.
TEST(DeviceObjectTest, ChangeBodiesCarryOnlyWhatDiffers) {
  using O = DeviceObject;
  // A row either gives the exact body, "-1" for no request, or nullptr when the body is too large
  // to spell out and is checked by its keys further down. Some edits write to copy() directly,
  // past the setters and their signals; the apply still finds them, as it compares the copy with
  // the entry.
  const struct {
    const char* name;
    const wchar_t* device;
    std::function<void(RestApi::Device&)> adjust;
    std::function<void(O&)> edit;
    const char* body;
  } rows[] = {
      {"receive delay alone",
       L"KP408-7",
       {},
       [](O& o) { o.copy().rtpQueueParams.RecvDelay = 7; },
       R"({"RtpQueueParams":{"RecvDelay":7}})"},
      {"maximum alone",
       L"KP408-7",
       {},
       [](O& o) { o.copy().rtpQueueParams.RecvDelayMax = 20; },
       R"({"RtpQueueParams":{"RecvDelayMax":20}})"},
      {"both delays",
       L"KP408-7",
       {},
       [](O& o) {
         // Written straight into the copy so that exactly 7 and 20 are compared. The setters may
         // store another value than the one asked for, as the SIP proxy shows, where 30 becomes
         // 60.
         o.copy().rtpQueueParams.RecvDelay = 7;
         o.copy().rtpQueueParams.RecvDelayMax = 20;
       },
       R"({"RtpQueueParams":{"RecvDelay":7,"RecvDelayMax":20}})"},
      {"activation level alone",
       L"KP408-7",
       {},
       [](O& o) { o.setSignalActivationLevel(-30); },
       R"({"VoxThresholds":{"SignalActivationLevel":-30.0}})"},
      {"stretch buffer type alone",
       L"KP408-7",
       {},
       [](O& o) { o.setStretchBufferType(StretchBufferType::Bypass); },
       R"({"StretchBufferParams":{"StretchBufferType":"Bypass"}})"},
      {"protocol version alone", L"KP408-7", {}, [](O& o) { o.copy().rtpSyncProtocolVersion = 2; }, "-1"},
      {"protocol version along",
       L"KP408-7",
       {},
       [](O& o) {
         // The same edit as in the row before, which sent nothing. Here the comment gives the
         // request a reason to exist, and the version travels with it.
         o.copy().rtpSyncProtocolVersion = 2;
         o.setComment("rack 4");
       },
       R"({"Comment":"rack 4","RtpSyncProtocolVersion":2})"},
      {"stored codec parameters", L"KP404-2", {}, [](O& o) { o.setTitle("Gate"); }, R"({"Title":"Gate"})"},
      {"data length under the minimum", L"KP408-7",
       [](RestApi::Device& d) {
         EmulatedCompressed(d);
         // The record names Opus but this adjustment supplies no parameters for it, so the apply
         // has to fill them in before it can send the length.
         d.RtpAudioCodec = media::AudioCodecType::OPUS;
       },
       [](O& o) { o.setRtpAudioDataLength(1); }, nullptr},
      {"switch to Opus", L"KP408-7", EmulatedCompressed, [](O& o) { o.setAudioCodecType(AudioCodecType::OPUS); },
       nullptr},
      {"emulator without edits", L"KP408-7", Emulated, [](O&) {}, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f(row.device, row.adjust);
    row.edit(*f.object);
    const std::string body = Applied(f);
    if (row.body) {
      // "-1" is compared as it stands because it marks the absence of a body; the other
      // expectations pass through test::Body to get the form that Applied returns.
      EXPECT_EQ(body, std::string(row.body) == "-1" ? "-1" : test::Body(row.body));
      continue;
    }
    const JSON::Value sent = test::Json(text::UTF8_UTF16(body));
    const std::string name = row.name;
    // The row asks for a length of 1. The check that the minimum lies above 1 comes first, since
    // otherwise nothing would need raising and the comparison with the minimum would prove little.
    if (name == "data length under the minimum") {
      // Sent with the parameters the empty ones were filled with.
      ASSERT_GT(f.object->rtpAudioDataLengthMin(), 1u);
      EXPECT_EQ(ChangedKeys(body),
                (std::set<std::string>{"Kp408Specific", "RtpAudioCodec", "RtpAudioCodecParams", "RtpAudioDataLength"}))
          << body;
      EXPECT_EQ(sent.TryGet<int>(L"RtpAudioDataLength", 0), static_cast<int>(f.object->rtpAudioDataLengthMin()));
    } else if (name == "switch to Opus") {
      // The defaults are generated into the copy and go with the codec.
      EXPECT_EQ(ChangedKeys(body), (std::set<std::string>{"Kp408Specific", "RtpAudioCodec", "RtpAudioCodecParams"}))
          << body;
      EXPECT_EQ(sent.TryGet<std::wstring>(L"RtpAudioCodec", L""), L"OPUS");
      EXPECT_NE(f.object->opusAudioCodecParameters(), nullptr);
      // The first apply changed neither the entry nor the result of comparing with it, so a second
      // one finds the same differences and builds the same body.
      EXPECT_EQ(Applied(f), body) << "sent again until the notification";
    } else {
      // The whole panel part, every apply, even unchanged.
      EXPECT_EQ(ChangedKeys(body), std::set<std::string>{"Kp408Specific"}) << body;
      // More than ten members shows that the part is sent whole, where the queue and threshold
      // groups send only the members that differ.
      EXPECT_GT(sent[L"Kp408Specific"].ObjectSize(), 10u) << body;
      EXPECT_EQ(sent[L"Kp408Specific"].TryGet<std::wstring>(L"DeviceClass", L""), L"Emulator");
    }
  }
}

// Switching the compressed codec's defaults replaces the working parameters by the other kind:
// the editor of the replaced kind goes with them, none is left over the new ones.
TEST(DeviceObjectTest, DefaultsOfTheOtherCodecReplaceItsParameterEditor) {
  Fixture f(L"KP408-7", EmulatedCompressed);
  f.object->generateDefaultAudioCodecParameters(AudioCodecType::OPUS);
  ASSERT_NE(f.object->opusAudioCodecParameters(), nullptr);
  // Created after the Opus defaults exist, so the one signal it counts is the loss of the Opus
  // editor and not its creation.
  QSignalSpy opusChanged(f.object, SIGNAL(opusAudioCodecParametersChanged()));
  f.object->generateDefaultAudioCodecParameters(AudioCodecType::CompressedPCM);
  ASSERT_NE(f.object->compressedPcmParams(), nullptr);
  EXPECT_EQ(f.object->opusAudioCodecParameters(), nullptr);
  EXPECT_EQ(opusChanged.count(), 1);
  QSignalSpy pcmChanged(f.object, SIGNAL(compressedPcmParamsChanged()));
  // The way back, checked the same way. The Opus editor has to be fetched again afterwards,
  // because the earlier one went with the parameters it edited.
  f.object->generateDefaultAudioCodecParameters(AudioCodecType::OPUS);
  ASSERT_NE(f.object->opusAudioCodecParameters(), nullptr);
  EXPECT_EQ(f.object->compressedPcmParams(), nullptr);
  EXPECT_EQ(pcmChanged.count(), 1);
  // Edits go to the parameters the copy now holds.
  OpusAudioParametersObject* opus = f.object->opusAudioCodecParameters();
  // Picks a value that surely differs from the current one: 3 turns into 4, anything else into 3.
  opus->setComplexity(opus->complexity() == 3 ? 4 : 3);
  EXPECT_EQ(std::get<OpusAudioCodecParameters>(f.object->copy().codecParameters).complexity, opus->complexity());
}

// The modified flag is a comparison of the working copy with the entry's record, not a memory of
// edits. It can therefore clear without a reset and also rise without an edit.
TEST(DeviceObjectTest, CheckModifiedFollowsTheEntryRecord) {
  Fixture f(L"KP408-7");
  f.object->setTitle("Renamed");
  ASSERT_TRUE(f.object->modified());
  f.entry->device.title = "Renamed";  // the notification's new record
  f.object->checkModified();
  EXPECT_FALSE(f.object->modified());
  // The copy still holds the old comment, so the next check reports a difference although nobody
  // edited the object. Whoever updates the record must bring the copy along as well.
  f.entry->device.comment = "changed elsewhere";
  f.object->checkModified();
  EXPECT_TRUE(f.object->modified());
}

TEST(DeviceObjectTest, TextsDifferingOnlyByLineBreaksAreNoEdit) {
  Fixture f(L"KP408-7");
  QSignalSpy changed(f.object, SIGNAL(titleChanged()));
  // A leading line break is the only difference from the current title, and the setter treats the
  // two as equal: no signal and no edit.
  f.object->setTitle(QStringLiteral("\n") + f.object->title());
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(f.object->modified());
}

TEST(DeviceObjectTest, QueueDelaysNeedOwnParametersAndAreStoredValid) {
  // Own queue parameters are switched on in the record, as the setters ignore delays without them.
  // The requested 30 is stored as 60 and 100 as 120, and over both calls each signal comes once.
  Fixture own(L"SIP-1", [](RestApi::Device& d) { d.UseOwnRtpQueueParams = true; });
  QSignalSpy delay(own.object, SIGNAL(recvDelayChanged()));
  QSignalSpy maximum(own.object, SIGNAL(recvDelayMaxChanged()));
  own.object->setRecvDelay(30);
  own.object->setRecvDelayMax(100);
  EXPECT_EQ(own.object->recvDelay(), 60u);
  EXPECT_EQ(own.object->recvDelayMax(), 120u);
  EXPECT_EQ(delay.count(), 1);
  EXPECT_EQ(maximum.count(), 1);

  Fixture shared(L"SIP-1", [](RestApi::Device& d) { d.UseOwnRtpQueueParams = false; });
  const quint32 before = shared.object->recvDelay();
  // Both values differ from the stored ones or exceed them, yet with shared parameters neither
  // reaches the copy. The maximum is covered by the modified flag staying false.
  shared.object->setRecvDelay(before + 30);
  shared.object->setRecvDelayMax(500);
  EXPECT_EQ(shared.object->recvDelay(), before);
  EXPECT_FALSE(shared.object->modified());
}

// The active server's defaults for the object's type; an invalid object reads the general set.
TEST(DeviceObjectTest, DefaultReceiveDelaysComeFromTheCurrentServer) {
  Fixture f(L"SIP-1");
  // A reference, so the later assignments change the configuration the object reads. The second
  // pair of expectations, 80 and 160, shows that the defaults are read on each call and not kept
  // from the first.
  auto& server = f.editor.serverConfig;
  server.SipProxyRtpQueueParams.RecvDelay = 60;
  server.SipProxyRtpQueueParams.RecvDelayMax = 120;
  server.DeviceRtpQueueParams.RecvDelay = 7;
  server.DeviceRtpQueueParams.RecvDelayMax = 9;
  EXPECT_EQ(f.object->defRecvDelay(), 60u);
  EXPECT_EQ(f.object->defRecvDelayMax(), 120u);
  server.SipProxyRtpQueueParams.RecvDelay = 80;  // another server became the active one
  server.SipProxyRtpQueueParams.RecvDelayMax = 160;
  EXPECT_EQ(f.object->defRecvDelay(), 80u);
  EXPECT_EQ(f.object->defRecvDelayMax(), 160u);
  // Turns the object invalid but does not free it yet: deletion waits for the event loop, which
  // does not run before the fixture's destructor. That is why the object can still be asked here,
  // and it answers with the general 7 and 9.
  f.entry.reset();
  EXPECT_EQ(f.object->defRecvDelay(), 7u);
  EXPECT_EQ(f.object->defRecvDelayMax(), 9u);
}

TEST(DeviceObjectTest, ResetChangesReloadsEveryEditOnlyWhenModified) {
  Fixture f(L"KP408-7");
  QSignalSpy modified(f.object, SIGNAL(modifiedChanged()));
  // Nothing was edited, so the reset must leave the flag alone and emit nothing.
  f.object->resetChanges();
  EXPECT_EQ(modified.count(), 0);

  const QString title = f.object->title();
  f.object->setTitle("Other");
  f.object->setRecvDelayMax(30);
  f.object->setSyncEnabled(!f.object->syncEnabled());
  f.object->customAttributesModel()->setData(f.object->customAttributesModel()->index(0), "R99");
  f.object->resetChanges();
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->title(), title);
  EXPECT_EQ(f.object->customAttributesModel()->stringList(), f.entry->customAttributeValues);
  // Compares the data anew. The reset could have cleared the flag while one edit stayed in the
  // copy, and this call would then raise it again.
  f.object->checkModified();
  EXPECT_FALSE(f.object->modified());  // nothing was left behind
}

// A refusal arrives as a signal with a request id. The object drops its edits only if the apply
// asked for that and the id is the one the apply returned; a failure of another request, here id +
// 1, must not cost the user any edits.
TEST(DeviceObjectTest, ARefusedApplyDropsTheEditsOnlyWhenAskedAndForItsOwnRequest) {
  struct Case {
    const char* name;
    bool resetOnFailure;
    int failedOffset;  // added to the apply's id
    bool stillModified;
  };
  const Case cases[] = {
      {"reset, own id", true, 0, false},
      {"reset, other id", true, 1, true},
      {"keep, own id", false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(L"KP408-7");
    const QString title = f.object->title();
    f.object->setTitle("Refused");
    const int id = f.object->applyChanges(c.resetOnFailure);
    ASSERT_NE(id, -1);
    // The test plays the server's part by emitting the bridge's signal itself, after the apply has
    // returned its id.
    emit f.editor.bridge.requestFailed(id + c.failedOffset, "title", "detail");
    EXPECT_EQ(f.object->modified(), c.stillModified);
    EXPECT_EQ(f.object->title(), c.stillModified ? QStringLiteral("Refused") : title);
  }
}

TEST(DeviceObjectTest, AnInvalidObjectAnswersDefaultsAndSendsNothing) {
  Fixture f(L"KP404-2");
  ASSERT_NE(f.object->opusAudioCodecParameters(), nullptr);
  f.object->setTitle("Edited");
  // Invalidates the object while its entry still exists, so the default answers below come from
  // the object's validity and not from a lost entry.
  f.object->SetValid(false, false);
  // Forgets whatever was recorded so far; the emptiness check at the end then speaks only of the
  // calls made on the invalid object.
  f.editor.changes.clear();
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->id(), QString());
  EXPECT_EQ(f.object->entryPtr(), 0u);
  EXPECT_EQ(f.object->deviceType(), DeviceType::None);
  EXPECT_EQ(f.object->rtpAudioDataLength(), 1u);
  EXPECT_EQ(f.object->abonentsCount(), 0u);
  // Null and not merely empty: a valid device without such a text gives an empty string that is
  // not null, so the two states can be told apart.
  EXPECT_TRUE(f.object->vuText().isNull());
  // The parameter object is still handed out after the device object turns invalid, but it is
  // invalid too, so callers need to check valid() and not just the pointer.
  EXPECT_FALSE(f.object->opusAudioCodecParameters()->valid());
  EXPECT_EQ(f.object->applyChanges(true), -1);
  EXPECT_EQ(f.object->applyDeviceAndAbonentsChanges(), -1);
  EXPECT_EQ(f.object->enableDevice(), -1);
  f.object->offAllAbonentsTestModes();
  EXPECT_TRUE(f.editor.changes.empty());
  EXPECT_TRUE(f.editor.rest.calls.empty());
}

TEST(DeviceObjectTest, DerivedTexts) {
  Fixture f(L"KP408-7");
  EXPECT_TRUE(f.object->abonentId().isEmpty());  // two abonents
  Fixture dect(L"DECT-1");
  // The device is not of the kind limited to one abonent, and still abonentId gives its abonent's
  // id below. The answer does not hinge on that flag.
  ASSERT_FALSE(dect.entry->alwaysOneAbonent);
  EXPECT_TRUE(dect.object->vuText().isEmpty());
  EXPECT_FALSE(dect.object->vuText().isNull());
  EXPECT_EQ(dect.object->abonentId(), dect.entry->abonents.front().abonent.id);
  // The text is "---" for a time of 0 and also for a connected device whatever its time. Only a
  // recorded time together with a state that is not connected gives a real text.
  f.entry->device.deviceDisconnectTime = 0;
  f.object->resetDeviceDisconnectTime();
  EXPECT_EQ(f.object->deviceDisconnectTime(), QStringLiteral("---"));
  f.entry->device.deviceDisconnectTime = 1'000'000;
  f.object->resetDeviceDisconnectTime();
  // No reset follows this change or the next, so the connection state is looked up when the text
  // is asked for, while the time itself is brought in by resetDeviceDisconnectTime.
  f.entry->state.connectionState = DeviceState::ConnectionState::Connected;
  EXPECT_EQ(f.object->deviceDisconnectTime(), QStringLiteral("---"));
  f.entry->state.connectionState = DeviceState::ConnectionState::NotConfigured;
  EXPECT_NE(f.object->deviceDisconnectTime(), QStringLiteral("---"));
}

// Does its own setup because the attribute's definition has to be in the editor before the object
// is made. Definitions and values pair up by position: index 0 is "rack" with "R12", and an edit
// of row 0 is sent as the member "rack" with "R13".
TEST(DeviceObjectTest, CustomAttributeEditsAreSentByTheirId) {
  test::App();
  auto devices = test::FixtureDevices();
  test::FakeUiDataEditor editor;
  CustomAttributeItem rack;
  rack.attribute.id = QStringLiteral("rack");
  editor.deviceAttributes.push_back(rack);
  auto entry = MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
  entry->customAttributeValues = {QStringLiteral("R12")};
  DeviceObject* object = entry->GetObject(editor);
  ASSERT_EQ(object->customAttributesModel()->rowCount(), 1);
  object->customAttributesModel()->setData(object->customAttributesModel()->index(0), "R13");
  EXPECT_TRUE(object->modified());
  ASSERT_NE(object->applyChanges(false), -1);
  const JSON::Value sent = test::Json(text::UTF8_UTF16(editor.Last("ChangeDevice")->json));
  EXPECT_EQ(static_cast<const std::wstring&>(sent[L"CustomAttributeValues"][L"rack"]), L"R13");
  // Back to the stored text: no longer an edit, nothing to send.
  object->customAttributesModel()->setData(object->customAttributesModel()->index(0), "R12");
  EXPECT_FALSE(object->modified());
  EXPECT_EQ(object->applyChanges(false), -1);
  entry.reset();
  test::ProcessUntil([] { return false; });
}

// An edit made through the parameter object belongs to the device object: it sets the device's
// flag and goes out with the device's change. The codec type is sent along although it did not
// change.
TEST(DeviceObjectTest, OpusParameterEditsMarkTheDeviceAndGoWithTheCodec) {
  Fixture f(L"KP404-2");
  OpusAudioParametersObject* opus = f.object->opusAudioCodecParameters();
  ASSERT_NE(opus, nullptr);
  opus->setComplexity(opus->complexity() == 3 ? 4 : 3);
  EXPECT_TRUE(f.object->modified());
  ASSERT_NE(f.object->applyChanges(false), -1);
  const auto keys = ChangedKeys(f.editor.Last("ChangeDevice")->json);
  EXPECT_TRUE(keys.count("RtpAudioCodecParams")) << f.editor.Last("ChangeDevice")->json;
  EXPECT_TRUE(keys.count("RtpAudioCodec"));
  // Restores the value in the shared working copy; the device's flag is then settled by the
  // explicit check, as with the device's own resets.
  opus->resetComplexity();
  f.object->checkModified();
  EXPECT_FALSE(f.object->modified());
}

TEST(DeviceObjectTest, DefaultCodecParametersAndThePreset) {
  // Payload versions that carry compressed audio, so the rules give defaults.
  Fixture f(L"TRUNK-1X", [](RestApi::Device& d) {
    d.RtpProtocolVersion = 3;
    d.RtpAudioCodec = media::AudioCodecType::OPUS;
  });
  f.object->generateDefaultAudioCodecParameters(AudioCodecType::OPUS);
  ASSERT_TRUE(f.object->checkDefaultAudioCodecParameters(AudioCodecType::OPUS));
  // The preset is derived from the parameters: 0 while they equal the defaults, 1 as soon as one
  // of them differs. Moving the complexity from 1 to 2, or from another value to 1, is enough.
  EXPECT_EQ(f.object->rtpAudioCodecPreset(), 0);
  OpusAudioParametersObject* opus = f.object->opusAudioCodecParameters();
  opus->setComplexity(opus->complexity() == 1 ? 2 : 1);
  EXPECT_EQ(f.object->rtpAudioCodecPreset(), 1);

  Fixture panel(L"KP404-2", [](RestApi::Device& d) { d.RtpProtocolVersion = 4; });
  panel.object->generateDefaultAudioCodecParameters(AudioCodecType::CompressedPCM);
  CompressedPcmAudioParametersObject* pcm = panel.object->compressedPcmParams();
  ASSERT_NE(pcm, nullptr);
  // The default frame length is tied to the device's smallest allowed data length, so both must
  // change together.
  EXPECT_EQ(pcm->frameLengthMs(), panel.object->rtpAudioDataLengthMin());
}

TEST(DeviceObjectTest, ImmediateOperations) {
  Fixture f(L"KP408-7");
  struct Case {
    const char* name;
    std::function<int(DeviceObject&)> run;
    const char* sent;
  };
  const Case cases[] = {
      {"enable", [](DeviceObject& o) { return o.enableDevice(); }, "EnableDevice"},
      {"disable", [](DeviceObject& o) { return o.disableDevice(); }, "DisableDevice"},
      {"with abonents", [](DeviceObject& o) { return o.applyDeviceAndAbonentsChanges(); }, "ChangeDevice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int id = c.run(*f.object);
    const auto* change = f.editor.Last(c.sent);
    ASSERT_NE(change, nullptr);
    // The id returned to the caller must be that of the recorded request, since a later failure is
    // matched by this id.
    EXPECT_EQ(change->id, id);
    EXPECT_EQ(change->entry, f.entry.get());
  }
  EXPECT_FALSE(f.object->modified());  // the copy is untouched

  // Test modes off: one operator change per abonent not in Off, recorded as this user's first.
  ASSERT_EQ(f.entry->abonents.size(), 2u);
  // One abonent is already off and one plays a tone, so exactly one request is expected, for the
  // second. An abonent already in Off must cause no traffic.
  f.entry->abonents[0].abonent.config.testMode = ETestMode::Off;
  f.entry->abonents[1].abonent.config.testMode = ETestMode::Tone;
  EXPECT_TRUE(f.object->checkAbonentsInTestModes());
  f.object->offAllAbonentsTestModes();
  EXPECT_EQ(f.editor.testModesSetFor, QStringList{f.entry->abonents[1].abonent.id});
  // Stops the test before calls[0] is read from an empty list. The device operations above were
  // recorded by the editor itself, so they do not count here.
  ASSERT_EQ(f.editor.rest.calls.size(), 1u);
  EXPECT_EQ(f.editor.rest.calls[0].name, "ChangeAbonentOperatorData");
  EXPECT_NE(f.editor.rest.calls[0].json.find("TestMode"), std::string::npos) << f.editor.rest.calls[0].json;
}

// Reset of the device page with its abonents table: the device and the abonent objects already
// made drop their edits; an abonent nobody opened gets no object for it.
TEST(DeviceObjectTest, ResetWithAbonentsDropsEveryHeldEdit) {
  Fixture f(L"KP408-7");
  ASSERT_EQ(f.entry->abonents.size(), 2u);
  // Only the first abonent gets an object. The second is left without one on purpose, for the
  // check at the end.
  AbonentObject* edited = f.entry->abonents[0].GetObject(f.editor);
  ASSERT_NE(edited, nullptr);
  const QString deviceTitle = f.object->title();
  const QString abonentTitle = edited->title();
  f.object->setTitle("Edited device");
  edited->setTitle("Edited abonent");
  ASSERT_TRUE(f.object->modified() && edited->modified());
  f.object->resetDeviceAndAbonentsChanges();
  EXPECT_FALSE(f.object->modified());
  EXPECT_FALSE(edited->modified());
  EXPECT_EQ(f.object->title(), deviceTitle);
  EXPECT_EQ(edited->title(), abonentTitle);
  // GetHeldObject only looks, where GetObject would make an object and spoil the check.
  EXPECT_EQ(f.entry->abonents[1].GetHeldObject(), nullptr);
  EXPECT_TRUE(f.editor.changes.empty());
}

}  // namespace
