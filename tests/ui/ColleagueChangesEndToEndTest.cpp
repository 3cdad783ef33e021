// Two consoles against the demo intercom, for each kind of page: the first holds one unsaved
// edit while the intercom's REST side changes the other fields of the same record. Both consoles'
// open pages then show the server's values; the first keeps its edit and is modified only through
// it, the second is not modified, and the first's Apply sends the edited field alone (with the
// fields the server needs to find the record), so nothing stale goes back.
#include <gtest/gtest.h>

#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "SettingsTabOwner.h"
#include "UiTestSupport.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/CodecParamObjects.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/SlotEntries.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/settings/TrunkObjects.h"
#include "ui/settings/TrunksModel.h"
#include "ui/settings/UsersModel.h"

namespace {

using namespace TolVoder;
namespace U = TolvaneCommon::Ui;

// The paths of a JSON value's members that carry a value ("Part.Field"; the members of a list's
// objects as "List[].Field"; empty lists and maps left out).
void LeafPaths(const QJsonValue& value, const QString& path, std::set<std::string>& out) {
  // The top-level call passes an empty path and must not put a dot in front: {"Id": 1, "X":
  // {"Port": 2}} gives "Id" and "X.Port".
  const QString prefix = path.isEmpty() ? QString() : path + ".";
  if (value.isObject()) {
    const QJsonObject object = value.toObject();
    // An object adds no path of its own, only those of its members, so an empty object leaves no
    // trace in the result.
    for (auto it = object.begin(); it != object.end(); ++it) LeafPaths(*it, prefix + it.key(), out);
    return;
  }
  if (value.isArray()) {
    const QJsonArray array = value.toArray();
    // The first element decides how the whole list is read. A list of plain values falls through
    // and counts as one path, so "Permissions" stands for the list however many names it holds.
    if (!array.isEmpty() && array.first().isObject()) {
      // The elements share one path, and the set merges what they have in common: two abonents
      // give one "Abonents[].AbonentId". For a body that is itself a list the path is still empty
      // here, which yields names such as "[].Id".
      for (const QJsonValue& each : array) LeafPaths(each, path + "[]", out);
      return;
    }
    if (!array.isEmpty()) out.insert(path.toStdString());
    return;
  }
  // Plain values end the recursion. A JSON null, false or zero counts as sent just like any other
  // value, because only the presence of the member matters.
  out.insert(path.toStdString());
}

// The paths of a body; those under a part that `expected` names as "Part.*" count as that one.
std::set<std::string> LeafPaths(const std::string& body, const std::set<std::string>& expected) {
  // Folds the raw paths in two steps: first the full set is collected, then those under a wildcard
  // are replaced by it. A set makes the result independent of the member order in the body.
  std::set<std::string> paths;
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body));
  // Text that is not JSON parses to a null document, whose object is empty. The result is then an
  // empty set, which fails the comparison with the expected paths instead of passing unnoticed.
  LeafPaths(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), {}, paths);
  std::set<std::string> out;
  for (const std::string& path : paths) {
    const auto whole = std::find_if(expected.begin(), expected.end(), [&](const std::string& part) {
      // Dropping only the star keeps the dot in the prefix: "X.*" becomes "X.", which takes in
      // "X.TrunkIpAddrA0" but not a neighbour whose name merely starts with X. The size check
      // keeps a bare ".*" from acting as a wildcard.
      return part.size() > 2 && part.ends_with(".*") && path.starts_with(part.substr(0, part.size() - 1));
    });
    // An unexpected path is kept under its own name, so the comparison fails and prints exactly
    // which field was sent too much. Many paths under one part collapse into a single entry.
    out.insert(whole == expected.end() ? path : *whole);
  }
  return out;
}

// The bodies of the writes that reached the intercom since its requests were cleared.
std::vector<sim::RequestRecord> Writes(sim::Intercom& demo) {
  // The records are copied in the order the intercom lists them. Reads are left out, so pages that
  // load data in the meantime do not disturb the count of writes.
  std::vector<sim::RequestRecord> out;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == "PUT" || request.method == "POST") out.push_back(request);
  return out;
}

// The names of the checks that fail, empty when all hold.
std::string Differences(std::initializer_list<std::pair<bool, const char*>> checks) {
  // The result serves both as a condition and as the failure message: with the first and third of
  // three checks failing it reads "page names, screensaver".
  std::string out;
  for (const auto& [holds, what] : checks)
    if (!holds) out += std::string(out.empty() ? "" : ", ") + what;
  return out;
}

// Gives null when the page is of another class. The functions that report differences test for
// that and return a text, so a wrong kind of page shows up as a difference.
template <class T>
T* As(QObject* page) {
  return qobject_cast<T*>(page);
}

// One row of the table that drives the first test. The functions get the page as a plain QObject
// and cast it themselves, so one sequence of steps can run over unrelated classes. Rows are filled
// by position, so a new member without a default belongs after the ones that are there, and
// existing rows need checking when the order changes.
struct Kind {
  const char* name;
  // The page as the console opens it, or null.
  std::function<QObject*(GuiController&)> open;
  // The first console's own field: the edit and whether the page still shows it.
  std::function<void(QObject*)> edit;
  // Asked of the first console's page after the colleague's change arrives, and later of the
  // second console's page, where it tells that the applied edit has come through.
  std::function<bool(QObject*)> kept;
  // The colleague's change of the other fields, as the intercom's REST side takes it.
  std::string path;
  // Has to name the record by its id and differ from the demo's values in something that `shows`
  // looks at. The trunks-tab and matrix group bodies carry the edited field as well, so there the
  // unsaved edit must hold out against an incoming value for the same field.
  std::string change;
  // What of the change an open page does not show, empty when it shows all.
  std::function<std::string(GuiController&, QObject*)> shows;
  // The first console's Apply: where it goes and the paths it carries.
  std::string applyPath;
  // Compared for equality, so a field missing from the body and a field too many both fail. An
  // entry such as "DesktopSpecific.*" stands for one or more paths under that part.
  std::set<std::string> sent;
  // Texts the Apply's body carries where a path alone says too little: a part that goes whole
  // carries the colleague's values.
  std::vector<std::string> holds = {};
  // A trunk's Apply sends its whole configuration even when nothing was edited.
  bool cleanApplySends = false;
};

