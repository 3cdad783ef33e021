/*
 * Builds the editable object that matches a device's kind and implements the kind-specific part of
 * its editing. Each object works on a copy of the device record: getters read mostly from that
 * copy, setters write a field and name the signal for it, and resets take the field back from the
 * stored record. The constructors first see that the copy holds the right variant part, then mark
 * the object invalid if the stored record is of another kind. Key panels form a chain in which
 * ResetPanel and ResetFamily do the shared resets and the outermost resetChanges calls
 * ReloadSpecific last. Screensaver and SIP transport objects refer to fields inside the copy, so
 * they must go before the part they point into is replaced.
 */
#include "ui/data/DeviceKindObjects.h"

#include <QJSEngine>

#include "intercom/GatewayBoards.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/IcomAbonentObject.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

// The class follows from the variant alternative that the stored record holds now. The value of
// the part is not used, just its type.
DeviceObject* DeviceEntry::CreateObject(IUiDataEditor& editor) const {
  return std::visit(
      [&](const auto& part) -> DeviceObject* {
        using Part = std::decay_t<decltype(part)>;
        // The comparison is by exact type, so a part that shares a base with another does not
        // match that other's branch: a KP401 part gets DeviceKp401Object, not DeviceKp4xxObject.
        // KP412 and KP416S parts share one class. A kind without a branch of its own ends in the
        // plain DeviceObject, so a new kind that needs its own object must be added here.
        if constexpr (std::is_same_v<Part, DeviceSipProxySpecific>) return new DeviceSipProxyObject(editor, *this);
        else if constexpr (std::is_same_v<Part, DeviceKp4xxSpecific>) return new DeviceKp4xxObject(editor, *this);
        else if constexpr (std::is_same_v<Part, DeviceKp401Specific>) return new DeviceKp401Object(editor, *this);
        else if constexpr (std::is_same_v<Part, DeviceKp404Specific>) return new DeviceKp404Object(editor, *this);
        else if constexpr (std::is_same_v<Part, DeviceKp412Specific> || std::is_same_v<Part, DeviceKp416SSpecific>)
          return new DeviceKp412Object(editor, *this);
        else if constexpr (std::is_same_v<Part, DeviceKp432Specific>) return new DeviceKp432Object(editor, *this);
        else if constexpr (std::is_same_v<Part, DeviceTrunkSpecific>) return new DeviceTrunkObject(editor, *this);
        else if constexpr (std::is_same_v<Part, DeviceDesktopSpecific>) return new DeviceDesktopObject(editor, *this);
        else if constexpr (std::is_same_v<Part, DevicePandorSpecific>) return new DevicePandorObject(editor, *this);
        else return new DeviceObject(editor, *this);
      },
      device.specific);
}

namespace {

// The copy's part of the kind, a default one put in place when the copy holds another.
template <class Part>
Part& EmplacedPart(DeviceSpecific& specific) {
  // Emplacing destroys the alternative held before, so references into the old part dangle
  // afterwards. When the copy already holds Part nothing is touched, and earlier references and
  // edited values stay good.
  if (!std::holds_alternative<Part>(specific)) specific.emplace<Part>();
  return std::get<Part>(specific);
}

// A screensaver object over the copy's settings and a look-up of the stored ones, forwarding its
// signals to the owner's of the same names and made invalid with it.
template <class Owner>
std::unique_ptr<DeviceScreensaverConfigObject> MakeScreensaver(Owner* owner, DeviceScreensaverConfig& edited,
                                                               DeviceScreensaverConfigObject::StoredLookup stored) {
  // The object is tied to the settings inside the owner's copy by reference, while the stored
  // settings come through a function. The look-up can therefore find the current record at the
  // time of each call and return null when there is none of the right kind.
  auto object = std::make_unique<DeviceScreensaverConfigObject>(std::move(stored), edited);
  DeviceScreensaverConfigObject* raw = object.get();
  // The unique_ptr is the owner. Without this mark the QML engine could take over an object that
  // has no parent and is handed to a script, and its garbage collector would then delete it a
  // second time.
  QJSEngine::setObjectOwnership(raw, QJSEngine::CppOwnership);
  QObject::connect(raw, &DeviceScreensaverConfigObject::shouldCheckModified, owner, &DeviceObject::checkModified);
  // Passing raw as the context object ends this connection when the screensaver is destroyed, so
  // the lambda cannot run on a dead pointer after the owner has dropped it. Just the change to
  // invalid is passed on; an owner that becomes valid again does not revive the screensaver.
  QObject::connect(owner, &TolBaseObject::validChanged, raw, [owner, raw] {
    if (!owner->valid()) raw->setInvalid();
  });
  // The signals are named through Owner, not DeviceObject, so a class that uses this helper must
  // declare these four signals itself or inherit them.
  QObject::connect(raw, &DeviceScreensaverConfigObject::useScreensaverChanged, owner, &Owner::useScreensaverChanged);
  QObject::connect(raw, &DeviceScreensaverConfigObject::screensaverOnTimeSChanged, owner,
                   &Owner::screensaverOnTimeSChanged);
  QObject::connect(raw, &DeviceScreensaverConfigObject::screensaverTextChanged, owner, &Owner::screensaverTextChanged);
  QObject::connect(raw, &DeviceScreensaverConfigObject::forcedScreensaverChanged, owner,
                   &Owner::forcedScreensaverChanged);
  return object;
}

}  // namespace

// ---- SIP proxy

DeviceSipProxyObject::DeviceSipProxyObject(IUiDataEditor& editor, const DeviceEntry& entry)
    : DeviceObject(editor, entry) {
  // A mismatched part makes the object invalid rather than throwing on the GUI thread.
  if (!std::holds_alternative<DeviceSipProxySpecific>(entry.device.specific)) SetValid(false, false);
  // The part is put in place even after the object has been marked invalid, because the transports
  // object needs a list to refer to. m_transports is thus set for an invalid object too, and the
  // methods below use it without a null test.
  auto& edited = EmplacedPart<DeviceSipProxySpecific>(copy().specific);
  // The look-up asks for the stored part anew at each call and keeps no pointer to it, so it gives
  // null instead of a stale address once the part cannot be found.
  m_transports = std::make_unique<SipTransportsObject>(edited.sipTransports, [this] {
    const auto* stored = StoredPart<DeviceSipProxySpecific>();
    return stored ? &stored->sipTransports : nullptr;
  });
  QJSEngine::setObjectOwnership(m_transports.get(), QJSEngine::CppOwnership);
  connect(m_transports.get(), &SipTransportsObject::setModified, this, &DeviceSipProxyObject::setModifiedSlot);
  // Fills the transports from the stored record at the start. On a kind mismatch there is no
  // stored SIP part to fill them from, so the step is left out.
  if (valid()) m_transports->resetSipTransports();
  emit sipTransportInfoChanged();
}

// Ends the transports in the destructor body, while this object and the copy they refer to are
// still whole.
DeviceSipProxyObject::~DeviceSipProxyObject() { m_transports.reset(); }

