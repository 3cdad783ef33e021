// The device objects of each kind: which class serves which entry, validity and the default parts,
// the sub-objects they own, a notification that changes the part's kind, the exact bodies of the
// kind parts' changes, the audio layouts, the abonent titles reset and the commutator panel's
// occupied slots.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <cctype>
#include <memory>
#include <string>

#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "rest/DeviceRequests.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ChangeBodies.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

struct Fixture {
  explicit Fixture(const wchar_t* id) {
    test::App();
    auto devices = test::FixtureDevices();
    entry = test::MakeDevice(test::FixtureDevice(devices, id));
    object = entry->GetObject(editor);
  }
  ~Fixture() {
    entry.reset();
    test::ProcessUntil([] { return false; });
  }
  // The body of the device change the object's edits give, or "-1" when nothing is sent.
  std::string Applied() {
    const int id = object->applyChanges(false);
    if (id == -1) return "-1";
    JSON::Value blank;
    RestApi::DeviceChangeRequest().ToJson(blank);
    return test::ChangedBody(editor.changes.back().json, blank.GetUtf8String());
  }
  test::FakeUiDataEditor editor;
  std::unique_ptr<DeviceEntry> entry;
  DeviceObject* object = nullptr;
};

TEST(DeviceKindObjectsTest, EachEntryKindGetsItsClassValid) {
  const struct {
    const wchar_t* id;
    const char* className;
  } rows[] = {
      {L"SIP-1", "TolVoder::Ui::DeviceSipProxyObject"},  {L"KP404-2", "TolVoder::Ui::DeviceKp404Object"},
      {L"KP408-7", "TolVoder::Ui::DeviceKp412Object"},   {L"KP416S-1", "TolVoder::Ui::DeviceKp412Object"},
      {L"KP432-1", "TolVoder::Ui::DeviceKp432Object"},   {L"KP401-1", "TolVoder::Ui::DeviceKp401Object"},
      {L"TRUNK-1X", "TolVoder::Ui::DeviceTrunkObject"},  {L"DESK-1", "TolVoder::Ui::DeviceDesktopObject"},
      {L"PANDOR-1", "TolVoder::Ui::DevicePandorObject"}, {L"DECT-1", "TolVoder::Ui::DeviceObject"},
      {L"VIRT-1", "TolVoder::Ui::DeviceObject"},
  };
  for (const auto& row : rows) {
    Fixture f(row.id);
    SCOPED_TRACE(row.className);
    EXPECT_STREQ(f.object->metaObject()->className(), row.className);
    EXPECT_TRUE(f.object->valid());
    EXPECT_FALSE(f.object->modified());
    EXPECT_EQ(f.Applied(), "-1");
  }
}

// Made over an entry without its kind of part, an object is invalid, its copy holds the kind's
// default part and it offers no screensaver; nothing throws for the SIP proxy object either.
// Synchronization needs the media service's audio both ways.
TEST(DeviceKindObjectsTest, MediaServiceSynchronizationNeedsAudioBothWays) {
  using Tolvane::Core::ServiceType;
  const struct {
    ServiceType service;
    bool applicable;
  } rows[] = {{ServiceType::Logging, false},
              {ServiceType::Generator, false},
              {ServiceType::RtpProxy, true},
              {ServiceType::SysAudio, true}};
  for (const auto& row : rows) {
    test::App();
    auto devices = test::FixtureDevices();
    RestApi::Device rest = test::FixtureDevice(devices, L"PANDOR-1");
    RestApi::DevicePandorSpecific part;
    part.ServiceType = row.service;
    rest.ModelSpecific = part;
    test::FakeUiDataEditor editor;
    auto entry = test::MakeDevice(rest);
    auto* object = qobject_cast<DevicePandorObject*>(entry->GetObject(editor));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->isRtpSynchronizationApplicable(), row.applicable) << static_cast<int>(row.service);
    entry.reset();
    test::ProcessUntil([] { return false; });
  }
}