// Null until the console has loaded the device. The test polls this, so a missing entry means "not
// yet" and not an error.
QObject* Device(GuiController& gui, const char* id) {
  Ui::IntercomDataManager& manager = gui.DataManager();
  Ui::DeviceEntry* entry = manager.GetDeviceEntryById(id);
  return entry ? entry->GetObject(manager) : nullptr;
}

// The page names the page holds (the panel has two abonents, so its slots show none).
std::wstring FirstPageName(Ui::DeviceObject& panel) {
  // std::as_const makes the call go through the const access to the page's data, so the check only
  // reads. The pointer is null for a device whose data has no such part.
  const Ui::DeviceKp4xxSpecific* part = Ui::GetBaseKp4xxSpecificConfig(std::as_const(panel).copy().specific);
  // An empty name differs from the expected "Front", so a panel without pages is reported under
  // "page names" and front() is not reached on an empty list.
  return part && !part->pagesInfo.empty() ? part->pagesInfo.front().Name : std::wstring();
}

// The six gain ranges use six different pairs of bounds, from -30 and 6 down to -25 and 1. Two
// ranges mixed up on the way from the server to the page would therefore show as differences,
// which equal numbers would hide.
std::string Kp412Shows(GuiController&, QObject* page) {
  auto* panel = As<Ui::DeviceKp412Object>(page);
  if (!panel) return "no key panel";
  // Only the first page name is compared here; the second, "Back", is looked for in the body of
  // the Apply. The own edit, the speaker mute permission, is left out because `kept` watches it.
  return Differences({
      {FirstPageName(*panel) == L"Front", "page names"},
      {panel->comment() == "Moved to the gallery", "comment"},
      {!panel->useScreensaver() && panel->screensaverOnTimeS() == 77 && panel->screensaverText() == "Night" &&
           panel->forcedScreensaver(),
       "screensaver"},
      {panel->lowerBoundDeviceSpeakerGainDb() == -30 && panel->upperBoundDeviceSpeakerGainDb() == 6, "device speaker"},
      {panel->lowerBoundDeviceMicrophoneGainDb() == -29 && panel->upperBoundDeviceMicrophoneGainDb() == 5,
       "device mic"},
      {panel->lowerBoundHeadsetSpeakerGainDb() == -28 && panel->upperBoundHeadsetSpeakerGainDb() == 4,
       "headset speaker"},
      {panel->lowerBoundHeadsetMicrophoneGainDb() == -27 && panel->upperBoundHeadsetMicrophoneGainDb() == 3,
       "headset mic"},
      {panel->lowerBoundChannelSpeakerGainDb() == -26 && panel->upperBoundChannelSpeakerGainDb() == 2,
       "channel speaker"},
      {panel->lowerBoundChannelMicrophoneGainDb() == -25 && panel->upperBoundChannelMicrophoneGainDb() == 1,
       "channel mic"},
      {panel->micAutoMute() && panel->micAutoMuteOnTimeMin() == 9, "mic auto mute"},
  });
}