// A true from the transports is enough to mark the device modified. A false speaks for the
// transports alone, and other fields of the device may still be edited, so the flag is not cleared
// here but left to checkModified.
void DeviceSipProxyObject::setModifiedSlot(bool modified) {
  if (!valid()) return;
  if (modified) doSetModified(true);
  else checkModified();
}

void DeviceSipProxyObject::resetSipTransportInfo() {
  if (!CheckKind()) return;
  m_transports->resetSipTransports();
  emit sipTransportInfoChanged();
}

// The general device fields go back first, then the transports. resetSipTransportInfo runs
// CheckKind again, which covers a change of state during the base reset.
void DeviceSipProxyObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  DeviceObject::resetChanges();
  resetSipTransportInfo();
  ReloadSpecific();
}

// ---- KP404

DeviceKp404Object::DeviceKp404Object(IUiDataEditor& editor, const DeviceEntry& entry) : DeviceObject(editor, entry) {
  // The screensaver made below refers to a field inside this part, so the copy must keep the same
  // KP404 part for as long as the screensaver lives. On a mismatch the constructor returns early,
  // with a default part in the copy and m_screensaver null.
  DeviceKp404Specific& edited = EmplacedPart<DeviceKp404Specific>(copy().specific);
  if (!std::holds_alternative<DeviceKp404Specific>(entry.device.specific)) {
    SetValid(false, false);
    return;
  }
  m_screensaver = MakeScreensaver(this, edited.screensaver, [this]() -> const DeviceScreensaverConfig* {
    const DeviceKp404Specific* stored = StoredPart<DeviceKp404Specific>();
    return stored ? &stored->screensaver : nullptr;
  });
}

// Destroying the screensaver here also cuts its connections to this object's signals before the
// base part of the object is torn down.
DeviceKp404Object::~DeviceKp404Object() { m_screensaver.reset(); }

// Reads the copy and gives an empty string when the copy holds another kind.
QString DeviceKp404Object::boardInfo() const {
  return EditedPart<DeviceKp404Specific>() ? EditedPart<DeviceKp404Specific>()->boardInfo : QString();
}

// The four screensaver setters pass the value on and do nothing for an object built on a
// mismatched record, where m_screensaver is null. The change signals come back through the
// connections made in MakeScreensaver, so none is emitted here.
void DeviceKp404Object::setUseScreensaver(bool value) {
  if (m_screensaver) m_screensaver->setUseScreensaver(value);
}
void DeviceKp404Object::setScreensaverOnTimeS(quint32 value) {
  if (m_screensaver) m_screensaver->setScreensaverOnTimeS(value);
}
void DeviceKp404Object::setScreensaverText(const QString& value) {
  if (m_screensaver) m_screensaver->setScreensaverText(value);
}
void DeviceKp404Object::setForcedScreensaver(bool value) {
  if (m_screensaver) m_screensaver->setForcedScreensaver(value);
}

// A missing part on either side is handed to ResetPartValue as a null pointer; the ternaries keep
// a null part from being dereferenced to reach its member.
void DeviceKp404Object::resetBoardInfo() {
  const DeviceKp404Specific* stored = StoredPart<DeviceKp404Specific>();
  ResetPartValue(EditedPart<DeviceKp404Specific>() ? &EditedPart<DeviceKp404Specific>()->boardInfo : nullptr,
                 stored ? &stored->boardInfo : nullptr, &DeviceKp404Object::boardInfoChanged);
}

// The whole list is copied and no signal goes out, unlike in resetBoardInfo. Whoever shows the
// result of getAudioIoBoardsLayout is not told from here that it may have changed.
void DeviceKp404Object::resetBoardInfoExtended() {
  const DeviceKp404Specific* stored = StoredPart<DeviceKp404Specific>();
  if (DeviceKp404Specific* edited = EditedPart<DeviceKp404Specific>(); edited && stored)
    edited->boardInfoExtended = stored->boardInfoExtended;
}

// An unmodified object is left alone, so no reset signals are sent for it. The null test on the
// screensaver matches the early return in the constructor.
void DeviceKp404Object::resetChanges() {
  if (!CheckKind() || !modified()) return;
  DeviceObject::resetChanges();
  if (m_screensaver) m_screensaver->resetChanges();
  resetBoardInfo();
  ReloadSpecific();
}

// Turns the edited board list into one map per visible board, with its first slot, width, type and
// name; empty positions move the slot count but are not listed. Suppose an empty position takes 1
// slot and a board takes 2. The list board, none, board then gives first slots 0 and 2: the first
// board adds 1 and sets covering, and the none entry adds 1 more and clears it. A copy of another
// kind gives an empty list.
QVariantList DeviceKp404Object::getAudioIoBoardsLayout() const {
  QVariantList out;
  const DeviceKp404Specific* part = EditedPart<DeviceKp404Specific>();
  if (!part) return out;
  auto slotsOf = [](Kp404BoardType type) {
    return static_cast<int>(TolvaneCommon::GetGatewayDeviceOccupiedSlotsNum(Kp404BoardTypeConv.Backward(type)));
  };
  // A board wider than an empty board position covers the next position, which is not listed.
  const int base = slotsOf(Kp404BoardType::None);
  // State carried from entry to entry: slot is the next free slot number, previous the width of
  // the entry before, and covering tells that the current entry lies under the board listed before
  // it. Starting previous at the empty width makes the first entry behave as if an empty position
  // came before it.
  int slot = 0;
  int previous = base;
  bool covering = false;
  auto stepOver = [&](int count) {
    slot += count;
    if (base < previous) {
      slot -= base;
      covering = false;
    } else {
      covering = true;
    }
  };
  for (const DeviceBoardInfo& board : part->boardInfoExtended) {
    const int count = slotsOf(board.type);
    // An empty position ends any covering, so the entry after it is taken as a board in its own
    // right.
    if (board.type == Kp404BoardType::None) {
      slot += count;
      covering = false;
    } else if (covering) {
      stepOver(count);
    } else {
      // The map takes slot before it is advanced, so boardFirstSlot is where the board begins.
      out.append(QVariantMap{{QStringLiteral("boardFirstSlot"), slot},
                             {QStringLiteral("boardSlotsNum"), count},
                             {QStringLiteral("boardType"), static_cast<int>(board.type)},
                             {QStringLiteral("boardName"), EnumConvert::toString(board.type)}});
      // A board no wider than an empty position advances by its full width. A wider one advances
      // by the excess alone, since the entry of the position it covers brings the rest: for a
      // width of 2 over an empty width of 1, it adds 1 here and a none entry after it adds the
      // other 1.
      if (count <= base) slot += count;
      else stepOver(count - base);
    }
    previous = count;
  }
  return out;
}

// ---- key panels