TEST(DeviceKindObjectsTest, ObjectOverAnEntryOfAnotherKindIsInvalidWithTheDefaultPart) {
  Fixture f(L"DECT-1");
  DeviceKp404Object kp404(f.editor, *f.entry);
  EXPECT_FALSE(kp404.valid());
  EXPECT_EQ(kp404.getScreensaverObject(), nullptr);
  const auto& part = std::get<DeviceKp404Specific>(kp404.copy().specific);
  EXPECT_TRUE(part.screensaver.useScreensaver);
  EXPECT_EQ(part.screensaver.screensaverOnTimeS, 180u);
  EXPECT_EQ(part.screensaver.screensaverText, QStringLiteral("Кесло"));

  DeviceSipProxyObject sip(f.editor, *f.entry);
  EXPECT_FALSE(sip.valid());
  EXPECT_TRUE(sip.sipTransportInfo().isEmpty());
  EXPECT_EQ(sip.applyChanges(false), -1);

  DeviceKp432Object kp432(f.editor, *f.entry);
  EXPECT_FALSE(kp432.valid());
  const auto& commutator = std::get<DeviceKp432Specific>(kp432.copy().specific);
  EXPECT_EQ(commutator.tapControlMode, CommutatorTapControlMode::Click);
  EXPECT_EQ(commutator.partnerAutoMuteLevelDb, -20);
  EXPECT_EQ(commutator.timeToSwitchToHoldModeMs, 500u);

  DeviceTrunkObject trunk(f.editor, *f.entry);
  EXPECT_FALSE(trunk.valid());
  EXPECT_EQ(trunk.trunkRole(), TrunkRole::Unknown);
  DeviceDesktopObject desktop(f.editor, *f.entry);
  EXPECT_EQ(desktop.freeChannelInactivityTimeoutSec(), 600u);
  DevicePandorObject service(f.editor, *f.entry);
  EXPECT_FALSE(service.valid());
  EXPECT_TRUE(std::holds_alternative<DevicePandorSpecific>(service.copy().specific));
  EXPECT_EQ(service.svcType(), PandorServiceType::Undefined);
}

TEST(DeviceKindObjectsTest, SubObjectsAreOwnedByTheDeviceObjectAndGoWithIt) {
  Fixture f(L"KP408-7");
  auto* panel = qobject_cast<DeviceKp4xxObject*>(f.object);
  ASSERT_NE(panel, nullptr);
  QPointer<DeviceScreensaverConfigObject> screensaver = panel->getScreensaverObject();
  ASSERT_FALSE(screensaver.isNull());
  EXPECT_EQ(QJSEngine::objectOwnership(screensaver), QJSEngine::CppOwnership);
  EXPECT_EQ(screensaver->parent(), nullptr);
  // Forwarded both ways, and an edit through the sub-object marks the device modified.
  QSignalSpy forwarded(panel, &DeviceKp4xxObject::screensaverTextChanged);
  screensaver->setScreensaverText(QStringLiteral("Pause"));
  EXPECT_EQ(forwarded.count(), 1);
  EXPECT_EQ(panel->screensaverText(), QStringLiteral("Pause"));
  EXPECT_TRUE(panel->modified());
  delete f.object;
  EXPECT_TRUE(screensaver.isNull());
  EXPECT_EQ(f.entry->GetHeldObject(), nullptr);  // the destroyed object cleared the entry's cache
}