std::vector<Kind> Kinds() {
  // The rows differ in how much an Apply may send. Where the edited field lies inside a part that
  // goes whole, the wildcard lets the whole part through, and the texts after it prove that the
  // part was built from the colleague's values and not from those loaded at the start. Where it is
  // a field of its own, the bare list of names is enough.
  return {
      {"key panel: screensaver, page names, gain ranges",
       [](GuiController& gui) { return Device(gui, "KP412-01"); },
       [](QObject* page) { As<Ui::DeviceKp412Object>(page)->setAllowToMuteSpeaker(true); },
       [](QObject* page) { return As<Ui::DeviceKp412Object>(page)->allowToMuteSpeaker(); },
       "/api/device",
       R"({"Id": "KP412-01", "Comment": "Moved to the gallery", "Kp412Specific": {
            "ScreensaverConfig": {"UseScreensaver": false, "ScreensaverOnTimeS": 77, "ScreensaverText": "Night",
                                  "ForcedScreensaver": true},
            "PagesInfo": [{"Number": 0, "Name": "Front"}, {"Number": 1, "Name": "Back"}],
            "MicAutoMute": true, "MicAutoMuteOnTimeMin": 9,
            "DeviceSpeakerGainRange": {"Min": -30.0, "Max": 6.0}, "DeviceMicGainRange": {"Min": -29.0, "Max": 5.0},
            "HeadsetSpeakerGainRange": {"Min": -28.0, "Max": 4.0}, "HeadsetMicGainRange": {"Min": -27.0, "Max": 3.0},
            "ChannelSpeakerGainRange": {"Min": -26.0, "Max": 2.0}, "ChannelMicGainRange": {"Min": -25.0, "Max": 1.0}}})",
       Kp412Shows,
       // The kind's part goes whole.
       "/api/device",
       {"Id", "Kp412Specific.*"},
       {R"("AllowToMuteSpeaker":true)", R"("Name":"Front")", R"("Name":"Back")", R"("ScreensaverText":"Night")",
        R"("ScreensaverOnTimeS":77)", R"("MicAutoMuteOnTimeMin":9)", R"("DeviceSpeakerGainRange":{"Max":6)",
        R"("ChannelMicGainRange":{"Max":1)"}},
      {"gateway: boards, screensaver, codec parameters",
       [](GuiController& gui) { return Device(gui, "KP404-08"); },
       [](QObject* page) { As<Ui::DeviceObject>(page)->opusAudioCodecParameters()->setComplexity(3); },
       [](QObject* page) { return As<Ui::DeviceObject>(page)->opusAudioCodecParameters()->complexity() == 3; },
       "/api/device",
       R"({"Id": "KP404-08", "Comment": "Rack 2", "RtpAudioCodecParams": {"DTX": false, "MaxEncodedLength": 1000},
           "Kp404Specific": {"BoardInfo": "MIC+DANTE",
             "BoardInfoExtended": [{"Type": "MIC", "Presence": true, "Serial": "m-1"},
                                   {"Type": "Dante", "Presence": true, "Serial": "d-2"}],
             "ScreensaverConfig": {"UseScreensaver": true, "ScreensaverText": "Gallery"}}})",
       [](GuiController&, QObject* page) {
         auto* gateway = As<Ui::DeviceKp404Object>(page);
         // The edit and part of the colleague's change meet inside the same codec parameters:
         // complexity 3 comes from this console, DTX and the maximum length of 1000 from the
         // server. The page has to merge them member by member, not take one side whole.
         Ui::OpusAudioParametersObject* opus = gateway ? gateway->opusAudioCodecParameters() : nullptr;
         if (!opus) return std::string("no gateway with codec parameters");
         // The board list is read from the device data itself. std::get_if gives null when the
         // variant holds another kind's part, and the check below tests that and the size before
         // it looks at the second board.
         const auto* part = std::get_if<Ui::DeviceKp404Specific>(&std::as_const(*gateway).copy().specific);
         return Differences({
             {gateway->comment() == "Rack 2", "comment"},
             {gateway->boardInfo() == "MIC+DANTE", "board info"},
             {part && part->boardInfoExtended.size() == 2 &&
                  part->boardInfoExtended[1].type == U::Kp404BoardType::Dante,
              "boards"},
             {gateway->screensaverText() == "Gallery" && gateway->useScreensaver(), "screensaver"},
             {!opus->dtx() && opus->maxEncodedLength() == 1000, "codec parameters"},
         });
       },
       // The codec's parameters go whole.
       "/api/device",
       {"Id", "RtpAudioCodec", "RtpAudioCodecParams.*"},
       {R"("Complexity":3)", R"("DTX":false)", R"("MaxEncodedLength":1000)", R"("FrameSize":"Default")"}},
      {"desktop",
       [](GuiController& gui) { return Device(gui, "DESK-16"); },
       [](QObject* page) { As<Ui::DeviceDesktopObject>(page)->setFreeChannelInactivityTimeoutSec(45); },
       [](QObject* page) { return As<Ui::DeviceDesktopObject>(page)->freeChannelInactivityTimeoutSec() == 45; },
       "/api/device",
       R"({"Id": "DESK-16", "Comment": "By the door", "DesktopSpecific": {"LayoutRows": 3, "LayoutColumns": 5,
           "AllowOffPartner": false, "AllowChannelWiseSpeakerGain": true, "AllowChannelWiseMicGain": true}})",
       [](GuiController&, QObject* page) {
         auto* desk = As<Ui::DeviceDesktopObject>(page);
         if (!desk) return std::string("no desktop");
         // The edited timeout belongs to the same part as the layout and the permissions checked
         // here. An Apply that sent the part as it was loaded would undo the colleague's 3 by 5
         // layout.
         return Differences({
             {desk->comment() == "By the door", "comment"},
             {desk->layoutRows() == 3 && desk->layoutColumns() == 5, "layout"},
             {!desk->allowOffPartner(), "off partner"},
             {desk->allowChannelWiseSpeakerGain() && desk->allowChannelWiseMicGain(), "channel gains"},
         });
       },
       // The kind's part goes whole.
       "/api/device",
       {"Id", "DesktopSpecific.*"},
       {R"("FreeChannelInactivityTimeoutSec":45)", R"("LayoutColumns":5)", R"("LayoutRows":3)",
        R"("AllowOffPartner":false)"}},
      {"SIP proxy: transports",
       [](GuiController& gui) { return Device(gui, "SIP-11"); },
       [](QObject* page) { As<Ui::DeviceObject>(page)->setTitle("PBX edited"); },
       [](QObject* page) { return As<Ui::DeviceObject>(page)->title() == "PBX edited"; },
       "/api/device",
       R"({"Id": "SIP-11", "Comment": "Second PBX", "SipProxySpecific": {"SipTransportList": [
             {"InternalKey": "udp-5060", "InternalId": 1, "UserName": "Main", "Port": 5060, "Type": "UDP"},
             {"InternalKey": "udp-5070", "InternalId": 2, "UserName": "Spare", "Port": 5070, "Type": "UDP"}]}})",
       [](GuiController&, QObject* page) {
         auto* sip = As<Ui::DeviceSipProxyObject>(page);
         if (!sip) return std::string("no SIP proxy");
         // The transports are checked by number only. They must also stay out of the Apply, since
         // the title lies outside the kind's part and the body may hold just the id and the title.
         return Differences(
             {{sip->comment() == "Second PBX", "comment"}, {sip->sipTransportInfo().size() == 2, "transports"}});
       },
       "/api/device",
       {"Id", "Title"}},
      {"trunk",
       [](GuiController& gui) { return Device(gui, "TRUNK-12"); },
       [](QObject* page) { As<Ui::DeviceObject>(page)->setTitle("Trunk edited"); },
       [](QObject* page) { return As<Ui::DeviceObject>(page)->title() == "Trunk edited"; },
       "/api/device",
       R"({"Id": "TRUNK-12", "Comment": "Van 2", "TrunkSpecific": {"Role": "Partner", "OperationMode": "Conference"}})",
       [](GuiController&, QObject* page) {
         auto* trunk = As<Ui::DeviceTrunkObject>(page);
         if (!trunk) return std::string("no trunk");
         // Role and operation mode belong to the trunk's own part, the edited title does not. The
         // Apply of two fields therefore has to leave the role as the colleague set it.
         return Differences({
             {trunk->comment() == "Van 2", "comment"},
             {trunk->trunkRole() == U::TrunkRole::Partner, "role"},
             {trunk->trunkOperationMode() == U::TrunkOperationMode::Conference, "operation mode"},
         });
       },
       "/api/device",
       {"Id", "Title"}},
      // The trunks tab's own object, not the trunk device: the server replaces its settings whole.
      {"trunks-tab trunk: settings, both sides",
       [](GuiController& gui) -> QObject* { return gui.Trunks().getObject(QStringLiteral("trunk-ob")); },
       [](QObject* page) { As<Ui::TrunkStateObject>(page)->dataObj()->setTitle("OB van edited"); },
       [](QObject* page) { return As<Ui::TrunkStateObject>(page)->dataObj()->title() == "OB van edited"; },
       "/api/trunk",
       R"({"UniqueId": "trunk-ob", "Title": "OB van", "Comment": "Fibre to van 2", "Enabled": true,
           "NumOfChannels": 24, "OperationMode": "Conference",
           "X": {"AServerIpAddr0": "127.0.0.1", "AServerIpAddr1": "127.0.0.3", "AServerTcpPort": 15360,
                 "BServerIpAddr0": "127.0.0.2", "BServerIpAddr1": "127.0.0.4", "BServerTcpPort": 15360,
                 "ServerSecureTCP": true, "TrunkIpAddrA0": "10.0.30.50", "TrunkIpAddrA1": "10.0.31.40",
                 "TrunkIpAddrB0": "10.0.30.41", "TrunkIpAddrB1": "10.0.31.41"},
           "Y": {"AServerIpAddr0": "172.16.1.20", "AServerTcpPort": 15361, "ServerSecureTCP": true}})",
       [](GuiController&, QObject* page) {
         auto* trunk = As<Ui::TrunkStateObject>(page);
         // The edits and the checks go to the data object inside the page's object, while the test
         // asks the outer object whether it is modified and tells it to apply.
         Ui::TrunkDataObject* data = trunk ? trunk->dataObj() : nullptr;
         if (!data) return std::string("no trunk");
         // One value from each side is enough to see that both nested settings were taken over:
         // the X address ends in 50, and side Y has its own server address and port 15361.
         return Differences({
             {data->comment() == "Fibre to van 2", "comment"},
             {data->numOfChannels() == 24, "channels"},
             {data->operationMode() == U::TrunkOperationMode::Conference, "operation mode"},
             {data->sideX()->trunkIpAddrA0() == "10.0.30.50", "side X address"},
             {data->sideY()->aServerIpAddr0() == "172.16.1.20" && data->sideY()->aServerTcpPort() == 15361,
              "side Y server"},
         });
       },
       "/api/trunk",
       {"UniqueId", "Title", "Comment", "NumOfChannels", "Enabled", "OperationMode", "X.*", "Y.*"},
       {R"("Title":"OB van edited")", R"("Comment":"Fibre to van 2")", R"("NumOfChannels":24)",
        R"("OperationMode":"Conference")", R"("TrunkIpAddrA0":"10.0.30.50")", R"("AServerIpAddr0":"172.16.1.20")",
        R"("AServerTcpPort":15361)"},
       true},
      {"abonent",
       [](GuiController& gui) -> QObject* {
         // An abonent is looked up by its own id, the panel's id followed by its number. It is a
         // record apart from the panel "KP412-01" that the first row changes, so the two rows do
         // not disturb each other.
         Ui::IntercomDataManager& manager = gui.DataManager();
         Ui::AbonentEntry* entry = manager.GetAbonentEntryById("KP412-01.02");
         return entry ? entry->GetObject(manager) : nullptr;
       },
       [](QObject* page) { As<Ui::AbonentObject>(page)->setTitle("Assistant edited"); },
       [](QObject* page) { return As<Ui::AbonentObject>(page)->title() == "Assistant edited"; },
       "/api/abonent",
       R"({"Id": "KP412-01.02", "Comment": "Left desk", "Alias": "AD", "InGain": 2.0, "OutGain": -6.0,
           "MuteIn": true, "GlobalAutoMuteLevelDb": -24,
           "NoiseGateParams": {"Enabled": false, "ThresholdDb": -40.0, "DelayMs": 900.0}})",
       [](GuiController&, QObject* page) {
         auto* abonent = As<Ui::AbonentObject>(page);
         if (!abonent) return std::string("no abonent");
         // The gains can be compared exactly, because 2 and -6 have exact binary forms and lose
         // nothing on the way through JSON to a float. Values such as 0.1 would need a tolerance
         // here.
         return Differences({
             {abonent->comment() == "Left desk", "comment"},
             {abonent->alias() == "AD", "alias"},
             {abonent->inGain() == 2.0f && abonent->outGain() == -6.0f, "gains"},
             {abonent->muteIn(), "mute"},
             {abonent->globalAutoMuteLevelDb() == -24, "auto mute level"},
             {!abonent->noiseGateEnabled() && abonent->noiseGateThresholdDb() == -40 &&
                  abonent->noiseGateDelayMs() == 900,
              "noise gate"},
         });
       },
       "/api/abonent",
       {"Id", "DeviceId", "Title"}},
      // The role mute's level is edited here while the other console switches the mute on.
      {"connection",
       [](GuiController& gui) -> QObject* {
         // This address takes a list of connections, so the change is an array with one element
         // and the expected paths start with "[]".
         Ui::IntercomDataManager& manager = gui.DataManager();
         Ui::IcomConnectionEntry* entry = manager.GetIcomConnectionEntryById("conn-01");
         return entry ? entry->GetObject(manager) : nullptr;
       },
       [](QObject* page) { As<Ui::IcomConnectionObject>(page)->setMasterRoleMuteValueDb(-18); },
       [](QObject* page) { return As<Ui::IcomConnectionObject>(page)->masterRoleMuteValueDb() == -18; },
       "/api/tol_intercom/connections",
       R"([{"Id": "conn-01", "Name": "Director - Presenter B", "Description": "Spare talkback",
            "AutoMuteEnabled": true, "EnableMasterRoleMute": true}])",
       [](GuiController&, QObject* page) {
         auto* connection = As<Ui::IcomConnectionObject>(page);
         if (!connection) return std::string("no connection");
         // The level being edited and the switch set by the colleague are two fields of one
         // feature. The switch must show on the page while the level stays at -18, and the Apply
         // may carry the level but not the switch, the name or the description.
         return Differences({
             {connection->name() == "Director - Presenter B", "name"},
             {connection->description() == "Spare talkback", "description"},
             {connection->autoMuteEnabled(), "auto mute"},
             {connection->enableMasterRoleMute(), "role mute"},
         });
       },
       "/api/tol_intercom/connections",
       {"[].Id", "[].ConnectionType", "[].Abonents[].AbonentId", "[].Abonents[].Type", "[].MasterRoleMuteValueDb"}},
      {"matrix group",
       [](GuiController& gui) -> QObject* {
         // The group's name is the edited field and also part of the colleague's change, which
         // sets it to "News desk". The unsaved "Newsroom" has to win on the first console's page.
         Ui::IntercomDataManager& manager = gui.DataManager();
         Ui::MatrixGroupEntry* entry = manager.GetMatrixGroupEntryById("grp-news");
         return entry ? entry->GetObject(manager) : nullptr;
       },
       [](QObject* page) { As<Ui::MatrixGroupObject>(page)->setName("Newsroom"); },
       [](QObject* page) { return As<Ui::MatrixGroupObject>(page)->name() == "Newsroom"; },
       "/api/group",
       R"({"Id": "grp-news", "Name": "News desk", "Color": 255})",
       [](GuiController&, QObject* page) {
         auto* group = As<Ui::MatrixGroupObject>(page);
         if (!group) return std::string("no group");
         // The server holds the colour as a number and the page as text: 255 is 0x0000FF, hence
         // "#0000ff". The name is not compared, because the first console goes on showing its own
         // and the wait for an empty result would never end.
         return Differences({{group->color().compare("#0000ff", Qt::CaseInsensitive) == 0, "colour"}});
       },
       // The server replaces a group whole: the colour goes along, as the server has it.
       "/api/group",
       {"Id", "Name", "Color"},
       {R"("Color":255)"}},
      {"state machine",
       [](GuiController& gui) -> QObject* {
         // State machines are found through their own model. The entry's handle then leads to the
         // page object through the data manager, where the other kinds ask the entry directly.
         Ui::AutomationStateMachineEntry* entry = gui.StateMachines().GetAutomationStateMachineEntryById("sm-onair");
         return entry ? gui.DataManager().getObject(entry->Handle()) : nullptr;
       },
       [](QObject* page) { As<Ui::AutomationStateMachineObject>(page)->setComment("Edited here"); },
       [](QObject* page) { return As<Ui::AutomationStateMachineObject>(page)->comment() == "Edited here"; },
       "/api/automation/state_machine",
       R"({"Id": "sm-onair", "UserName": "On air light", "Enabled": false, "StartActionsEnabled": true,
           "ActionsOffId": ["gpo:KP404-08:1:off"]})",
       [](GuiController&, QObject* page) {
         auto* machine = As<Ui::AutomationStateMachineObject>(page);
         if (!machine) return std::string("no state machine");
         // The comment edited here is not in the change, and the Apply may send only the id and
         // that comment. Sending the enabled state along would risk switching the machine back on.
         return Differences({
             {machine->userName() == "On air light", "name"},
             {!machine->enabled(), "enabled"},
             {machine->startActionsEnabled(), "start actions"},
             {machine->actionsOff() == QStringList{"gpo:KP404-08:1:off"}, "off actions"},
         });
       },
       "/api/automation/state_machine",
       {"Id", "Comment"}},
  };
}