DeviceKp4xxObject::DeviceKp4xxObject(IUiDataEditor& editor, const DeviceEntry& entry) : DeviceObject(editor, entry) {
  // Derived panel classes pass through here as well, so any part with the common panel settings is
  // accepted and kept, and a plain panel part is put in just when the copy has none. Whether the
  // exact kind fits is for the derived constructors to check, after the screensaver has already
  // been made.
  DeviceKp4xxSpecific& edited = GetOrEmplaceBaseKp4xxSpecificConfig(copy().specific);
  if (!GetBaseKp4xxSpecificConfig(entry.device.specific)) {
    SetValid(false, false);
    return;
  }
  // The look-up goes through StoredPanel and not through an exact part type, because the stored
  // record may hold the part of a derived panel kind.
  m_screensaver = MakeScreensaver(this, edited.screensaver, [this]() -> const DeviceScreensaverConfig* {
    const DeviceKp4xxSpecific* stored = StoredPanel();
    return stored ? &stored->screensaver : nullptr;
  });
}

// As with the KP404, the screensaver goes while the copy it refers to still exists.
DeviceKp4xxObject::~DeviceKp4xxObject() { m_screensaver.reset(); }

// This form can change the copy: if it holds no panel part, a default one replaces what is there.
// Code that must not do that tests GetBaseKp4xxSpecificConfig first, as resetPagesInfo does.
DeviceKp4xxSpecific& DeviceKp4xxObject::Panel() { return GetOrEmplaceBaseKp4xxSpecificConfig(copy().specific); }
// A const read cannot put a part in place, so it falls back to one shared default part. Getters
// built on it then return default values instead of failing.
const DeviceKp4xxSpecific& DeviceKp4xxObject::Panel() const {
  static const DeviceKp4xxSpecific none;
  const DeviceKp4xxSpecific* part = GetBaseKp4xxSpecificConfig(copy().specific);
  return part ? *part : none;
}
// Null both when there is no stored record and when the record is no panel, so callers need a
// single test.
const DeviceKp4xxSpecific* DeviceKp4xxObject::StoredPanel() const {
  const DeviceSpecific* stored = StoredSpecific();
  return stored ? GetBaseKp4xxSpecificConfig(*stored) : nullptr;
}

// Makes a reset without a setter, for values whose other ways of changing are written by hand.
// Part and Stored are the names of the class's accessor methods, which lets the same macro serve
// different classes.
#define IC_PANEL_RESET(Class, Part, Stored, Name, member, signal) \
  void Class::reset##Name() { \
    const auto* stored = Stored(); \
    ResetPartValue(&Part().member, stored ? &stored->member : nullptr, &Class::signal); \
  }

// Makes a setter and a reset for one field. The two use the same signal, so listeners need not
// tell an edit from a reset. The setter goes through the non-const accessor, and Stored may give
// null, which is passed on as a null pointer.
#define IC_PANEL_VALUE(Class, Part, Stored, Name, member, Type, signal) \
  void Class::set##Name(Type value) { SetPartValue(&Part().member, value, &Class::signal); } \
  void Class::reset##Name() { \
    const auto* stored = Stored(); \
    ResetPartValue(&Part().member, stored ? &stored->member : nullptr, &Class::signal); \
  }

// These values go into the record in the unit in which they arrive, with no conversion. Their
// resets are also listed in ResetPanel; a value added here needs an entry there to be signalled
// with the others.
IC_PANEL_VALUE(DeviceKp4xxObject, Panel, StoredPanel, CurrentPage, currentPage, quint32, currentPageChanged)
IC_PANEL_VALUE(DeviceKp4xxObject, Panel, StoredPanel, MicAutoMute, micAutoMute, bool, micAutoMuteChanged)
IC_PANEL_VALUE(DeviceKp4xxObject, Panel, StoredPanel, MicAutoMuteOnTimeMin, micAutoMuteOnTimeMin, quint32,
               micAutoMuteOnTimeMinChanged)
IC_PANEL_VALUE(DeviceKp4xxObject, Panel, StoredPanel, TimeToSwitchToHoldModeMs, timeToSwitchToHoldModeMs, quint32,
               timeToSwitchToHoldModeMsChanged)
IC_PANEL_VALUE(DeviceKp4xxObject, Panel, StoredPanel, IncomingConnectionIndication, incomingConnectionIndication,
               EIncomingConnectionIndication, incomingConnectionIndicationChanged)

// Whole seconds on the screen, milliseconds in the record.
void DeviceKp4xxObject::setVoxIndicationDelayS(quint32 value) {
  // For example, 3 on the screen becomes 3000 in the record. The product is 32 bits wide, so the
  // value must not exceed 4294967 seconds.
  SetPartValue(&Panel().voxIndicationDelayMs, value * 1000u, &DeviceKp4xxObject::voxIndicationDelaySChanged);
}
void DeviceKp4xxObject::setDialogIndicationDelayS(quint32 value) {
  SetPartValue(&Panel().dialogIndicationDelayMs, value * 1000u, &DeviceKp4xxObject::dialogIndicationDelaySChanged);
}
// Cuts the stored time down to whole seconds before the copy takes it, so the copy gets a value
// that the setter could have produced: a stored 2500 becomes 2000, shown as 2. Without a stored
// panel the copy keeps its value.
void DeviceKp4xxObject::resetVoxIndicationDelayS() {
  const DeviceKp4xxSpecific* stored = StoredPanel();
  if (!stored) return;
  const std::uint32_t value = stored->voxIndicationDelayMs / 1000 * 1000;
  ResetPartValue(&Panel().voxIndicationDelayMs, &value, &DeviceKp4xxObject::voxIndicationDelaySChanged);
}
// The same cut to whole seconds applies here, so a stored 999 becomes 0.
void DeviceKp4xxObject::resetDialogIndicationDelayS() {
  const DeviceKp4xxSpecific* stored = StoredPanel();
  if (!stored) return;
  const std::uint32_t value = stored->dialogIndicationDelayMs / 1000 * 1000;
  ResetPartValue(&Panel().dialogIndicationDelayMs, &value, &DeviceKp4xxObject::dialogIndicationDelaySChanged);
}
void DeviceKp4xxObject::resetDeviceClass() {
  const DeviceKp4xxSpecific* stored = StoredPanel();
  ResetPartValue(&Panel().deviceClass, stored ? &stored->deviceClass : nullptr, &DeviceKp4xxObject::deviceClassChanged);
}

// These setters are silent no-ops when the constructor found no stored panel and made no
// screensaver object.
void DeviceKp4xxObject::setUseScreensaver(bool value) {
  if (m_screensaver) m_screensaver->setUseScreensaver(value);
}
void DeviceKp4xxObject::setScreensaverOnTimeS(quint32 value) {
  if (m_screensaver) m_screensaver->setScreensaverOnTimeS(value);
}
void DeviceKp4xxObject::setScreensaverText(const QString& value) {
  if (m_screensaver) m_screensaver->setScreensaverText(value);
}
void DeviceKp4xxObject::setForcedScreensaver(bool value) {
  if (m_screensaver) m_screensaver->setForcedScreensaver(value);
}

// The test on the copy keeps Panel() from replacing a part of another kind with a default one. The
// pages are copied without a signal.
void DeviceKp4xxObject::resetPagesInfo() {
  const DeviceKp4xxSpecific* stored = StoredPanel();
  if (stored && GetBaseKp4xxSpecificConfig(copy().specific)) Panel().pagesInfo = stored->pagesInfo;
}