// The sub-objects are the device object's, not the engine's, and go before the working copy they
// edit: the panel's screensaver settings first, then the codec parameters, then the custom
// attributes. A parameter editor is made only over parameters of the device's codec.
TEST(DeviceKindObjectsTest, SubObjectsGoInOrderAndOnlyOverParametersOfTheirCodec) {
  test::App();
  auto devices = test::FixtureDevices();
  RestApi::Device rest = test::FixtureDevice(devices, L"KP408-7");
  std::get<RestApi::DeviceKp408Specific>(rest.ModelSpecific).DeviceClass = TolvaneCommon::Kp4xxDeviceClass::Emulator;
  rest.RtpProtocolVersion = 4;  // compressed payloads: the rules give the emulator codec defaults
  rest.RtpAudioCodec = media::AudioCodecType::OPUS;
  {
    test::FakeUiDataEditor editor;
    auto entry = test::MakeDevice(rest);
    auto* panel = qobject_cast<DeviceKp4xxObject*>(entry->GetObject(editor));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->opusAudioCodecParameters(), nullptr) << "no parameters stored";
    panel->generateDefaultAudioCodecParameters(AudioCodecType::OPUS);
    QStringList gone;
    const std::pair<QObject*, QString> parts[] = {{panel->getScreensaverObject(), "screensaver"},
                                                  {panel->opusAudioCodecParameters(), "opus"},
                                                  {panel->customAttributesModel(), "attributes"}};
    for (const auto& [part, name] : parts) {
      ASSERT_NE(part, nullptr) << name.toStdString();
      EXPECT_EQ(part->parent(), nullptr);
      EXPECT_EQ(QJSEngine::objectOwnership(part), QJSEngine::CppOwnership);
      QObject::connect(part, &QObject::destroyed, [&gone, name = name] { gone << name; });
    }
    delete panel;
    EXPECT_EQ(gone, QStringList({"screensaver", "opus", "attributes"}));
    EXPECT_EQ(entry->GetHeldObject(), nullptr);
  }
  // Parameters of the other codec in the record: no Opus editor either.
  rest.RtpAudioCodecParams = std::make_shared<media::CompressedPcmAudioCodecParameters>();
  test::FakeUiDataEditor editor;
  auto entry = test::MakeDevice(rest);
  DeviceObject* object = entry->GetObject(editor);
  EXPECT_EQ(object->opusAudioCodecParameters(), nullptr);
  EXPECT_EQ(object->compressedPcmParams(), nullptr);
  entry.reset();
  test::ProcessUntil([] { return false; });
}

// A notification may replace the entry's part by one of another kind: the object then turns
// invalid (no address into the old part survives) and the entry makes one of the new kind.
TEST(DeviceKindObjectsTest, PartOfAnotherKindInTheEntryInvalidatesTheObject) {
  Fixture f(L"KP408-7");
  auto* panel = qobject_cast<DeviceKp4xxObject*>(f.object);
  QJSEngine engine;
  engine.newQObject(panel);  // QML holds it
  panel->setScreensaverText(QStringLiteral("Pause"));
  QSignalSpy validity(panel, &TolBaseObject::validChanged);
  f.entry->device.specific = DeviceTrunkSpecific{};
  panel->checkModified();
  EXPECT_FALSE(panel->valid());
  EXPECT_EQ(validity.count(), 1);
  panel->getScreensaverObject()->resetChanges();  // reads nothing of the replaced part
  panel->resetChanges();
  EXPECT_EQ(panel->applyChanges(false), -1);
  DeviceObject* replacement = f.entry->GetObject(f.editor);
  EXPECT_NE(replacement, panel);
  EXPECT_STREQ(replacement->metaObject()->className(), "TolVoder::Ui::DeviceTrunkObject");
  EXPECT_TRUE(replacement->valid());
  // One that turned invalid while its entry still held it clears the entry's pointer as it dies.
  f.entry->device.specific = DeviceDesktopSpecific{};
  replacement->checkModified();
  ASSERT_FALSE(replacement->valid());
  ASSERT_EQ(f.entry->GetHeldObject(), replacement);
  delete replacement;
  EXPECT_EQ(f.entry->GetHeldObject(), nullptr);
}