// For each kind the order is fixed: open both pages, edit on the first, change on the server, wait
// for both pages, apply, and look at the one request that results. The edit has to come before the
// change, otherwise no unsaved edit would be there to protect.
TEST(DemoEndToEnd, AColleaguesChangeOfEachKindReachesTheOpenPagesAndTheOwnEditStays) {
  // The kinds change records of their own, so one pair of consoles serves them all.
  test::TwoConsolesOnDemo consoles;
  ASSERT_TRUE(consoles.Start());
  sim::Intercom& demo = consoles.demo;
  GuiController& one = consoles.first->Gui();
  GuiController& two = consoles.second->Gui();
  // A failed ASSERT leaves only this lambda, so the remaining kinds still run. The lambda must
  // return nothing for the ASSERT macros to compile.
  const auto check = [&](const Kind& kind) {
    // Each console loads the records by itself, so both have to be polled before the pages can be
    // taken.
    ASSERT_TRUE(test::PumpUntil([&] { return kind.open(one) && kind.open(two); }));
    // The same objects are used until the end of the check, the way an open page holds on to its
    // object. An update that replaced the object instead of changing it would not pass.
    QObject* mine = kind.open(one);
    QObject* theirs = kind.open(two);
    // The common base supplies modified() and applyChanges() for the kinds in the table, whatever
    // their class.
    auto* editable = qobject_cast<Ui::TolEditableObject*>(mine);
    auto* onlooker = qobject_cast<Ui::TolEditableObject*>(theirs);
    ASSERT_TRUE(editable && onlooker);
    // If the page already showed the new values, the wait further down would succeed at once and
    // prove nothing about the notification.
    ASSERT_FALSE(kind.shows(one, mine).empty()) << "the change must differ from the demo's values";
    kind.edit(mine);
    ASSERT_TRUE(editable->modified());

    // Returns the HTTP status. Anything but 200 means that the intercom refused the change and
    // that there is nothing for the consoles to receive.
    ASSERT_EQ(demo.Change("PUT", kind.path, kind.change), 200);
    // Stops the check on failure, since an Apply on a page without the colleague's values would
    // only add misleading errors. The message lists the parts still missing when the time ran out.
    ASSERT_TRUE(test::PumpUntil([&] { return kind.shows(one, mine).empty(); })) << kind.shows(one, mine);
    EXPECT_TRUE(test::PumpUntil([&] { return kind.shows(two, theirs).empty(); })) << kind.shows(two, theirs);
    EXPECT_TRUE(kind.kept(mine));
    EXPECT_TRUE(editable->modified());
    // The second console changed nothing, so values that came from the server must not count as
    // edits of its user.
    EXPECT_FALSE(onlooker->modified());
    // With nothing modified, applyChanges gives -1 and sends no request. Kinds that send their
    // configuration regardless are left out of this check.
    if (!kind.cleanApplySends) {
      EXPECT_EQ(onlooker->applyChanges(false), -1);
    }

    // Drops what was recorded so far, including the writes of the kinds before, so that the count
    // below covers the first console's Apply alone.
    demo.Rest().ClearRequests();
    ASSERT_NE(editable->applyChanges(false), -1);
    // The page becomes unmodified again once its edit is applied; the recorded requests are read
    // only after that.
    ASSERT_TRUE(test::PumpUntil([&] { return !editable->modified(); }));
    const std::vector<sim::RequestRecord> writes = Writes(demo);
    // Exactly one write: a second one could carry fields that the expected paths do not cover. It
    // also makes the access to the first element valid.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, kind.applyPath);
    EXPECT_EQ(writes[0].status, 200) << writes[0].body;
    // The expected set is used twice, first to fold the paths under its wildcards and then as the
    // value to compare with. Without the folding, a part that goes whole would need each of its
    // fields listed.
    EXPECT_EQ(LeafPaths(writes[0].body, kind.sent), kind.sent) << writes[0].body;
    for (const std::string& text : kind.holds) EXPECT_NE(writes[0].body.find(text), std::string::npos) << text;
    // The colleague's values stay on the server and on both pages.
    EXPECT_TRUE(test::PumpUntil([&] { return kind.kept(theirs); }));
    // Checked once more after the Apply, because its answer and notification update the pages
    // again and could bring back older values.
    EXPECT_EQ(kind.shows(one, mine), "");
    EXPECT_EQ(kind.shows(two, theirs), "");
  };
  for (const Kind& kind : Kinds()) {
    // Adds the kind's name to the failures inside the check, which would otherwise all point to
    // the same lines of the lambda.
    SCOPED_TRACE(kind.name);
    check(kind);
  }
}