// Shared by the panel classes, and therefore without CheckKind and ReloadSpecific: the calling
// resetChanges does both, once, around its own extra resets. The base method is called by its
// qualified name, because a virtual call would land in the derived resetChanges and recurse.
void DeviceKp4xxObject::ResetPanel() {
  DeviceObject::resetChanges();
  if (m_screensaver) m_screensaver->resetChanges();
  for (void (DeviceKp4xxObject::*reset)() :
       {&DeviceKp4xxObject::resetCurrentPage, &DeviceKp4xxObject::resetMicAutoMute,
        &DeviceKp4xxObject::resetMicAutoMuteOnTimeMin, &DeviceKp4xxObject::resetTimeToSwitchToHoldModeMs,
        &DeviceKp4xxObject::resetIncomingConnectionIndication, &DeviceKp4xxObject::resetVoxIndicationDelayS,
        &DeviceKp4xxObject::resetDialogIndicationDelayS, &DeviceKp4xxObject::resetDeviceClass}) {
    // Each reset can emit a signal, and a receiver may make this object invalid. Testing before
    // every step stops the rest of the list from working on such an object.
    if (!valid()) return;
    (this->*reset)();
  }
}

// The kind is checked before modified() is asked, and the reload waits until the single values
// have been reset.
void DeviceKp4xxObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  ResetPanel();
  ReloadSpecific();
}

// ---- KP401

DeviceKp401Object::DeviceKp401Object(IUiDataEditor& editor, const DeviceEntry& entry)
    : DeviceKp4xxObject(editor, entry) {
  // The base constructor is content with any panel part, so the exact kind is checked here for
  // both the stored record and the copy. No KP401 part is put in on a mismatch, which is why the
  // methods below test EditedPart before they use it.
  if (!std::holds_alternative<DeviceKp401Specific>(entry.device.specific) ||
      !std::holds_alternative<DeviceKp401Specific>(copy().specific))
    SetValid(false, false);
}

// The mode is shown as a switch: Program is true, and any other mode or a missing part is false.
// Switching off writes Default.
bool DeviceKp401Object::streamMode() const {
  return EditedPart<DeviceKp401Specific>() && EditedPart<DeviceKp401Specific>()->streamMode == Kp401Mode::Program;
}
float DeviceKp401Object::programModeAmplifier() const {
  return EditedPart<DeviceKp401Specific>() ? EditedPart<DeviceKp401Specific>()->programStreamModeAmplifier : 0;
}

void DeviceKp401Object::setStreamMode(bool program) {
  if (EditedPart<DeviceKp401Specific>())
    SetPartValue(&EditedPart<DeviceKp401Specific>()->streamMode, program ? Kp401Mode::Program : Kp401Mode::Default,
                 &DeviceKp401Object::streamModeChanged);
}
void DeviceKp401Object::setProgramModeAmplifier(float value) {
  if (EditedPart<DeviceKp401Specific>())
    SetPartValue(&EditedPart<DeviceKp401Specific>()->programStreamModeAmplifier, value,
                 &DeviceKp401Object::programModeAmplifierChanged);
}
// Both parts are tested first because the addresses of their members are taken directly. If either
// is missing, the value stays and no signal is asked for.
void DeviceKp401Object::resetStreamMode() {
  if (EditedPart<DeviceKp401Specific>() && StoredPart<DeviceKp401Specific>())
    ResetPartValue(&EditedPart<DeviceKp401Specific>()->streamMode, &StoredPart<DeviceKp401Specific>()->streamMode,
                   &DeviceKp401Object::streamModeChanged);
}
void DeviceKp401Object::resetProgramModeAmplifier() {
  if (EditedPart<DeviceKp401Specific>() && StoredPart<DeviceKp401Specific>())
    ResetPartValue(&EditedPart<DeviceKp401Specific>()->programStreamModeAmplifier,
                   &StoredPart<DeviceKp401Specific>()->programStreamModeAmplifier,
                   &DeviceKp401Object::programModeAmplifierChanged);
}

// The common panel values go back first, then the two of this kind, and the reload closes the
// sequence for both groups.
void DeviceKp401Object::resetChanges() {
  if (!CheckKind() || !modified()) return;
  ResetPanel();
  resetStreamMode();
  resetProgramModeAmplifier();
  ReloadSpecific();
}

// ---- KP412 family

DeviceKp412Object::DeviceKp412Object(IUiDataEditor& editor, const DeviceEntry& entry)
    : DeviceKp4xxObject(editor, entry) {
  // The base constructor may already have tied a screensaver to the panel part in the copy, for
  // instance to that of a KP401. Replacing the part destroys the settings the screensaver refers
  // to, so it has to be dropped first. A copy that already holds a part of this family keeps both.
  if (!GetBaseKp412SpecificConfig(copy().specific)) {
    DropScreensaver();
    GetOrEmplaceBaseKp412SpecificConfig(copy().specific);
  }
  // The copy has been brought to the right kind by now, so just the stored record can still show
  // the mismatch.
  if (!GetBaseKp412SpecificConfig(entry.device.specific)) SetValid(false, false);
}

// Works like Panel(), one level further down: the non-const form may replace the copy's part with
// a default one, and the const form below reads from a shared default instead.
DeviceKp412Specific& DeviceKp412Object::Family() { return GetOrEmplaceBaseKp412SpecificConfig(copy().specific); }
const DeviceKp412Specific& DeviceKp412Object::Family() const {
  static const DeviceKp412Specific none;
  const DeviceKp412Specific* part = GetBaseKp412SpecificConfig(copy().specific);
  return part ? *part : none;
}
// Used for the look-ups of KP432 as well, whose object derives from this one, so it asks for the
// family's common part and not for an exact type.
const DeviceKp412Specific* DeviceKp412Object::StoredFamily() const {
  const DeviceSpecific* stored = StoredSpecific();
  return stored ? GetBaseKp412SpecificConfig(*stored) : nullptr;
}

// The resets made here are called through the table in ResetFamily. A value added to this block
// needs its reset in that table, or resetChanges will not send its signal along with the others.
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, UseHeadset, useHeadset, bool, useHeadsetChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, IsolatedChannelModeEnabled, isolatedChannelModeEnabled, bool,
               isolatedChannelModeEnabledChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, AllowChangeIoDevice, allowChangeIoDevice, bool,
               allowChangeIoDeviceChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, PartnerAutoMuteEnabled, partnerAutoMuteEnabled, bool,
               partnerAutoMuteEnabledChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, PartnerAutoMuteLevelDb, partnerAutoMuteLevelDb, qint32,
               partnerAutoMuteLevelDbChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, AllowSelfWiseMicGain, allowSelfWiseMicGain, bool,
               allowSelfWiseMicGainChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, HideMissedCallTime, hideMissedCallTime, quint32,
               hideMissedCallTimeChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, FreeChannelInactivityTimeoutSec,
               freeChannelInactivityTimeoutSec, quint32, freeChannelInactivityTimeoutSecChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, PageSwitchingMode, pageSwitchingMode,
               TolvaneCommon::Ui::EPageSwitchingMode, pageSwitchingModeChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, IsolatedPageMode, isolatedPageMode,
               TolvaneCommon::Ui::EKp4xxIsolatedPageMode, isolatedPageModeChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, AllowFreeChannelClean, allowFreeChannelClean, bool,
               allowFreeChannelCleanChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, AllowToReassignSlots, allowToReassignSlot, bool,
               allowToReassignSlotsChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, AllowResetStates, allowResetStates, bool,
               allowResetStatesChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, AllowTransmissionReset, allowTransmissionReset, bool,
               allowTransmissionResetChanged)