TEST(DeviceKindObjectsTest, KindPartEditsSendTheWholePart) {
  {
    Fixture f(L"TRUNK-1X");
    auto* trunk = qobject_cast<DeviceTrunkObject*>(f.object);
    trunk->setTrunkOperationMode(TrunkOperationMode::Conference);
    EXPECT_EQ(f.Applied(), test::Body(R"({"TrunkSpecific":{"OperationMode":"Conference"}})"));
  }
  {
    Fixture f(L"DESK-1");
    auto* desktop = qobject_cast<DeviceDesktopObject*>(f.object);
    desktop->setLayoutRows(6);
    EXPECT_EQ(f.Applied(), test::Body(R"({"DesktopSpecific":{"AllowChannelWiseMicGain":false,)"
                                      R"("AllowChannelWiseSpeakerGain":false,"AllowOffPartner":true,)"
                                      R"("FreeChannelInactivityTimeoutSec":600,"LayoutColumns":8,"LayoutRows":6}})"));
  }
  {
    Fixture f(L"KP432-1");
    auto* commutator = qobject_cast<DeviceKp432Object*>(f.object);
    commutator->setAllowTap(false);
    const JSON::Value body = test::Json(text::UTF8_UTF16(f.Applied()));
    EXPECT_EQ(body.GetMap().size(), 1u);
    EXPECT_FALSE(body[L"Kp432Specific"].TryGet<bool>(L"AllowTap", true));
  }
  {
    // The gateway's screensaver lives in its own part, the program panel's mode in its part.
    Fixture f(L"KP404-2");
    auto* gateway = qobject_cast<DeviceKp404Object*>(f.object);
    gateway->setScreensaverText(QStringLiteral("Pause"));
    const JSON::Value body = test::Json(text::UTF8_UTF16(f.Applied()));
    EXPECT_EQ(body.GetMap().size(), 1u);
    EXPECT_EQ(body[L"Kp404Specific"][L"ScreensaverConfig"].TryGet<std::wstring>(L"ScreensaverText", L""), L"Pause");
  }
  {
    Fixture f(L"KP401-1");
    auto* program = qobject_cast<DeviceKp401Object*>(f.object);
    program->setStreamMode(false);
    const JSON::Value body = test::Json(text::UTF8_UTF16(f.Applied()));
    EXPECT_EQ(body.GetMap().size(), 1u);
    EXPECT_NE(body[L"Kp401Specific"].Find(L"StreamMode"), nullptr);
  }
  {
    Fixture f(L"KP408-7");
    auto* panel = qobject_cast<DeviceKp412Object*>(f.object);
    panel->setChannelMenuInactivityTimeSec(20);
    EXPECT_EQ(panel->channelMenuInactivityTimeSec(), 20u);
    const JSON::Value body = test::Json(text::UTF8_UTF16(f.Applied()));
    EXPECT_EQ(body.GetMap().size(), 1u);
    EXPECT_EQ(body[L"Kp408Specific"].TryGet<int>(L"ChannelMenuInactivityTimeMs", 0), 20000);
    // Back to the stored value: nothing differs, nothing is sent.
    panel->setChannelMenuInactivityTimeSec(15);
    EXPECT_FALSE(panel->modified());
    EXPECT_EQ(f.Applied(), "-1");
  }
}