// ---- the users page: a form in QML over the users model, with no editable object of its own

QObject* Child(QObject* parent, const char* property) {
  // Reads an object from a property of the page. A missing parent, or a property that holds no
  // object, gives null, so calls can be chained and tested once at the end.
  return parent ? parent->property(property).value<QObject*>() : nullptr;
}

QString FieldText(QObject* form, const char* field) {
  QObject* item = Child(form, field);
  // The placeholder cannot equal an expected text, so a missing field fails the comparison and is
  // recognisable in the message.
  return item ? item->property("text").toString() : QStringLiteral("<no field>");
}

// Sets the text property directly, without key events. The ASSERT ends only this function, and the
// caller goes on and finds the form unmodified.
void Type(QObject* form, const char* field, const QString& text) {
  QObject* item = Child(form, field);
  ASSERT_NE(item, nullptr) << field;
  item->setProperty("text", text);
}

// An enabled button's click, as its handler takes it.
bool Click(QObject* button) {
  // Invoking the signal would run the handler even on a disabled button, so the enabled state is
  // tested first. The result is false for a missing or disabled button, which lets the test also
  // check that Apply is not on offer.
  return button && button->property("enabled").toBool() && QMetaObject::invokeMethod(button, "clicked");
}

// A map of the page's JavaScript, as JSON text.
std::string Json(const QVariant& value) {
  // A JavaScript object arrives wrapped as a QJSValue and has to be unwrapped before it can be
  // read as a map. Values that come from C++ are used as they are, and something that is not a map
  // ends up as "{}".
  const QVariant plain = value.canConvert<QJSValue>() ? qvariant_cast<QJSValue>(value).toVariant() : value;
  return QJsonDocument(QJsonObject::fromVariantMap(plain.toMap())).toJson(QJsonDocument::Compact).toStdString();
}