// The members' menus offer abilities by these permissions.
#define IC_MENU_PERMISSION(Name, member, signal) \
  void DeviceKp412Object::set##Name(bool value) { SetPartValue(&Family().member, value, &DeviceKp412Object::signal); } \
  void DeviceKp412Object::reset##Name() { \
    const auto* stored = StoredFamily(); \
    ResetPartValue(&Family().member, stored ? &stored->member : nullptr, &DeviceKp412Object::signal); \
    resetSpecialAbilities(); \
  }
IC_MENU_PERMISSION(AllowChannelWiseSpeakerGain, allowChannelWiseSpeakerGain, allowChannelWiseSpeakerGainChanged)
IC_MENU_PERMISSION(AllowChannelWiseMicGain, allowChannelWiseMicGain, allowChannelWiseMicGainChanged)
IC_MENU_PERMISSION(AllowingOffPartner, allowingOffPartner, allowingOffPartnerChanged)
#undef IC_MENU_PERMISSION

void DeviceKp412Object::resetSpecialAbilities() {
  // The generated permission resets call this after the field has been put back, so menus are
  // rebuilt with the restored permission already in the copy. Without a live entry there are no
  // abonents to walk.
  const DeviceEntry* entry = Entry();
  if (!entry) return;
  for (const AbonentEntry& abonent : entry->abonents)
    abonent.EnumerateConnections([](const IcomAbonentEntry& member) {
      // GetHeldObject is used so that members without an editable object are passed over; a
      // permission reset should not create objects for a whole device. Both menus are rebuilt
      // whichever permission changed.
      if (IcomAbonentObject* object = member.GetHeldObject()) {
        object->rebuildLeftMenuValues();
        object->rebuildRightMenuValues();
      }
    });
}

// A one-abonent panel that may no longer mute its microphone (speaker) must not leave its abonent
// muted: nobody could unmute it on the panel.
bool DeviceKp412Object::StoreMutePermission(bool& field, bool value, bool microphone,
                                            void (DeviceKp412Object::*signal)()) {
  // An equal value ends the call with no unmuting and no signal, and the false result tells the
  // setters to skip checkModified.
  if (field == value) return false;
  // The field is written before the abonent is unmuted and before the signal, so code that runs in
  // response reads the new permission.
  field = value;
  const DeviceEntry* entry = Entry();
  // The unmuting applies to a withdrawn permission on a one-abonent panel. The test for an empty
  // list protects front(), as the device may have no abonent at the moment. Granting the
  // permission again does not bring an earlier mute back.
  if (!value && entry && entry->alwaysOneAbonent && !entry->abonents.empty()) {
    // Goes through the abonent's own editable object, made if needed, so the unmuting is a change
    // to the abonent and not to this device's copy.
    if (AbonentObject* abonent = entry->abonents.front().GetObject(Editor())) {
      if (microphone) abonent->setMuteIn(false);
      else abonent->setMuteOut(false);
    }
  }
  // The signal comes in as a member pointer, so one function serves both permissions; it is
  // emitted after the unmuting.
  emit(this->*signal)();
  return true;
}
void DeviceKp412Object::setAllowToMuteMicrophone(bool value) {
  if (StoreMutePermission(Family().allowToMuteMicrophone, value, true,
                          &DeviceKp412Object::allowToMuteMicrophoneChanged))
    checkModified();
}
// Takes the same path as the setter, so going back to a stored false also unmutes the abonent. It
// does not call checkModified itself, and without a stored part nothing happens.
void DeviceKp412Object::resetAllowToMuteMicrophone() {
  if (const auto* stored = StoredFamily())
    StoreMutePermission(Family().allowToMuteMicrophone, stored->allowToMuteMicrophone, true,
                        &DeviceKp412Object::allowToMuteMicrophoneChanged);
}
// The false for the third argument selects the speaker, so withdrawing this permission ends the
// mute of the abonent's output.
void DeviceKp412Object::setAllowToMuteSpeaker(bool value) {
  if (StoreMutePermission(Family().allowToMuteSpeaker, value, false, &DeviceKp412Object::allowToMuteSpeakerChanged))
    checkModified();
}
void DeviceKp412Object::resetAllowToMuteSpeaker() {
  if (const auto* stored = StoredFamily())
    StoreMutePermission(Family().allowToMuteSpeaker, stored->allowToMuteSpeaker, false,
                        &DeviceKp412Object::allowToMuteSpeakerChanged);
}

IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, LoggingMicSpeakerAdjustment, loggingMicSpeakerAdjustment, bool,
               loggingMicSpeakerAdjustmentChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, ResetSettingsMenuItem, resetSettingsMenuItem, bool,
               resetSettingsMenuItemChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, ResetAdministratorMenuItem, resetAdministratorMenuItem, bool,
               resetAdministratorMenuItemChanged)
IC_PANEL_VALUE(DeviceKp412Object, Family, StoredFamily, SystemMenuItem, systemMenuItem, bool, systemMenuItemChanged)
IC_PANEL_RESET(DeviceKp412Object, Family, StoredFamily, HeadsetSpeakerGain, headsetSpeakerGain,
               headsetSpeakerGainChanged)