// The panel settings the property page edits by name, as QML writes them: each reaches the
// family part (one member of the body), reads back, and goes back with resetChanges.
TEST(DeviceKindObjectsTest, PanelPageSettingsReachThePartAndReset) {
  const struct {
    const char* name;
    QVariant value;
    const wchar_t* key;
  } rows[] = {
      {"allowSelfWiseMicGain", true, L"AllowSelfWiseMicGain"},
      {"allowChannelWiseSpeakerGain", true, L"AllowChannelWiseSpeakerGain"},
      {"hideMissedCallTime", 45, L"HideMissedCallTime"},
      {"freeChannelInactivityTimeoutSec", 90, L"FreeChannelInactivityTimeoutSec"},
      {"pageSwitchingMode", 2, L"PageSwitchingMode"},
      {"isolatedPageMode", 1, L"IsolatedPageMode"},
      {"audioDeviceSwitchTimeMs", 1500, L"AudioDeviceSwitchTimeMs"},
      {"allowToReassignSlots", true, L"AllowToReassignSlot"},
      {"allowTransmissionReset", true, L"AllowTransmissionReset"},
      {"loggingMicSpeakerAdjustment", true, L"LoggingMicSpeakerAdjustment"},
      {"systemMenuItem", false, L"SystemMenuItem"},
      {"lowerBoundDeviceSpeakerGainDb", -20, L"DeviceSpeakerGainRange"},
      {"upperBoundChannelMicrophoneGainDb", 6, L"ChannelMicGainRange"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f(L"KP408-7");
    QObject* panel = f.object;
    const QVariant before = panel->property(row.name);
    ASSERT_TRUE(before.isValid());
    ASSERT_NE(before.toInt(), row.value.toInt());
    ASSERT_TRUE(panel->setProperty(row.name, row.value));
    EXPECT_EQ(panel->property(row.name).toInt(), row.value.toInt());
    EXPECT_TRUE(f.object->modified());
    const JSON::Value body = test::Json(text::UTF8_UTF16(f.Applied()));
    EXPECT_EQ(body.GetMap().size(), 1u);
    const JSON::Value part = body[L"Kp408Specific"];
    ASSERT_EQ(part.GetMap().count(row.key), 1u);
    // The enumerations go out by name and the bounds inside their range; the rest carry the
    // value written.
    if (row.value.typeId() == QMetaType::Bool) {
      EXPECT_EQ(part.TryGet<bool>(row.key, !row.value.toBool()), row.value.toBool());
    } else if (std::string(row.name).find("Mode") == std::string::npos &&
               std::string(row.name).find("Bound") == std::string::npos) {
      EXPECT_EQ(part.TryGet<int>(row.key, -1), row.value.toInt());
    }
    f.object->resetChanges();
    EXPECT_EQ(panel->property(row.name), before);
    EXPECT_FALSE(f.object->modified());
  }
}

// A current gain's reset sends the gain at 0 dB with the other pending edits, in one change;
// an invalid object sends nothing.
TEST(DeviceKindObjectsTest, GainResetSendsThePendingEditsWithIt) {
  Fixture f(L"KP408-7");
  auto* panel = qobject_cast<DeviceKp412Object*>(f.object);
  panel->setTitle("Desk 9");
  const std::size_t before = f.editor.changes.size();
  ASSERT_EQ(panel->deviceMicGain(), 2.0f);
  EXPECT_NE(panel->resetToDefDeviceMicGain(), -1);
  ASSERT_EQ(f.editor.changes.size(), before + 1);
  const JSON::Value body = test::Json(text::UTF8_UTF16(f.editor.changes.back().json));
  EXPECT_EQ(body[L"Kp408Specific"].TryGet<float>(L"DeviceMicGain", 1.0f), 0.0f);
  EXPECT_EQ(body.TryGet<std::wstring>(L"Title", L""), L"Desk 9");
  EXPECT_EQ(panel->deviceMicGain(), 0.0f);

  Fixture other(L"KP408-7");
  auto* stale = qobject_cast<DeviceKp412Object*>(other.object);
  stale->setHideMissedCallTime(stale->hideMissedCallTime() + 1);
  const std::size_t sent = other.editor.changes.size();
  stale->SetValid(false, false);
  EXPECT_EQ(stale->resetToDefDeviceMicGain(), -1);
  EXPECT_EQ(other.editor.changes.size(), sent);
}

TEST(DeviceKindObjectsTest, ResetChangesReloadsTheKindPart) {
  Fixture f(L"KP401-1");
  auto* kp401 = qobject_cast<DeviceKp401Object*>(f.object);
  ASSERT_TRUE(kp401->streamMode());
  QSignalSpy mode(kp401, &DeviceKp401Object::streamModeChanged);
  kp401->setStreamMode(false);
  kp401->setMicAutoMute(!kp401->micAutoMute());
  EXPECT_TRUE(kp401->modified());
  kp401->resetChanges();
  EXPECT_TRUE(kp401->streamMode());
  EXPECT_FALSE(kp401->modified());
  EXPECT_EQ(mode.count(), 2);
  EXPECT_EQ(f.Applied(), "-1");
}

// The slot counts are the domain library's: 4 for an empty, AES or analog board, 8 for the
// others, so a microphone board covers the next position like a Dante board.
TEST(DeviceKindObjectsTest, GatewayBoardsLayoutPlacesBoardsOnTheGrid) {
  using B = Kp404BoardType;
  const struct {
    std::vector<B> boards;
    std::vector<std::pair<int, int>> listed;  // first slot, slot count
  } rows[] = {
      {{B::Analog, B::Analog, B::MIC}, {{0, 4}, {4, 4}, {8, 8}}},
      {{B::MIC, B::None, B::AES}, {{0, 8}, {8, 4}}},
      {{B::None, B::AES}, {{4, 4}}},
      {{B::Dante, B::Dante_Ex, B::Analog}, {{0, 8}, {8, 4}}},
      {{}, {}},
  };
  Fixture f(L"KP404-2");
  auto* gateway = qobject_cast<DeviceKp404Object*>(f.object);
  for (const auto& row : rows) {
    auto& part = std::get<DeviceKp404Specific>(gateway->copy().specific);
    part.boardInfoExtended.clear();
    for (B type : row.boards)
      part.boardInfoExtended.push_back(DeviceBoardInfo{}), part.boardInfoExtended.back().type = type;
    std::vector<std::pair<int, int>> listed;
    for (const QVariant& board : gateway->getAudioIoBoardsLayout())
      listed.emplace_back(board.toMap()["boardFirstSlot"].toInt(), board.toMap()["boardSlotsNum"].toInt());
    EXPECT_EQ(listed, row.listed) << row.boards.size();
  }
}

TEST(DeviceKindObjectsTest, AudioIoLayoutListsAbonentsByChannelThenMode) {
  Fixture f(L"KP404-2");
  const std::pair<int, AudioIoMode> channels[] = {{3, AudioIoMode::Default}, {1, AudioIoMode::MonoIn}};
  for (std::size_t i = 0; i < 2; ++i) {
    f.entry->abonents[i].abonent.audioIoNum = channels[i].first;
    f.entry->abonents[i].abonent.audioIoMode = channels[i].second;
  }
  const QVariantList layout = f.object->getAudioIoLayout();
  ASSERT_EQ(layout.size(), 2);
  EXPECT_EQ(layout[0].toMap()["id"].toString(), QStringLiteral("KP404-2.02"));
  EXPECT_EQ(layout[0].toMap()["ioMode"].toInt(), static_cast<int>(AudioIoMode::MonoIn));
  EXPECT_EQ(layout[1].toMap()["ioNum"].toUInt(), 3u);
  EXPECT_EQ(layout[1].toMap()["boardType"].toInt(), static_cast<int>(Kp404BoardType::MIC));
  f.object->SetValid(false, true);
  EXPECT_TRUE(f.object->getAudioIoLayout().isEmpty());
}

// The default titles come from the stored device title, which the change carries: an unapplied
// title edit is neither used nor sent. Titles already at their default are left out.
TEST(DeviceKindObjectsTest, AbonentTitlesResetFromTheStoredTitle) {
  Fixture f(L"KP404-2");
  f.entry->device.title = QStringLiteral("Gate");
  f.object->setTitle(QStringLiteral("Unapplied"));
  const int id = f.object->resetAllAbonentsTitles();
  ASSERT_NE(id, -1);
  const auto* sent = f.editor.rest.Last("ChangeDevice");
  ASSERT_NE(sent, nullptr);
  const JSON::Value body = test::Json(text::UTF8_UTF16(sent->json));
  EXPECT_EQ(body.TryGet<std::wstring>(L"Title", L""), L"Gate");
  EXPECT_EQ(sent->json.find("Unapplied"), std::string::npos);
  ASSERT_EQ(body[L"Abonents"].ArraySize(), 2u);
  const std::wstring first = body[L"Abonents"][0].TryGet<std::wstring>(L"Title", L"");
  EXPECT_NE(first.find(L"Gate"), std::wstring::npos);
  // As the server's notification would: the first abonent takes its new title.
  f.entry->abonents[0].abonent.config.title = QString::fromStdWString(first);
  EXPECT_EQ(f.object->resetAllAbonentsTitles(), id + 1);
  const JSON::Value second = test::Json(text::UTF8_UTF16(f.editor.rest.Last("ChangeDevice")->json));
  ASSERT_EQ(second[L"Abonents"].ArraySize(), 1u);
  f.entry->abonents[1].abonent.config.title =
      QString::fromStdWString(second[L"Abonents"][0].TryGet<std::wstring>(L"Title", L""));
  const std::size_t calls = f.editor.rest.calls.size();
  EXPECT_EQ(f.object->resetAllAbonentsTitles(), -1);
  EXPECT_EQ(f.editor.rest.calls.size(), calls);
  f.entry->abonents[1].abonent.config.title = QStringLiteral("x");
  f.editor.rest.stopped = true;
  EXPECT_EQ(f.object->resetAllAbonentsTitles(), -1);
}

// Without a stored title the defaults are built from the device id.
TEST(DeviceKindObjectsTest, TitlesOfAnUntitledDeviceComeFromItsId) {
  Fixture f(L"KP404-2");
  f.entry->device.title.clear();
  ASSERT_NE(f.object->resetAllAbonentsTitles(), -1);
  const JSON::Value body = test::Json(text::UTF8_UTF16(f.editor.rest.Last("ChangeDevice")->json));
  EXPECT_EQ(body.TryGet<std::wstring>(L"Title", L"x"), L"");
  ASSERT_EQ(body[L"Abonents"].ArraySize(), 2u);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(body[L"Abonents"][i].TryGet<std::wstring>(L"Title", L"").rfind(L"KP404-2", 0), 0u) << i;
}

// The device's abonent objects are the entries' own: the same while QML holds them, new ones (the
// old ones invalid) when QML never took them; none for an invalid device object.
TEST(DeviceKindObjectsTest, AbonentObjectsAreTheEntriesOwn) {
  Fixture f(L"KP404-2");
  const QList<AbonentObject*> unseen = f.object->getAbonentObjects();
  ASSERT_EQ(unseen.size(), 2);
  QPointer<AbonentObject> old = unseen[0];
  const QList<AbonentObject*> made = f.object->getAbonentObjects();
  EXPECT_NE(made[0], unseen[0]);
  ASSERT_FALSE(old.isNull());
  EXPECT_FALSE(old->valid());
  EXPECT_EQ(made[0], f.entry->abonents[0].GetHeldObject());
  QJSEngine engine;
  for (AbonentObject* abonent : made) engine.newQObject(abonent);
  EXPECT_EQ(f.object->getAbonentObjects(), made);
  f.object->SetValid(false, true);
  EXPECT_TRUE(f.object->getAbonentObjects().isEmpty());
  EXPECT_TRUE(test::ProcessUntil([&] { return old.isNull(); }));
}

// The commutator panel's reset reloads its tap settings and slots, and only when modified.
TEST(DeviceKindObjectsTest, CommutatorResetReloadsTapSettingsAndSlots) {
  Fixture f(L"KP432-1");
  auto* commutator = qobject_cast<DeviceKp432Object*>(f.object);
  auto& edited = std::get<DeviceKp432Specific>(commutator->copy().specific);
  ASSERT_TRUE(commutator->allowTap());
  edited.occupiedSlots.clear();  // no edit the flag sees: the reset leaves it
  commutator->resetChanges();
  EXPECT_TRUE(edited.occupiedSlots.empty());

  QSignalSpy tap(commutator, &DeviceKp432Object::allowTapChanged);
  QSignalSpy mode(commutator, &DeviceKp432Object::tapControlModeChanged);
  const CommutatorTapControlMode stored = commutator->tapControlMode();
  commutator->setAllowTap(false);
  commutator->setTapControlMode(stored == CommutatorTapControlMode::Click ? CommutatorTapControlMode::Hold
                                                                          : CommutatorTapControlMode::Click);
  ASSERT_TRUE(commutator->modified());
  commutator->resetChanges();
  EXPECT_FALSE(commutator->modified());
  EXPECT_TRUE(commutator->allowTap());
  EXPECT_EQ(commutator->tapControlMode(), stored);
  EXPECT_EQ(tap.count(), 2);
  EXPECT_EQ(mode.count(), 2);
  EXPECT_EQ(edited.occupiedSlots, std::get<DeviceKp432Specific>(f.entry->device.specific).occupiedSlots);
  EXPECT_EQ(f.Applied(), "-1");
}

// After a notification changed the occupied slots, a later change carries the new ones.
TEST(DeviceKindObjectsTest, OccupiedSlotsFollowTheNotification) {
  Fixture f(L"KP432-1");
  auto* commutator = qobject_cast<DeviceKp432Object*>(f.object);
  auto& stored = std::get<DeviceKp432Specific>(f.entry->device.specific);
  stored.occupiedSlots.erase(stored.occupiedSlots.begin());
  stored.abonentsRowStates.clear();
  commutator->resetOccupiedSlots();
  commutator->resetAbonentsRowStates();
  EXPECT_FALSE(commutator->modified());
  commutator->setAllowTap(false);
  const JSON::Value body = test::Json(text::UTF8_UTF16(f.Applied()));
  EXPECT_EQ(body[L"Kp432Specific"][L"OccupiedSlots"].ObjectSize(), 1u);
  EXPECT_EQ(body[L"Kp432Specific"][L"AbonentsRowStates"].ArraySize(), 0u);
}

// Panels and desktop clients reset their per-channel gains through the editor at once.
TEST(DeviceKindObjectsTest, ChannelGainsResetThroughTheEditor) {
  const struct {
    const wchar_t* device;
    bool valid;
    QStringList calls;
  } rows[] = {
      {L"KP408-7", true, {"ResetChannelSpeakerGain", "ResetChannelMicGain"}},
      {L"DESK-1", true, {"ResetChannelSpeakerGain", "ResetChannelMicGain"}},
      {L"KP408-7", false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(text::UTF16_UTF8(row.device));
    Fixture f(row.device);
    if (!row.valid) f.object->SetValid(false, false);
    ASSERT_TRUE(QMetaObject::invokeMethod(f.object, "resetChannelSpeakerGain"));
    ASSERT_TRUE(QMetaObject::invokeMethod(f.object, "resetChannelMicGain"));
    EXPECT_EQ(f.editor.calls, row.calls);
    EXPECT_TRUE(f.editor.changes.empty());
  }
}

// A one-abonent panel that may no longer mute its microphone or speaker unmutes its abonent, by
// an edit or by a reset; allowing muting, or the other permission, leaves the abonent alone.
TEST(DeviceKindObjectsTest, TakingAMutePermissionUnmutesTheOnlyAbonent) {
  const struct {
    const char* permission;
    const char* cleared;
    const char* kept;
  } rows[] = {
      {"allowToMuteMicrophone", "muteIn", "muteOut"},
      {"allowToMuteSpeaker", "muteOut", "muteIn"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.permission);
    for (const bool byReset : {false, true}) {
      SCOPED_TRACE(byReset ? "reset" : "edit");
      Fixture f(L"KP416S-1");
      ASSERT_TRUE(f.entry->alwaysOneAbonent);
      ASSERT_FALSE(f.object->property(row.permission).toBool());  // as stored
      AbonentObject* abonent = f.entry->abonents.front().GetObject(f.editor);
      QJSEngine engine;
      engine.newQObject(abonent);
      f.object->setProperty(row.permission, true);
      abonent->setProperty(row.cleared, true);
      abonent->setProperty(row.kept, true);
      EXPECT_TRUE(abonent->property(row.cleared).toBool()) << "allowing muting touches no abonent";
      QSignalSpy cleared(abonent, (QByteArray("2") + row.cleared + "Changed()").constData());
      if (byReset)
        QMetaObject::invokeMethod(
            f.object, (QByteArray("reset") + char(std::toupper(row.permission[0])) + (row.permission + 1)).constData());
      else f.object->setProperty(row.permission, false);
      EXPECT_FALSE(f.object->property(row.permission).toBool());
      EXPECT_FALSE(abonent->property(row.cleared).toBool());
      EXPECT_EQ(cleared.count(), 1);
      EXPECT_TRUE(abonent->property(row.kept).toBool());
      EXPECT_TRUE(abonent->modified()) << "the other mute is still an edit";
      abonent->setProperty(row.kept, false);
      EXPECT_FALSE(abonent->modified());
    }
  }
  // An object that no longer stands for its panel leaves the abonent alone.
  Fixture f(L"KP416S-1");
  AbonentObject* abonent = f.entry->abonents.front().GetObject(f.editor);
  QJSEngine engine;
  engine.newQObject(abonent);
  abonent->setMuteIn(true);
  f.object->setProperty("allowToMuteMicrophone", true);
  f.object->SetValid(false, false);
  f.object->setProperty("allowToMuteMicrophone", false);
  EXPECT_TRUE(abonent->muteIn());
}

}  // namespace