// The form's visible tabs that are checked, in key order.
std::string CheckedTabs(QObject* form) {
  const QVariant tabs = form->property("usrVisibleTabs");
  const QVariant plain = tabs.canConvert<QJSValue>() ? qvariant_cast<QJSValue>(tabs).toVariant() : tabs;
  // QVariantMap sorts by key, so the text does not depend on the order the server uses.
  // Permissions sent as Connections, Trunks, Logging read "Connections,Logging,Trunks" here; tabs
  // whose value is false are skipped.
  const QVariantMap map = plain.toMap();
  std::string out;
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it.value().toBool()) out += (out.empty() ? "" : ",") + it.key().toStdString();
  return out;
}

constexpr int kCoordinator = 2;  // the role box's index, as the users model numbers the roles

// The counterpart of Kind for the users page, which keeps its state in the properties of a QML
// form. Edits therefore go through fields and buttons, and the checks read the form.
struct UserKind {
  const char* name;
  // The account is followed by its id, because both its name and its role can change during a
  // check.
  const char* id;
  // The first console's own edit, its undoing on the page, and whether the form still shows it.
  std::function<void(QObject* page, QObject* form)> edit;
  // Takes back the own edit without an Apply. What is still marked as modified afterwards could
  // only come from the colleague's change.
  std::function<void(QObject* page, QObject* form)> undo;
  std::function<bool(QObject* form)> kept;
  // The colleague's change as the intercom's REST side takes it, and what of it a form does not show.
  std::string change;
  // Empty when the form shows the whole change, like the function of the same name in the first
  // table. A changed password cannot be checked this way.
  std::function<std::string(QObject* form)> shows;
  // What the other page shows of the first console's applied edit.
  std::function<bool(QObject* form)> seen;
  // The paths of the first console's Apply, texts it carries and texts it must not.
  std::set<std::string> sent;
  std::vector<std::string> holds;
  // Looked for in the request, in the record the form keeps and in the users models of both
  // consoles. Left empty where the first console itself sends a password.
  std::vector<std::string> never;
};