int DeviceKp412Object::resetToDefHeadsetSpeakerGain() {
  // Differs from resetHeadsetSpeakerGain, which goes back to the stored gain: this writes 0 and
  // calls applyDeviceAndAbonentsChanges at once, returning its result. An invalid object gives -1
  // and changes nothing. The three similar methods below work the same way on their own gains.
  if (!valid()) return -1;
  SetPartValue(&Family().headsetSpeakerGain, 0.0f, &DeviceKp412Object::headsetSpeakerGainChanged);
  return applyDeviceAndAbonentsChanges();
}
IC_PANEL_RESET(DeviceKp412Object, Family, StoredFamily, HeadsetMicGain, headsetMicGain, headsetMicGainChanged)
int DeviceKp412Object::resetToDefHeadsetMicGain() {
  if (!valid()) return -1;
  SetPartValue(&Family().headsetMicGain, 0.0f, &DeviceKp412Object::headsetMicGainChanged);
  return applyDeviceAndAbonentsChanges();
}
IC_PANEL_RESET(DeviceKp412Object, Family, StoredFamily, DeviceSpeakerGain, deviceSpeakerGain, deviceSpeakerGainChanged)
int DeviceKp412Object::resetToDefDeviceSpeakerGain() {
  if (!valid()) return -1;
  SetPartValue(&Family().deviceSpeakerGain, 0.0f, &DeviceKp412Object::deviceSpeakerGainChanged);
  return applyDeviceAndAbonentsChanges();
}
IC_PANEL_RESET(DeviceKp412Object, Family, StoredFamily, DeviceMicGain, deviceMicGain, deviceMicGainChanged)
int DeviceKp412Object::resetToDefDeviceMicGain() {
  if (!valid()) return -1;
  SetPartValue(&Family().deviceMicGain, 0.0f, &DeviceKp412Object::deviceMicGainChanged);
  return applyDeviceAndAbonentsChanges();
}
// Writes one end of the range and leaves the other, and both ends share one signal. A caller that
// moves both ends makes two calls, and between them listeners can see a new lower bound next to
// the old upper one.
void DeviceKp412Object::setLowerBoundDeviceMicrophoneGainDb(qint32 value) {
  SetPartValue(&Family().deviceMicGainRange.Min, static_cast<float>(value),
               &DeviceKp412Object::deviceMicGainRangeChanged);
}
void DeviceKp412Object::setUpperBoundDeviceMicrophoneGainDb(qint32 value) {
  SetPartValue(&Family().deviceMicGainRange.Max, static_cast<float>(value),
               &DeviceKp412Object::deviceMicGainRangeChanged);
}
// Puts both ends back in one step with a single signal, so no mixed range shows up in between. The
// other range resets below follow the same pattern.
void DeviceKp412Object::resetDeviceMicGainRange() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().deviceMicGainRange, stored ? &stored->deviceMicGainRange : nullptr,
                 &DeviceKp412Object::deviceMicGainRangeChanged);
}
void DeviceKp412Object::setLowerBoundHeadsetMicrophoneGainDb(qint32 value) {
  SetPartValue(&Family().headsetMicGainRange.Min, static_cast<float>(value),
               &DeviceKp412Object::headsetMicGainRangeChanged);
}
void DeviceKp412Object::setUpperBoundHeadsetMicrophoneGainDb(qint32 value) {
  SetPartValue(&Family().headsetMicGainRange.Max, static_cast<float>(value),
               &DeviceKp412Object::headsetMicGainRangeChanged);
}
void DeviceKp412Object::resetHeadsetMicGainRange() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().headsetMicGainRange, stored ? &stored->headsetMicGainRange : nullptr,
                 &DeviceKp412Object::headsetMicGainRangeChanged);
}
// The channel ranges are kept apart from the device and headset ranges: setting one does not
// adjust another.
void DeviceKp412Object::setLowerBoundChannelMicrophoneGainDb(qint32 value) {
  SetPartValue(&Family().channelMicGainRange.Min, static_cast<float>(value),
               &DeviceKp412Object::channelMicGainRangeChanged);
}
void DeviceKp412Object::setUpperBoundChannelMicrophoneGainDb(qint32 value) {
  SetPartValue(&Family().channelMicGainRange.Max, static_cast<float>(value),
               &DeviceKp412Object::channelMicGainRangeChanged);
}
void DeviceKp412Object::resetChannelMicGainRange() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().channelMicGainRange, stored ? &stored->channelMicGainRange : nullptr,
                 &DeviceKp412Object::channelMicGainRangeChanged);
}
void DeviceKp412Object::setLowerBoundDeviceSpeakerGainDb(qint32 value) {
  SetPartValue(&Family().deviceSpeakerGainRange.Min, static_cast<float>(value),
               &DeviceKp412Object::deviceSpeakerGainRangeChanged);
}
void DeviceKp412Object::setUpperBoundDeviceSpeakerGainDb(qint32 value) {
  SetPartValue(&Family().deviceSpeakerGainRange.Max, static_cast<float>(value),
               &DeviceKp412Object::deviceSpeakerGainRangeChanged);
}
void DeviceKp412Object::resetDeviceSpeakerGainRange() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().deviceSpeakerGainRange, stored ? &stored->deviceSpeakerGainRange : nullptr,
                 &DeviceKp412Object::deviceSpeakerGainRangeChanged);
}
void DeviceKp412Object::setLowerBoundHeadsetSpeakerGainDb(qint32 value) {
  SetPartValue(&Family().headsetSpeakerGainRange.Min, static_cast<float>(value),
               &DeviceKp412Object::headsetSpeakerGainRangeChanged);
}
void DeviceKp412Object::setUpperBoundHeadsetSpeakerGainDb(qint32 value) {
  SetPartValue(&Family().headsetSpeakerGainRange.Max, static_cast<float>(value),
               &DeviceKp412Object::headsetSpeakerGainRangeChanged);
}
void DeviceKp412Object::resetHeadsetSpeakerGainRange() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().headsetSpeakerGainRange, stored ? &stored->headsetSpeakerGainRange : nullptr,
                 &DeviceKp412Object::headsetSpeakerGainRangeChanged);
}
void DeviceKp412Object::setLowerBoundChannelSpeakerGainDb(qint32 value) {
  SetPartValue(&Family().channelSpeakerGainRange.Min, static_cast<float>(value),
               &DeviceKp412Object::channelSpeakerGainRangeChanged);
}
void DeviceKp412Object::setUpperBoundChannelSpeakerGainDb(qint32 value) {
  SetPartValue(&Family().channelSpeakerGainRange.Max, static_cast<float>(value),
               &DeviceKp412Object::channelSpeakerGainRangeChanged);
}
void DeviceKp412Object::resetChannelSpeakerGainRange() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().channelSpeakerGainRange, stored ? &stored->channelSpeakerGainRange : nullptr,
                 &DeviceKp412Object::channelSpeakerGainRangeChanged);
}
// The value is already in milliseconds and is just widened to 64 bits, unlike the channel menu
// time below, which is converted from seconds.
void DeviceKp412Object::setAudioDeviceSwitchTimeMs(quint32 value) {
  SetPartValue(&Family().audioDeviceSwitchTimeMs, static_cast<std::uint64_t>(value),
               &DeviceKp412Object::audioDeviceSwitchTimeMsChanged);
}
void DeviceKp412Object::resetAudioDeviceSwitchTimeMs() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().audioDeviceSwitchTimeMs, stored ? &stored->audioDeviceSwitchTimeMs : nullptr,
                 &DeviceKp412Object::audioDeviceSwitchTimeMsChanged);
}

// Seconds on the screen, milliseconds in the record: 5 is stored as 5000. The argument has 64
// bits, so the multiplication is done in 64 bits too.
void DeviceKp412Object::setChannelMenuInactivityTimeSec(quint64 value) {
  SetPartValue(&Family().channelMenuInactivityTimeMs, static_cast<std::uint64_t>(value * 1000u),
               &DeviceKp412Object::channelMenuInactivityTimeSecChanged);
}
// Cuts the stored time to whole seconds, as for the indication delays: 7600 becomes 7000. The copy
// is left as it is when there is no stored part.
void DeviceKp412Object::resetChannelMenuInactivityTimeSec() {
  const DeviceKp412Specific* stored = StoredFamily();
  if (!stored) return;
  const std::uint64_t value = stored->channelMenuInactivityTimeMs / 1000 * 1000;
  ResetPartValue(&Family().channelMenuInactivityTimeMs, &value,
                 &DeviceKp412Object::channelMenuInactivityTimeSecChanged);
}
// The field holds the abonent, but the signal is the one for its id, which is what listeners of
// this reset must connect to.
void DeviceKp412Object::resetFreeChannelAbonent() {
  const DeviceKp412Specific* stored = StoredFamily();
  ResetPartValue(&Family().freeChannelAbonent, stored ? &stored->freeChannelAbonent : nullptr,
                 &DeviceKp412Object::currentFreeChannelAbonentIdChanged);
}

// Resets the common panel values and then those of the family, for this class and for KP432. It
// leaves CheckKind and ReloadSpecific to the caller. The three menu permissions in the list also
// rebuild the members' menus, and the two mute permissions may unmute the abonent.
void DeviceKp412Object::ResetFamily() {
  ResetPanel();
  for (void (DeviceKp412Object::*reset)() : {&DeviceKp412Object::resetUseHeadset,
                                             &DeviceKp412Object::resetChannelMenuInactivityTimeSec,
                                             &DeviceKp412Object::resetFreeChannelAbonent,
                                             &DeviceKp412Object::resetAllowChangeIoDevice,
                                             &DeviceKp412Object::resetPartnerAutoMuteEnabled,
                                             &DeviceKp412Object::resetPartnerAutoMuteLevelDb,
                                             &DeviceKp412Object::resetIsolatedChannelModeEnabled,
                                             &DeviceKp412Object::resetAllowSelfWiseMicGain,
                                             &DeviceKp412Object::resetAllowChannelWiseSpeakerGain,
                                             &DeviceKp412Object::resetAllowChannelWiseMicGain,
                                             &DeviceKp412Object::resetHideMissedCallTime,
                                             &DeviceKp412Object::resetFreeChannelInactivityTimeoutSec,
                                             &DeviceKp412Object::resetPageSwitchingMode,
                                             &DeviceKp412Object::resetIsolatedPageMode,
                                             &DeviceKp412Object::resetAllowingOffPartner,
                                             &DeviceKp412Object::resetAllowFreeChannelClean,
                                             &DeviceKp412Object::resetAllowToReassignSlots,
                                             &DeviceKp412Object::resetAllowResetStates,
                                             &DeviceKp412Object::resetAllowTransmissionReset,
                                             &DeviceKp412Object::resetAllowToMuteMicrophone,
                                             &DeviceKp412Object::resetAllowToMuteSpeaker,
                                             &DeviceKp412Object::resetLoggingMicSpeakerAdjustment,
                                             &DeviceKp412Object::resetResetSettingsMenuItem,
                                             &DeviceKp412Object::resetResetAdministratorMenuItem,
                                             &DeviceKp412Object::resetSystemMenuItem,
                                             &DeviceKp412Object::resetAudioDeviceSwitchTimeMs,
                                             &DeviceKp412Object::resetHeadsetSpeakerGain,
                                             &DeviceKp412Object::resetHeadsetMicGain,
                                             &DeviceKp412Object::resetDeviceSpeakerGain,
                                             &DeviceKp412Object::resetDeviceMicGain,
                                             &DeviceKp412Object::resetDeviceMicGainRange,
                                             &DeviceKp412Object::resetHeadsetMicGainRange,
                                             &DeviceKp412Object::resetChannelMicGainRange,
                                             &DeviceKp412Object::resetDeviceSpeakerGainRange,
                                             &DeviceKp412Object::resetHeadsetSpeakerGainRange,
                                             &DeviceKp412Object::resetChannelSpeakerGainRange}) {
    // ResetPanel may have stopped early on an invalid object, and a signal from any step here can
    // have the same effect, so validity is tested before the first reset and before each later
    // one.
    if (!valid()) return;
    (this->*reset)();
  }
}

void DeviceKp412Object::resetChanges() {
  if (!CheckKind() || !modified()) return;
  ResetFamily();
  ReloadSpecific();
}

// ---- KP432

DeviceKp432Object::DeviceKp432Object(IUiDataEditor& editor, const DeviceEntry& entry)
    : DeviceKp412Object(editor, entry) {
  // The base constructors accept a KP412 part in the copy and tie the screensaver to it. Such a
  // part is replaced here, so the screensaver must be dropped before its settings are destroyed. A
  // copy that already holds a KP432 part is left untouched.
  if (!std::holds_alternative<DeviceKp432Specific>(copy().specific)) {
    DropScreensaver();
    EmplacedPart<DeviceKp432Specific>(copy().specific);
  }
  if (!std::holds_alternative<DeviceKp432Specific>(entry.device.specific)) SetValid(false, false);
}

// Read from the stored record and not from the copy, so the answer follows the record and not the
// edits. It is empty when the record is missing or of another kind.
QString DeviceKp432Object::matrixId() const {
  return StoredPart<DeviceKp432Specific>() ? StoredPart<DeviceKp432Specific>()->matrixId : QString();
}
bool DeviceKp432Object::allowTap() const {
  return EditedPart<DeviceKp432Specific>() && EditedPart<DeviceKp432Specific>()->allowTap;
}
// Click stands in when the copy has no KP432 part, so a view gets a usable mode even from a
// mismatched object.
CommutatorTapControlMode DeviceKp432Object::tapControlMode() const {
  return EditedPart<DeviceKp432Specific>() ? EditedPart<DeviceKp432Specific>()->tapControlMode
                                           : CommutatorTapControlMode::Click;
}
void DeviceKp432Object::setAllowTap(bool value) {
  if (EditedPart<DeviceKp432Specific>())
    SetPartValue(&EditedPart<DeviceKp432Specific>()->allowTap, value, &DeviceKp432Object::allowTapChanged);
}
void DeviceKp432Object::setTapControlMode(CommutatorTapControlMode value) {
  if (EditedPart<DeviceKp432Specific>())
    SetPartValue(&EditedPart<DeviceKp432Specific>()->tapControlMode, value, &DeviceKp432Object::tapControlModeChanged);
}
// Both parts must exist, since the addresses of their members are taken directly.
void DeviceKp432Object::resetAllowTap() {
  if (EditedPart<DeviceKp432Specific>() && StoredPart<DeviceKp432Specific>())
    ResetPartValue(&EditedPart<DeviceKp432Specific>()->allowTap, &StoredPart<DeviceKp432Specific>()->allowTap,
                   &DeviceKp432Object::allowTapChanged);
}
void DeviceKp432Object::resetTapControlMode() {
  if (EditedPart<DeviceKp432Specific>() && StoredPart<DeviceKp432Specific>())
    ResetPartValue(&EditedPart<DeviceKp432Specific>()->tapControlMode,
                   &StoredPart<DeviceKp432Specific>()->tapControlMode, &DeviceKp432Object::tapControlModeChanged);
}
// The slots, like the row states below, are copied as a whole and without a signal, after
// CheckKind has passed.
void DeviceKp432Object::resetOccupiedSlots() {
  if (CheckKind() && EditedPart<DeviceKp432Specific>() && StoredPart<DeviceKp432Specific>())
    EditedPart<DeviceKp432Specific>()->occupiedSlots = StoredPart<DeviceKp432Specific>()->occupiedSlots;
}
void DeviceKp432Object::resetAbonentsRowStates() {
  if (CheckKind() && EditedPart<DeviceKp432Specific>() && StoredPart<DeviceKp432Specific>())
    EditedPart<DeviceKp432Specific>()->abonentsRowStates = StoredPart<DeviceKp432Specific>()->abonentsRowStates;
}