std::vector<UserKind> UserKinds() {
  // The two rows mirror each other: in the first the own edit is the name and the colleague sets a
  // password, in the second the own edit is a password and the colleague changes the name.
  // Together they check that neither field drags the other along.
  return {
      {"typed name; the colleague changes the visible tabs and sets a password",
       "u-coord",
       [](QObject*, QObject* form) { Type(form, "nameField", "coordinator-east"); },
       [](QObject*, QObject* form) { Type(form, "nameField", "coordinator"); },
       [](QObject* form) { return FieldText(form, "nameField") == "coordinator-east"; },
       R"({"Id": "u-coord", "Permissions": ["Connections", "Trunks", "Logging"], "Password": "Colleague-Secret-1!"})",
       [](QObject* form) {
         // The change names no role, so the form has to go on showing the coordinator role. A body
         // with only some of the fields must not reset the others.
         return Differences({
             {form->property("usrRole").toInt() == kCoordinator, "role"},
             {CheckedTabs(form) == "Connections,Logging,Trunks", "visible tabs"},
         });
       },
       [](QObject* form) { return FieldText(form, "nameField") == "coordinator-east"; },
       // The account's record always carries its name, role and permissions.
       {"Id", "Name", "Role", "Permissions"},
       {R"("Name":"coordinator-east")", R"("Role":"Coordinator")",
        R"("Permissions":["Connections","Trunks","Logging"])"},
       {R"("Password")", "Colleague-Secret-1!"}},
      {"typed password; the colleague renames the account and makes it a coordinator",
       "u-operator",
       [](QObject*, QObject* form) {
         // The password field is filled only after the button has put the form into password
         // change.
         ASSERT_TRUE(Click(Child(form, "changePasswordButton")));
         Type(form, "passwordField", "Typed-Secret-9!");
       },
       [](QObject* page, QObject*) { ASSERT_TRUE(Click(Child(page, "resetButton"))); },
       [](QObject* form) {
         // The text alone is not enough: an update that ended the password change while leaving
         // the text in the field would also lose the edit.
         return form->property("pwdChangeInProgress").toBool() && FieldText(form, "passwordField") == "Typed-Secret-9!";
       },
       R"({"Id": "u-operator", "Name": "operator-west", "Role": "Coordinator", "Permissions": ["Connections"]})",
       [](QObject* form) {
         // These three arrive while a password is half typed. The later Apply must carry them
         // beside the password, because the account's record goes out with its name, role and
         // permissions.
         return Differences({
             {FieldText(form, "nameField") == "operator-west", "name"},
             {form->property("usrRole").toInt() == kCoordinator, "role"},
             {CheckedTabs(form) == "Connections", "visible tabs"},
         });
       },
       // A password is never shown.
       [](QObject*) { return true; },
       {"Id", "Name", "Role", "Permissions", "Password"},
       {R"("Name":"operator-west")", R"("Role":"Coordinator")", R"("Permissions":["Connections"])",
        R"("Password":"Typed-Secret-9!")"},
       {}},
  };
}