// ResetFamily can return early when the object turns invalid on the way. The test after it keeps
// the two KP432 values and the reload from running in that case.
void DeviceKp432Object::resetChanges() {
  if (!CheckKind() || !modified()) return;
  ResetFamily();
  if (!valid()) return;
  resetAllowTap();
  resetTapControlMode();
  ReloadSpecific();
}

// ---- trunk, desktop, media service

DeviceTrunkObject::DeviceTrunkObject(IUiDataEditor& editor, const DeviceEntry& entry) : DeviceObject(editor, entry) {
  // The part is put in place even on a mismatch. The const Part() relies on this: it uses
  // std::get, which throws when the copy holds another alternative, so the copy's kind must not
  // change later.
  EmplacedPart<DeviceTrunkSpecific>(copy().specific);
  if (!std::holds_alternative<DeviceTrunkSpecific>(entry.device.specific)) SetValid(false, false);
}
// The non-const form puts a default part in place if needed and so does not throw, unlike the
// const form after it.
DeviceTrunkSpecific& DeviceTrunkObject::Part() { return EmplacedPart<DeviceTrunkSpecific>(copy().specific); }
const DeviceTrunkSpecific& DeviceTrunkObject::Part() const { return std::get<DeviceTrunkSpecific>(copy().specific); }

IC_PANEL_VALUE(DeviceTrunkObject, Part, Stored, TrunkOperationMode, operationMode, TrunkOperationMode,
               trunkOperationModeChanged)
void DeviceTrunkObject::resetTrunkRole() {
  const DeviceTrunkSpecific* stored = Stored();
  ResetPartValue(&Part().role, stored ? &stored->role : nullptr, &DeviceTrunkObject::trunkRoleChanged);
}
// The trunk adds two values to the general ones, the operation mode and the role. The role has a
// reset here but no setter.
void DeviceTrunkObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  DeviceObject::resetChanges();
  resetTrunkOperationMode();
  resetTrunkRole();
  ReloadSpecific();
}

DeviceDesktopObject::DeviceDesktopObject(IUiDataEditor& editor, const DeviceEntry& entry)
    : DeviceObject(editor, entry) {
  // As for the trunk, a desktop part is put in before the check, so that the const Part() has
  // something to return for an invalid object too.
  EmplacedPart<DeviceDesktopSpecific>(copy().specific);
  if (!std::holds_alternative<DeviceDesktopSpecific>(entry.device.specific)) SetValid(false, false);
}
DeviceDesktopSpecific& DeviceDesktopObject::Part() { return EmplacedPart<DeviceDesktopSpecific>(copy().specific); }
const DeviceDesktopSpecific& DeviceDesktopObject::Part() const {
  return std::get<DeviceDesktopSpecific>(copy().specific);
}

IC_PANEL_VALUE(DeviceDesktopObject, Part, Stored, LayoutColumns, layoutColumns, quint32, layoutColumnsChanged)
IC_PANEL_VALUE(DeviceDesktopObject, Part, Stored, LayoutRows, layoutRows, quint32, layoutRowsChanged)
IC_PANEL_VALUE(DeviceDesktopObject, Part, Stored, AllowChannelWiseSpeakerGain, allowChannelWiseSpeakerGain, bool,
               allowChannelWiseSpeakerGainChanged)
IC_PANEL_VALUE(DeviceDesktopObject, Part, Stored, AllowChannelWiseMicGain, allowChannelWiseMicGain, bool,
               allowChannelWiseMicGainChanged)
IC_PANEL_VALUE(DeviceDesktopObject, Part, Stored, AllowOffPartner, allowOffPartner, bool, allowOffPartnerChanged)
IC_PANEL_VALUE(DeviceDesktopObject, Part, Stored, FreeChannelInactivityTimeoutSec, freeChannelInactivityTimeoutSec,
               quint32, freeChannelInactivityTimeoutSecChanged)

void DeviceDesktopObject::resetChanges() {
  // The six values generated above are reset one by one, by name, so a value added there needs a
  // line here. The gain and partner permissions do not rebuild member menus, unlike those of the
  // KP412 family.
  if (!CheckKind() || !modified()) return;
  DeviceObject::resetChanges();
  resetLayoutColumns();
  resetLayoutRows();
  resetAllowChannelWiseSpeakerGain();
  resetAllowChannelWiseMicGain();
  resetAllowOffPartner();
  resetFreeChannelInactivityTimeoutSec();
  ReloadSpecific();
}

#undef IC_PANEL_VALUE

DevicePandorObject::DevicePandorObject(IUiDataEditor& editor, const DeviceEntry& entry) : DeviceObject(editor, entry) {
  EmplacedPart<DevicePandorSpecific>(copy().specific);
  if (!std::holds_alternative<DevicePandorSpecific>(entry.device.specific)) SetValid(false, false);
}
// Without a media service part the result is the value-initialized enumerator, the one with the
// value 0.
PandorServiceType DevicePandorObject::svcType() const {
  const auto* part = EditedPart<DevicePandorSpecific>();
  return part ? part->serviceType : PandorServiceType{};
}
// Synchronization needs audio in both directions, so a service with input alone or output alone
// gives false. The type comes from the copy and is converted to the core enumeration, which the
// two checks expect.
bool DevicePandorObject::isRtpSynchronizationApplicable() const {
  const Tolvane::Core::ServiceType service = PandorServiceTypeConv.Backward(svcType());
  return Tolvane::Core::IsAudioInputPresent(service, true) && Tolvane::Core::IsAudioOutputPresent(service, true);
}
// Missing parts are passed on as null pointers, as in the KP404 board info reset.
void DevicePandorObject::resetSvcType() {
  auto* edited = EditedPart<DevicePandorSpecific>();
  const auto* stored = StoredPart<DevicePandorSpecific>();
  ResetPartValue(edited ? &edited->serviceType : nullptr, stored ? &stored->serviceType : nullptr,
                 &DevicePandorObject::svcTypeChanged);
}
void DevicePandorObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  DeviceObject::resetChanges();
  resetSvcType();
  ReloadSpecific();
}

}  // namespace TolVoder::Ui