TEST(DemoEndToEnd, AColleaguesChangeOfAUserReachesBothUsersPagesAndTheOwnEditStays) {
  test::TwoConsolesOnDemo consoles;
  ASSERT_TRUE(consoles.Start());
  sim::Intercom& demo = consoles.demo;
  GuiController& one = consoles.first->Gui();
  GuiController& two = consoles.second->Gui();
  // The demo has six accounts. Both models must hold them before the pages are made and an account
  // is selected by name.
  ASSERT_TRUE(test::PumpUntil([&] { return one.Users().rowCount() == 6 && two.Users().rowCount() == 6; }));
  // One engine per console keeps the two pages apart. The engines are declared before the windows
  // because locals are destroyed in reverse order, so the windows go before the engines they were
  // made in.
  QQmlEngine engineOne;
  QQmlEngine engineTwo;
  std::unique_ptr<QObject> windowOne = test::MakeSettingsOwner(engineOne, one);
  std::unique_ptr<QObject> windowTwo = test::MakeSettingsOwner(engineTwo, two);
  ASSERT_TRUE(windowOne && windowTwo);
  QObject* mine = Child(windowOne.get(), "users");
  QObject* theirs = Child(windowTwo.get(), "users");
  ASSERT_TRUE(mine && theirs) << "both consoles' users are administrators";
  QObject* myForm = Child(mine, "form");
  QObject* theirForm = Child(theirs, "form");
  ASSERT_TRUE(myForm && theirForm);
  // The page has no editable object to ask, so its own property takes the place of modified().
  const auto modified = [](QObject* page) { return page->property("modifiedByUser").toBool(); };

  const auto check = [&](const UserKind& kind) {
    // The page selects by name, so the current name is fetched by id. This happens before the edit
    // and the change, while both consoles still show the same name.
    const QString account = one.Users().GetUserName(kind.id);
    // selectUser returns the name that is now selected, so another result means that the page did
    // not switch to the account.
    ASSERT_EQ(test::Call(windowOne.get(), "selectUser", account).toString(), account);
    ASSERT_EQ(test::Call(windowTwo.get(), "selectUser", account).toString(), account);
    // As in the first test, guards the wait below against succeeding before the change has been
    // made.
    ASSERT_FALSE(kind.shows(myForm).empty()) << "the change must differ from the demo's values";
    kind.edit(mine, myForm);
    ASSERT_TRUE(modified(mine));

    ASSERT_EQ(demo.Change("PUT", "/api/user", kind.change), 200);
    ASSERT_TRUE(test::PumpUntil([&] { return kind.shows(myForm).empty(); })) << kind.shows(myForm);
    EXPECT_TRUE(test::PumpUntil([&] { return kind.shows(theirForm).empty(); })) << kind.shows(theirForm);
    EXPECT_TRUE(kind.kept(myForm));
    EXPECT_TRUE(modified(mine));
    EXPECT_FALSE(modified(theirs));
    // The second page has nothing to apply, so its button has to be disabled and the click
    // refused.
    EXPECT_FALSE(Click(Child(theirs, "applyButton")));
    // Modified through the own edit alone.
    kind.undo(mine, myForm);
    // Would stay true if the page compared its fields with the values from before the colleague's
    // change. In the first row the changed tabs would then still count as an edit after the name
    // is typed back.
    EXPECT_FALSE(modified(mine));
    // The undo has emptied the form of its edit, so it is made again to give the Apply something
    // to send.
    kind.edit(mine, myForm);

    demo.Rest().ClearRequests();
    ASSERT_TRUE(Click(Child(mine, "applyButton")));
    // A sent password leaves the form unmodified before the server has answered: wait for both.
    ASSERT_TRUE(test::PumpUntil([&] {
      // The list is fetched anew in each round, since a copy taken once would not see the request
      // arrive. Status 0 counts as not answered yet, and the test for an empty list comes first to
      // protect the access to the first element.
      const std::vector<sim::RequestRecord> sent = Writes(demo);
      return !sent.empty() && sent[0].status != 0 && !modified(mine);
    }));
    const std::vector<sim::RequestRecord> writes = Writes(demo);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].path, "/api/user");
    EXPECT_EQ(writes[0].status, 200) << writes[0].body;
    // Both rows expect the name, role and permissions; only the second may contain a password. An
    // empty password sent along with the name would show up here as an extra path.
    EXPECT_EQ(LeafPaths(writes[0].body, kind.sent), kind.sent) << writes[0].body;
    for (const std::string& text : kind.holds) EXPECT_NE(writes[0].body.find(text), std::string::npos) << text;
    // The colleague's values stay on both pages; a typed password is not kept for another Apply.
    EXPECT_TRUE(test::PumpUntil([&] { return kind.seen(theirForm); }));
    EXPECT_EQ(kind.shows(myForm), "");
    EXPECT_EQ(kind.shows(theirForm), "");
    // Both forms are checked, not just the one where a password was typed, since the second
    // console receives the same notifications.
    for (QObject* form : {myForm, theirForm}) {
      EXPECT_EQ(form->property("usrPwd").toString(), "");
      for (const std::string& text : kind.never) {
        EXPECT_EQ(writes[0].body.find(text), std::string::npos) << text;
        // The kept record is the form's own copy of the account. A password left in it could go
        // out with a later Apply, although no field shows it.
        EXPECT_EQ(Json(form->property("keptUser")).find(text), std::string::npos) << text;
      }
    }
    for (GuiController* gui : {&one, &two})
      for (const std::string& text : kind.never) {
        // The row is looked up by id, because the account may have been renamed and moved by then.
        // The model's record is searched as JSON text, so a password under any field name would be
        // found.
        const int row = gui->Users().findRowById(kind.id);
        EXPECT_EQ(Json(gui->Users().get(row)).find(text), std::string::npos) << text;
      }
  };
  for (const UserKind& kind : UserKinds()) {
    SCOPED_TRACE(kind.name);
    check(kind);
  }
}

}  // namespace
